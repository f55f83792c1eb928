// The car's pictures and sounds: its entries in the main image list, the
// frame size that gives the car its half width, the steering frames of the
// picture strip, and its sound slots.
#include <algorithm>

#include "engine/coche/coche.h"
#include "engine/comun/imagenes_defecto.h"
#include "platform/core/paths.h"
#include "platform/sprites/image_list.h"

namespace {

// A picture of a data folder named by a bare file name; false when the name
// is not bare, the file is missing or it is not a picture.
bool CargarDe(plat::ImageItem& item, const char* carpeta, const std::string& nombre) {
    const auto ruta = plat::Base().PathForBareName(carpeta, nombre);
    if (!ruta) return false;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*ruta, ec)) return false;
    return item.LoadFromFile(ruta->string());
}

// Square frames as wide as the picture, keyed by the bottom-left pixel of the first.
void Fotogramas(plat::ImageItem& item) {
    const int ancho = item.Picture().Width();
    item.PatternWidth = item.PatternHeight = ancho;
    item.TransparentColor.reset();
}

}  // namespace

void TCoche::UsarImagen(SpriteBase& sprite, const std::string& nombre) {
    if (&sprite == this) ImagenActual = nombre;
    sprite.Image = Entorno.Imagenes ? Entorno.Imagenes->Find(nombre) : nullptr;
}

void TCoche::CargarRecursos() {
    Alpha = 255;
    Blend = plat::BlendMode::Normal;
    int ancho = 32, alto = 32;
    if (plat::ImageList* lista = Entorno.Imagenes) {
        for (const char* prefijo : {"c", "ca", "s", "m"})
            if (!lista->Find(NombreImagen(prefijo, IDCoche))) lista->Add(NombreImagen(prefijo, IDCoche));
        plat::ImageItem& coche = *lista->Find(NombreImagen("c", IDCoche));
        if (ImagenCoche != ImagenCocheCargada || coche.Picture().Empty()) {
            const bool propia = CargarDe(coche, "Coches", ImagenCoche);
            if (!propia) CargarDe(coche, "Coches", kImagenCocheDefecto);
            // A local driver's missing picture is not looked for again; a
            // remote car keeps the default until its owner sends its own.
            ImagenCocheCargada = (propia || Local) ? ImagenCoche : kImagenCocheDefecto;
        }
        if (!coche.Picture().Empty()) {
            Fotogramas(coche);
            plat::ImageItem& translucido = *lista->Find(NombreImagen("ca", IDCoche));
            translucido.SetPicture(coche.Picture().Clone());
            Fotogramas(translucido);
            plat::ImageItem& sombra = *lista->Find(NombreImagen("s", IDCoche));
            sombra.SetPicture(coche.Picture().Clone());
            Fotogramas(sombra);
            ancho = coche.Picture().Width();
            alto = coche.Picture().Height();
        }
        plat::ImageItem& mecanicos = *lista->Find(NombreImagen("m", IDCoche));
        if (ImagenMecanicos != ImagenMecanicosCargada || mecanicos.Picture().Empty()) {
            if (!CargarDe(mecanicos, "Mecanicos", ImagenMecanicos)) {
                ImagenMecanicos = kImagenMecanicosDefecto;
                CargarDe(mecanicos, "Mecanicos", ImagenMecanicos);
            }
            ImagenMecanicosCargada = ImagenMecanicos;
            if (!mecanicos.Picture().Empty()) Fotogramas(mecanicos);
        }
    }
    UsarImagen(*this, NombreImagen("c", IDCoche));
    UsarImagen(*Sombra, NombreImagen("s", IDCoche));
    UsarImagen(*Mecanicos, NombreImagen("m", IDCoche));

    // The strip holds 2k + 1 steering frames three times over: k frames each side.
    DesplazamientoFotograma = 0;
    if (Entorno.Opciones && (Entorno.Opciones->PermitirMotos || !Local) && ancho > 0)
        DesplazamientoFotograma = std::max(0, (alto / 3 / ancho - 1) / 2);
    std::string mayusculas = ImagenCoche;
    std::transform(mayusculas.begin(), mayusculas.end(), mayusculas.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    EsMoto = DesplazamientoFotograma >= 1 && mayusculas.find("MOTO") != std::string::npos;
    // A steering frame beyond 7 would not fit the network's steering byte.
    MaxDireccion = static_cast<int16_t>(std::min(DesplazamientoFotograma, 7));

    AnimCount = 60;
    Width = Height = ancho;
    MitadImagen = static_cast<int16_t>(ancho / 2);
    Z = (Local && !Bot) ? 11 : 10;
    Sombra->Z = 8;
    Sombra->Visible = false;
    Mecanicos->Z = 12;
    Mecanicos->X = Mecanicos->Y = -200;
    Mecanicos->AnimPos = 0;
    Mecanicos->Visible = false;
    for (auto* t : TerrenoRuedas) {
        t->Z = 9;
        t->Visible = false;
        UsarImagen(*t, "Nieve");
    }
    UsarImagen(*TerrenoRuedas[1], "Agua");
    UsarImagen(*TerrenoRuedas[2], "Barro");
    UsarImagen(*TerrenoRuedas[3], "Lluvia");
    PingCoche->Image = Image;
    PingCoche->Z = 1;
    PingCoche->Visible = false;

    static const char* const kNombres[15] = {"Motor", "Derrape", "Golpe", "Hierba", "Arena", "Piano", "Reducir",
                                             "SubirMarcha", "BajarMarcha", "Nieve", "Agua", "Barro", "Bolardo",
                                             "Lluvia", "DerrapeLluvia"};
    auto enBucle = [](int i) { return i == 0 || (i >= 3 && i <= 6) || (i >= 9 && i <= 11) || i == 13; };
    const int slots = !Sonidos ? 0 : Local ? 15 : 1;
    for (int i = 0; i < slots; ++i) Sonidos->Cargar(i, kNombres[i], SonidosFichero[i], enBucle(i), i == 0 ? 99 : 25);
}
