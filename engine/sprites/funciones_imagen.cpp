/*
 * Builds new 32-bit surfaces from picture files or loaded pictures: single frames, rotation
 * sheets, masks and copies with fewer colours; the grey routines instead rewrite the surface they
 * are given. Files are located through ResolverRuta, and a failed load travels as an empty surface
 * that the callers test for. The rotation sheets share LlenarHoja and differ in the angle and cell
 * functions they pass to it. Errors go through the hooks held by Servicios(), which are consulted
 * at the moment of failure.
 */
#include "engine/sprites/funciones_imagen.h"

#include <filesystem>
#include <stdexcept>

#include "engine/comun/imagenes_defecto.h"
#include "platform/core/paths.h"
#include "platform/draw/picture.h"
#include "platform/draw/stretch_bitmap.h"

namespace fs = std::filesystem;

namespace {

// Data paths are matched ignoring letter case, inside the base folder.
std::string ResolverRuta(const std::string& ruta) {
    auto hallado = plat::Base().Find(ruta);
    // With an error_code the query returns false instead of throwing, so a missing path, a folder
    // and a failed query all give the empty string.
    std::error_code ec;
    return hallado && fs::is_regular_file(*hallado, ec) ? hallado->string() : "";
}

std::string TextoNoEncontrado() {
    if (Servicios().TextoFicheroNoEncontrado) return Servicios().TextoFicheroNoEncontrado();
    return "No se encuentra el fichero";
}

// The hook may return, so callers still hand back an empty surface after this call; without a hook
// the exception leaves them at once.
void SalirConError(const std::string& texto) {
    if (Servicios().SalirConError) {
        Servicios().SalirConError(texto);
        return;
    }
    throw std::runtime_error(texto);
}

// Loads the picture of a data folder; empty when missing or unreadable.
plat::Surface CargarDeCarpeta(const std::string& carpeta, const std::string& nombre) {
    if (!plat::IsBareName(nombre)) return plat::Surface();
    std::string ruta = ResolverRuta(carpeta + "/" + nombre);
    return ruta.empty() ? plat::Surface() : plat::LoadPicture(ruta);
}

// Turns every square frame of the strip through the steps and copies the
// centre of each turned square into its cell.
template <class Angulo, class Celda>
void LlenarHoja(plat::Surface& hoja, const plat::Surface& tira, int pasos, Angulo angulo, Celda celda) {
    const int w = tira.Width();
    if (w <= 0 || pasos <= 0) return;
    plat::TStretchBitmap mapeador;
    mapeador.SourceBitmap = std::make_unique<plat::Surface>(w, w, 32);
    mapeador.TargetBitmap = std::make_unique<plat::Surface>(w, w, 32);
    // The width is the side of a frame, and an incomplete last frame is dropped: a strip 40 wide
    // and 130 high gives 3 frames.
    const int fotogramas = tira.Height() / w;
    for (int k = 0; k < fotogramas; ++k) {
        mapeador.SourceBitmap->CopyRect(plat::Rect{0, 0, w, w}, tira, plat::Rect{0, k * w, w, w});
        // Taken anew for each frame from its bottom-left pixel, the same one CrearMascara reads as
        // the transparent colour.
        mapeador.BackgroundColor = mapeador.SourceBitmap->ColorAt(0, w - 1);
        for (int i = 0; i < pasos; ++i) {
            mapeador.Rotate(static_cast<float>(angulo(i)));
            const plat::Surface& girada = *mapeador.TargetBitmap;
            // The turned picture can be larger than the frame: 56 pixels against 40 gives an
            // offset of 8, which keeps the centre in place.
            const int x = (girada.Width() - w) / 2, y = (girada.Height() - w) / 2;
            plat::Point c = celda(k, i);
            hoja.CopyRect(plat::Rect{c.x * w, c.y * w, w, w}, girada, plat::Rect{x, y, w, w});
        }
    }
}

}  // namespace

ServiciosImagen& Servicios() {
    // Created on the first call, so the hooks can be set even during static initialisation.
    static ServiciosImagen servicios;
    return servicios;
}

plat::Surface CortarFotograma(int a, int b, const std::string& ruta) {
    std::string real = ResolverRuta(ruta);
    plat::Surface tira = real.empty() ? plat::Surface() : plat::LoadPicture(real);
    if (tira.Empty()) {
        SalirConError(TextoNoEncontrado() + ruta);
        return plat::Surface();
    }
    // A frame count below 1 leaves nothing to cut.
    const int w = b >= 1 ? tira.Width() / b : 0;
    plat::Surface fotograma(w, tira.Height(), 32);
    // Frame 2 of 4 in a strip 400 wide is copied from column 100; columns left over by the
    // division are ignored.
    fotograma.CopyRect(plat::Rect{0, 0, w, tira.Height()}, tira, plat::Rect{(a - 1) * w, 0, w, tira.Height()});
    return fotograma;
}

