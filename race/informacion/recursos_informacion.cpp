/*
 * Finds skin pictures and paints pictures and texts, leaving out whatever is missing. Both drawing
 * helpers check first, then tell the watcher, then draw, so the watcher hears of nothing that was
 * skipped.
 */
#include "race/informacion/recursos_informacion.h"

#include <utility>

namespace {

// Built on first use, so it is ready even for a call made during static initialisation.
ObservadorInformacion& Observador() {
    static ObservadorInformacion o;
    return o;
}

}  // namespace

ObservadorInformacion ObservarInformacion(ObservadorInformacion observador) {
    // Passing the returned watcher back in restores the earlier one.
    return std::exchange(Observador(), std::move(observador));
}

plat::ImageItem* RecursosInformacion::Imagen(const char* nombre) const {
    if (!Imagenes) return nullptr;
    plat::ImageItem* e = Imagenes->Find(nombre);
    return e && !e->Drawing().Empty() ? e : nullptr;
}

void DibujarImagen(plat::Surface& s, const RecursosInformacion& r, const char* nombre, int x, int y, int fotograma,
                   int alpha) {
    plat::ImageItem* e = r.Imagen(nombre);
    // Callers may pass a computed frame unchecked, since one out of range ends here.
    if (!e || fotograma < 0 || fotograma >= e->PatternCount()) return;
    if (Observador()) Observador()({.Imagen = e, .Fuente = nullptr, .Texto = {}, .X = x, .Y = y, .Fotograma = fotograma});
    if (alpha >= 255)
        e->Draw(s, x, y, fotograma);
    else
        e->DrawAlpha(s, plat::Rect{x, y, e->Width(), e->Height()}, fotograma, alpha);
}

void DibujarTexto(plat::Surface& s, const plat::PowerFont* fuente, int x, int y, const std::string& texto, int fila,
                  int alpha) {
    // Empty texts stop here, which is why the boards can pass missing lines straight on.
    if (!fuente || !fuente->Image() || texto.empty()) return;
    if (Observador()) Observador()({.Fuente = fuente, .Texto = texto, .X = x, .Y = y, .Fotograma = fila});
    fuente->TextOut(s, x, y, texto, fila, alpha);
}
