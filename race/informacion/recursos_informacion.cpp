#include "race/informacion/recursos_informacion.h"

plat::ImageItem* RecursosInformacion::Imagen(const char* nombre) const {
    if (!Imagenes) return nullptr;
    plat::ImageItem* e = Imagenes->Find(nombre);
    return e && !e->Drawing().Empty() ? e : nullptr;
}

void DibujarImagen(plat::Surface& s, const RecursosInformacion& r, const char* nombre, int x, int y, int fotograma,
                   int alpha) {
    plat::ImageItem* e = r.Imagen(nombre);
    if (!e || fotograma < 0 || fotograma >= e->PatternCount()) return;
    if (alpha >= 255)
        e->Draw(s, x, y, fotograma);
    else
        e->DrawAlpha(s, plat::Rect{x, y, e->Width(), e->Height()}, fotograma, alpha);
}

void DibujarTexto(plat::Surface& s, const plat::PowerFont* fuente, int x, int y, const std::string& texto, int fila,
                  int alpha) {
    if (!fuente || !fuente->Image() || texto.empty()) return;
    fuente->TextOut(s, x, y, texto, fila, alpha);
}
