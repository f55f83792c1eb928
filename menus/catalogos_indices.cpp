// The four catalogues kept with an index file: circuits, car pictures, crew
// pictures and flags. Line 1 of an index counts what the folder listing
// found; while the folder holds that many entries the list is read from the
// index and no file is opened.
#include <algorithm>
#include <filesystem>

#include "engine/comun/textos.h"
#include "engine/comun/imagenes_defecto.h"
#include "menus/catalogos.h"
#include "menus/catalogos_comun.h"
#include "menus/textos_menus.h"
#include "platform/core/ini_file.h"
#include "platform/core/rtl_strings.h"
#include "platform/draw/picture.h"
#include "platform/sprites/image_list.h"

namespace {

// The list from the index when its count still holds (and, given
// `cambiado`, nothing it names changed after the index was written), else
// `comprobar` builds it and the index is written again (a failure to write
// is ignored).
ListaTextos Indexado(const ContextoMenus& ctx, const char* indice, int entradas,
                     const std::function<ListaTextos()>& comprobar,
                     const std::function<bool(std::filesystem::file_time_type)>& cambiado = {}) {
    std::string texto;
    ListaTextos lineas;
    if (ctx.Carpeta().ReadFile(indice, texto)) lineas = Lineas(texto);
    std::error_code e;
    const auto fecha = std::filesystem::last_write_time(ctx.Carpeta().PathFor(indice), e);
    const bool vigente = !cambiado || (!e && !cambiado(fecha));
    if (vigente && !lineas.empty() && NumeroDecimal(lineas[0]) == entradas) {
        lineas.erase(lineas.begin());
        return lineas;
    }
    ListaTextos lista = comprobar();
    std::string escrito = std::to_string(entradas) + "\r\n";
    for (const std::string& l : lista) escrito += l + "\r\n";
    ctx.Carpeta().WriteFile(indice, escrito);
    return lista;
}

// Offers the invalid files of a folder for deletion (m9a, the number, the kind, m9c).
void OfrecerBorrado(const ContextoMenus& ctx, const std::string& carpeta, const ListaTextos& invalidos,
                    const std::string& clase) {
    if (invalidos.empty()) return;
    const TTextosMenus& t = TextosMenus();
    if (ctx.Avisar(t.SeHaEncontrado + std::to_string(invalidos.size()) + " " + clase + "\r" + t.DeseaBorrarlos, t.Si,
                   t.No) != 1)
        return;
    for (const std::string& f : invalidos) ctx.Carpeta().DeleteFile(carpeta + "/" + f);
}

// Index lines name files of their folder: anything else is left out.
ListaTextos SoloNombres(ListaTextos lista) {
    std::erase_if(lista, [](const std::string& n) { return !plat::IsBareName(n); });
    return lista;
}

void AnotarTipo(Catalogos& cat, const std::string& fichero) {
    const std::string tipo = fichero.substr(0, fichero.find('-'));
    if (std::find(cat.ListaTipos.begin(), cat.ListaTipos.end(), tipo) == cat.ListaTipos.end())
        cat.ListaTipos.push_back(tipo);
}

}  // namespace

void CargarIndiceCircuitos(Catalogos& cat, const ContextoMenus& ctx, const ConfiguracionCatalogos& cfg,
                           const std::string& carpetaActual, const std::function<void(const std::string&)>& salir) {
    cat.ListaCircuitos.clear();
    cat.NombresCircuitos.clear();
    cat.CircuitosElegidos.clear();
    const plat::BaseFolder& base = ctx.Carpeta();
    const ListaTextos carpetas = base.ListFolders("Circuitos");
    // The listing counts the folder itself and its parent too.
    const ListaTextos lineas = Indexado(ctx, IndiceCircuitos, static_cast<int>(carpetas.size()) + 2, [&] {
        ListaTextos l;
        for (const std::string& c : carpetas) {
            const std::string ruta = "Circuitos/" + c + "/";
            if (!base.FileExists(ruta + "Info.ini") || !base.FileExists(ruta + "Datos.trk")) continue;
            const plat::IniFile info(base, ruta + "Info.ini");
            // A circuit just made in the editor has no name yet: its folder names it.
            const std::string nombre = rtl::Trim(info.ReadString("Circuito", "Nombre", ""));
            l.push_back(Mayusculas(c) + " " + (nombre.empty() ? c : nombre));
        }
        return l;
    }, [&](std::filesystem::file_time_type indice) {
        // A circuit saved since (renamed in the editor) is listed afresh;
        // its information file is only looked at, not opened.
        return std::any_of(carpetas.begin(), carpetas.end(), [&](const std::string& c) {
            std::error_code e;
            const auto t = std::filesystem::last_write_time(base.PathFor("Circuitos/" + c + "/Info.ini"), e);
            return !e && t > indice;
        });
    });
    for (const std::string& l : lineas) {
        const size_t blanco = l.find(' ');
        const std::string carpeta = l.substr(0, blanco);
        if (!plat::IsBareName(carpeta)) continue;
        cat.ListaCircuitos.push_back(carpeta);
        cat.NombresCircuitos.push_back(blanco == std::string::npos ? "" : l.substr(blanco + 1));
    }
    if (cat.ListaCircuitos.empty()) {
        if (salir) salir(TextosMenus().NoHayCircuitos);
        return;
    }
    const std::string elegido =
        Mayusculas(!carpetaActual.empty() ? carpetaActual : cfg.Leer("Perfil" + cfg.SufijoInstancia, "NombreCircuito", ""));
    cat.CircuitoElegido = Indice(cat.ListaCircuitos, elegido);
    if (cat.CircuitoElegido < 0) {
        cat.PrimerCircuito = 0;
        return;
    }
    cat.CircuitosElegidos.push_back(cat.ListaCircuitos[cat.CircuitoElegido]);
    // The chosen circuit shows third of the five previews.
    int primero = cat.CircuitoElegido - 2;
    if (primero < 0) primero += static_cast<int>(cat.ListaCircuitos.size());
    cat.PrimerCircuito = std::max(primero, 0);
}

