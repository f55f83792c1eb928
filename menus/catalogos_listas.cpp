// Catalogues that are plain folder listings: skins, languages, player and
// bot profiles, bot sets, and the car picture choosers.
#include <algorithm>

#include "engine/coche/coche.h"
#include "engine/comun/textos.h"
#include "menus/catalogos.h"
#include "menus/catalogos_comun.h"
#include "menus/perfil.h"
#include "platform/core/ini_file.h"

namespace {

// The names without extension of a folder's files, upper or lower case.
ListaTextos Nombres(const plat::BaseFolder& base, const std::string& carpeta, const char* mascara, bool mayusculas) {
    ListaTextos l;
    for (const std::string& f : base.ListFiles(carpeta, mascara)) {
        const std::string n = SinExtension(f);
        // A file that is nothing but an extension, such as ".ini", has no name to list.
        if (!n.empty()) l.push_back(mayusculas ? Mayusculas(n) : Minusculas(n));
    }
    return l;
}

// Adds the value only when absent, so the list keeps the order of first appearance.
void SinRepetir(ListaTextos& l, const std::string& v) {
    if (std::find(l.begin(), l.end(), v) == l.end()) l.push_back(v);
}

}  // namespace

std::string ConfiguracionCatalogos::Leer(const std::string& seccion, const std::string& clave,
                                         const std::string& def) const {
    return Ini ? Ini->ReadString(seccion, clave, def) : def;
}

// The range test is needed because CargarCategoriasBots leaves the index at 0 even when it found
// no set.
std::string Catalogos::CategoriaBots() const {
    if (CategoriaBotsActual < 0 || CategoriaBotsActual >= static_cast<int>(ListaCategoriasBots.size())) return "";
    return ListaCategoriasBots[CategoriaBotsActual];
}

void CargarSkins(Catalogos& cat, const ContextoMenus& ctx, const ConfiguracionCatalogos& cfg) {
    cat.ListaSkins.clear();
    // A skin without a Version key reads as 1 and is left out, like any version other than 2.
    for (const std::string& f : ctx.Carpeta().ListFiles("Skins", "*.ini"))
        if (plat::IniFile(ctx.Carpeta(), "Skins/" + f).ReadInteger("Datos", "Version", 1) == 2)
            cat.ListaSkins.push_back(Minusculas(SinExtension(f)));
    // With at least one entry, the index 0 used for an unknown configured skin is always valid.
    if (cat.ListaSkins.empty()) cat.ListaSkins.push_back("f1");
    cat.IndiceSkin = std::max(0, Indice(cat.ListaSkins, Minusculas(cfg.Leer("Configuracion", "Skin", "f1"))));
}

void CargarLenguajes(Catalogos& cat, const ContextoMenus& ctx, const ConfiguracionCatalogos& cfg) {
    cat.ListaLenguajes = Nombres(ctx.Carpeta(), "Lenguajes", "*.lng", false);
    // \xF1 is the single-byte n with tilde, so the names are compared in that encoding and not in
    // UTF-8.
    if (cat.ListaLenguajes.empty()) cat.ListaLenguajes.push_back("espa\xF1ol");
    cat.IndiceLenguaje =
        std::max(0, Indice(cat.ListaLenguajes, Minusculas(cfg.Leer("Configuracion", "Idioma", "espa\xF1ol"))));
}