plat::Surface CrearHojaGiroCoche(const plat::Surface& imagen) {
    const int w = imagen.Width(), h = imagen.Height();
    plat::Surface hoja(20 * w, 3 * h, 32);
    // Step 25 of frame 1 is turned by 210 degrees and lands in column 5, row 4 (3 * 1 + 25 / 20).
    LlenarHoja(
        hoja, imagen, 60, [](int i) { return 360.0 - 6 * i; }, [](int k, int i) { return plat::Point{i % 20, 3 * k + i / 20}; });
    return hoja;
}

plat::Surface CrearHojaGiro(const std::string& nombre, int n) {
    plat::Surface tira = CargarDeCarpeta("Graficos", nombre);
    if (tira.Empty()) {
        SalirConError(TextoNoEncontrado() + " ..Graficos\\" + nombre);
        return plat::Surface();
    }
    return CrearHojaGiro(tira, n);
}

plat::Surface CrearHojaGiro(const plat::Surface& tira, int n) {
    // Leaves before a negative n could give the sheet a negative width.
    if (n <= 0) return plat::Surface(0, tira.Height(), 32);
    const int w = tira.Width();
    plat::Surface hoja(n * w, tira.Height(), 32);
    // With n = 8, step 0 is a full turn and step 1 is 315 degrees, so the angle falls as the
    // column grows.
    LlenarHoja(
        hoja, tira, n, [n](int i) { return 360.0 / n * (n - i); }, [](int k, int i) { return plat::Point{i, k}; });
    return hoja;
}

// Unlike the other loaders it reports no error: if the default crew fails to load too, LlenarHoja
// finds no width and draws nothing.
plat::Surface CrearHojaGiroMecanicos(const std::string& nombre) {
    plat::Surface tira = CargarDeCarpeta("Mecanicos", nombre);
    if (tira.Empty()) tira = CargarDeCarpeta("Mecanicos", kImagenMecanicosDefecto);
    const int w = tira.Width();
    plat::Surface hoja(20 * w, tira.Height(), 32);
    LlenarHoja(
        hoja, tira, 20, [](int i) { return (20.0 - i) * 18; }, [](int k, int i) { return plat::Point{i, k}; });
    return hoja;
}

plat::Surface CrearMascara(const plat::Surface& imagen, plat::Color color) {
    const int w = imagen.Width(), h = imagen.Height();
    plat::Surface mascara(w, h, 32);
    // Must come before the colour is read, as row h - 1 does not exist in an empty picture.
    if (imagen.Empty()) return mascara;
    const plat::Color transparente = imagen.ColorAt(0, h - 1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) mascara.SetColor(x, y, imagen.ColorAt(x, y) == transparente ? transparente : color);
    return mascara;
}

void EscalaGrisesDesde(plat::Surface& bmp, int columna) {
    bmp.SetBpp(32);
    plat::SurfaceLock lock(bmp);
    // Without the lock the pixels keep their colours, though the depth has already changed.
    if (!lock.ok()) return;
    for (int y = 0; y < bmp.Height(); ++y)
        for (int x = std::max(columna, 0); x < bmp.Width(); ++x) {
            plat::Color c = bmp.ColorAt(x, y);
            // The sum is made in int, so it cannot wrap at 255: (200, 100, 50) adds up to 350 and
            // gives 116.
            auto g = static_cast<uint8_t>((plat::RedOf(c) + plat::GreenOf(c) + plat::BlueOf(c)) / 3);
            bmp.SetColor(x, y, plat::MakeColor(g, g, g));
        }
}

void EscalaGrises(plat::Surface& bmp) { EscalaGrisesDesde(bmp, 0); }

plat::Surface Copia8Bits(const plat::Surface& imagen) {
    const int w = imagen.Width(), h = imagen.Height();
    plat::Surface copia(w, h, 32);
    // Keeps the top bits and stretches them so that the highest level reaches 255: 200 becomes 6
    // of 7 with 3 bits, hence 218, and 3 of 3 with 2 bits, hence 255.
    auto nivel = [](uint8_t v, int bits) {
        const int maximo = (1 << bits) - 1;
        return static_cast<uint8_t>((v >> (8 - bits)) * 255 / maximo);
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const plat::Color c = imagen.ColorAt(x, y);
            copia.SetColor(x, y, plat::MakeColor(nivel(plat::RedOf(c), 3), nivel(plat::GreenOf(c), 3),
                                                 nivel(plat::BlueOf(c), 2)));
        }
    return copia;
}