void CargarCoches(Catalogos& cat, const ContextoMenus& ctx) {
    cat.ListaImagenesCoches.clear();
    cat.ListaTipos.clear();
    if (ctx.ServidorDedicado) return;
    const plat::BaseFolder& base = ctx.Carpeta();
    const ListaTextos ficheros = base.ListFiles("Coches", "*.bmp");
    ListaTextos invalidos;
    const ListaTextos lista = SoloNombres(Indexado(ctx, IndiceCoches, static_cast<int>(ficheros.size()), [&] {
        ListaTextos l;
        const TTextosMenus& t = TextosMenus();
        for (const std::string& f : ficheros) {
            // The default car is never listed, and never offered for
            // deletion: the program cannot start without it.
            if (Minusculas(f) == kImagenCocheDefecto) continue;
            const plat::Surface s = plat::LoadPicture(base.PathFor("Coches/" + f).string());
            if (s.Empty()) {
                if (ctx.Avisar(f + "\r" + t.CocheIncorrecto, t.Si, t.No) == 1) base.DeleteFile("Coches/" + f);
                continue;
            }
            const std::string nombre = Minusculas(f);
            const int ancho = s.Width(), alto = s.Height();
            const bool valido = ancho >= 36 && ancho <= 51 && alto % ancho == 0 && alto > 0 &&
                                ContarApariciones("-", nombre) >= 3;
            if (valido)
                l.push_back(nombre);
            else
                invalidos.push_back(f);
        }
        return l;
    }));
    for (const std::string& f : lista) {
        cat.ListaImagenesCoches.push_back(f);
        AnotarTipo(cat, f);
    }
    OfrecerBorrado(ctx, "Coches", invalidos, TextosMenus().CochesNoValidos.substr(1));
}

void CargarMecanicos(Catalogos& cat, const ContextoMenus& ctx) {
    cat.ListaMecanicos.clear();
    if (ctx.ServidorDedicado) return;
    const plat::BaseFolder& base = ctx.Carpeta();
    const ListaTextos ficheros = base.ListFiles("Mecanicos", "*.bmp");
    ListaTextos invalidos;
    cat.ListaMecanicos = SoloNombres(Indexado(ctx, IndiceMecanicos, static_cast<int>(ficheros.size()), [&] {
        ListaTextos l;
        for (const std::string& f : ficheros) {
            int ancho = 0, alto = 0;
            if (plat::LoadPicture(base.PathFor("Mecanicos/" + f).string()).Empty() ||
                !plat::PictureSize(base.PathFor("Mecanicos/" + f).string(), ancho, alto))
                continue;
            if (alto == 5 * ancho && ancho > 0)
                l.push_back(Minusculas(f));
            else if (Minusculas(f) != Minusculas(kImagenMecanicosDefecto))  // the program cannot start without it
                invalidos.push_back(f);
        }
        return l;
    }));
    OfrecerBorrado(ctx, "Mecanicos", invalidos, TextosMenus().MecanicosNoValidos.substr(1));
}

void CargarBanderas(Catalogos& cat, const ContextoMenus& ctx, plat::ImageList* banderasOSD) {
    cat.ListaPaises.clear();
    if (ctx.ServidorDedicado) return;
    const plat::BaseFolder& base = ctx.Carpeta();
    const ListaTextos ficheros = base.ListFiles("Paises", "*.gif");
    cat.ListaPaises = Indexado(ctx, IndiceBanderas, static_cast<int>(ficheros.size()), [&] {
        ListaTextos l;
        for (const std::string& f : ficheros) {
            const plat::Surface s = plat::LoadPicture(base.PathFor("Paises/" + f).string());
            if (s.Width() == 22 && s.Height() == 18) l.push_back(SinExtension(Minusculas(f)));
        }
        return l;
    });
    if (!banderasOSD) return;
    banderasOSD->Clear();
    for (const std::string& f : base.ListFiles("Graficos/Paises", "*.bmp")) {
        plat::Surface s = plat::LoadPicture(base.PathFor("Graficos/Paises/" + f).string());
        if (s.Empty()) continue;
        plat::ImageItem& item = banderasOSD->Add(SinExtension(Minusculas(f)));
        item.PatternWidth = s.Width();
        item.PatternHeight = s.Height();
        item.SetPicture(std::move(s));  // keyed by its bottom-left pixel
    }
}
