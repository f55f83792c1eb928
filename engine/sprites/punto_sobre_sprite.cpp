/*
 * Tests points against the pixels a sprite shows, through the mapping its drawing uses.
 * PuntoSobreSprite rejects by margins first, so the mapping is built only for points that pass.
 */
#include "engine/sprites/punto_sobre_sprite.h"

#include <cmath>

namespace {

// The rectangle the drawing puts the sprite in.
plat::Rect Dibujo(const plat::ImageSprite& s) {
    // Floor matters left of or above the origin: -0.5 becomes -1, where a plain cast would give 0.
    return {static_cast<int>(std::floor(s.X)), static_cast<int>(std::floor(s.Y)), static_cast<int>(s.Width),
            static_cast<int>(s.Height)};
}

plat::Rect Celda(const plat::ImageItem* imagen, const plat::ImageSprite& s) {
    return imagen && imagen->Transparent ? imagen->PatternRect(s.PatternIndex()) : plat::Rect{};
}

}  // namespace

// Keeps a reference, so the sprite must outlive this object; imagen_ and celda_ are declared first
// because the later members are built from them.
PuntosSobreSprite::PuntosSobreSprite(const plat::ImageSprite& sprite)
    : sprite_(sprite),
      imagen_(sprite.Image),
      celda_(Celda(imagen_, sprite)),
      mapa_(Dibujo(sprite), celda_.w, celda_.h, sprite.Angle),
      clave_(imagen_ && imagen_->Transparent ? imagen_->KeyPixel() : 0) {}

bool PuntoSobreSprite(const plat::ImageSprite& sprite, int x, int y, int16_t arriba, int16_t derecha, int16_t abajo,
                      int16_t izquierda) {
    if (!(sprite.X + izquierda <= x && x < sprite.X + sprite.Width - derecha)) return false;
    if (!(sprite.Y + arriba <= y && y < sprite.Y + sprite.Height - abajo)) return false;
    return PuntosSobreSprite(sprite).Dibujado(x, y);
}
