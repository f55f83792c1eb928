#include "engine/sprites/punto_sobre_sprite.h"

#include <cmath>

bool PuntoSobreSprite(const plat::ImageSprite& sprite, int x, int y, int16_t arriba, int16_t derecha, int16_t abajo,
                      int16_t izquierda) {
    if (!(sprite.X + izquierda <= x && x < sprite.X + sprite.Width - derecha)) return false;
    if (!(sprite.Y + arriba <= y && y < sprite.Y + sprite.Height - abajo)) return false;
    const plat::ImageItem* imagen = sprite.Image;
    if (!imagen) return false;
    if (!imagen->Transparent) return true;
    const plat::Rect celda = imagen->PatternRect(sprite.PatternIndex());
    if (celda.Empty()) return false;
    // Sample the picture exactly where the drawing put it: the same
    // rectangle, scale and turn, inverted. A point that no pixel of the
    // picture reaches (a corner of a turned sprite) is not on it.
    const plat::Rect dibujo{static_cast<int>(std::floor(sprite.X)), static_cast<int>(std::floor(sprite.Y)),
                            static_cast<int>(sprite.Width), static_cast<int>(sprite.Height)};
    int u = 0, v = 0;
    if (!plat::SourcePixelAt(dibujo, celda.w, celda.h, sprite.Angle, x, y, u, v)) return false;
    const plat::Surface& superficie = imagen->Drawing();
    return superficie.Pixel(celda.x + u, celda.y + v) != imagen->KeyPixel();
}