void CargarJugadores(Catalogos& cat, const ContextoMenus& ctx, const ConfiguracionCatalogos& cfg,
                     TCoche& cocheJugador) {
    cat.ListaPerfilesJugadores = Nombres(ctx.Carpeta(), "Jugadores", "*.ini", true);
    // This key has no instance number.
    std::string nombre = Mayusculas(cfg.Leer("Perfil", "NombreJugador", ""));
    // The list holds upper-case names, hence the upper-case search. A player without a profile
    // file leaves the driver's name empty.
    const int i = Indice(cat.ListaPerfilesJugadores, nombre);
    if (i < 0) nombre.clear();
    // The name and the Bot flag are set before CargarPerfil, which receives only the car and the
    // context and so can learn the player only from the car.
    cocheJugador.Nombre = nombre;
    cocheJugador.Bot = false;
    CargarPerfil(cocheJugador, ctx);
    cat.PrimerJugador = 0;
    if (i < 0) return;
    // The ticked players are not cleared on a reload, so the name may already be there.
    SinRepetir(cat.JugadoresElegidos, nombre);
    const int filas = 6, total = static_cast<int>(cat.ListaPerfilesJugadores.size());
    // Scrolls to the player without leaving empty rows among the six: with 10 profiles and the
    // player at 8, the first row is 4 and the rows show 4 to 9.
    cat.PrimerJugador = total <= filas ? 0 : std::min(i, total - filas);
}

void CargarCategoriasBots(Catalogos& cat, const ContextoMenus& ctx, const ConfiguracionCatalogos& cfg) {
    cat.ListaCategoriasBots.clear();
    for (const std::string& f : ctx.Carpeta().ListFolders("Bots")) cat.ListaCategoriasBots.push_back(Mayusculas(f));
    const std::string elegida = Mayusculas(cfg.Leer("Perfil" + cfg.SufijoInstancia, "CategoriaBots", ""));
    // An unknown or missing set falls back to the first one.
    cat.CategoriaBotsActual = std::max(0, Indice(cat.ListaCategoriasBots, elegida));
    // The folder is listed at the next reading.
    if (cat.ListaCategoriasBots.empty()) ctx.Carpeta().CreateFolder("Bots/F1-2008");
}

// Needs the set chosen by CargarCategoriasBots. PrimerBot is -1 when the set has no profiles;
// otherwise it is the first ticked bot, or 0 when none is ticked or that bot is not in this set.
void CargarBots(Catalogos& cat, const ContextoMenus& ctx) {
    cat.ListaPerfilesBots.clear();
    const std::string set = cat.CategoriaBots();
    if (!set.empty() && plat::IsBareName(set)) cat.ListaPerfilesBots = Nombres(ctx.Carpeta(), "Bots/" + set, "*.ini", true);
    if (cat.ListaPerfilesBots.empty())
        cat.PrimerBot = -1;
    else
        cat.PrimerBot = cat.BotsElegidos.empty() ? 0 : std::max(0, Indice(cat.ListaPerfilesBots, cat.BotsElegidos[0]));
}

// Works on the picture names already in ListaImagenesCoches, so CargarCoches must have run.
// Several pictures share a make, hence SinRepetir.
void ListarMarcas(Catalogos& cat, const std::string& tipo) {
    cat.ListaMarcas.clear();
    for (const std::string& f : cat.ListaImagenesCoches)
        if (ParteTipo(f) == Minusculas(tipo)) SinRepetir(cat.ListaMarcas, ParteMarca(f));
}

// Both arguments are put in lower case to match the parts of the listed names; an unknown type or
// make leaves the list empty.
void ListarModelos(Catalogos& cat, const std::string& tipo, const std::string& marca) {
    cat.ListaModelos.clear();
    for (const std::string& f : cat.ListaImagenesCoches)
        if (ParteTipo(f) == Minusculas(tipo) && ParteMarca(f) == Minusculas(marca))
            SinRepetir(cat.ListaModelos, ParteModelo(f));
}

// Unlike the two lists above, this one keeps whole file names and not just one part, so an entry
// directly names the picture to use.
void ListarAutores(Catalogos& cat, const std::string& tipo, const std::string& marca, const std::string& modelo) {
    cat.ListaAutores.clear();
    for (const std::string& f : cat.ListaImagenesCoches)
        if (ParteTipo(f) == Minusculas(tipo) && ParteMarca(f) == Minusculas(marca) &&
            ParteModelo(f) == Minusculas(modelo))
            cat.ListaAutores.push_back(f);
}
