#pragma once
// The pixel-exact hit test of a sprite, used by the car collision test.
#include <cstdint>

#include "platform/draw/blit.h"
#include "platform/sprites/image_list.h"
#include "platform/sprites/sprite.h"

// True when the point (x, y) lies inside the sprite's rectangle less the
// margins and over a pixel of the sprite's picture that is drawn (not the
// transparent colour), for the pattern and the turn the sprite shows.
bool PuntoSobreSprite(const plat::ImageSprite& sprite, int x, int y, int16_t arriba, int16_t derecha, int16_t abajo,
                      int16_t izquierda);

// The same test without margins for many points of a sprite that does not
// move meanwhile: its picture, pattern and turn are looked up once.
class PuntosSobreSprite {
public:
    explicit PuntosSobreSprite(const plat::ImageSprite& sprite);
    bool Sobre(int x, int y) const { return DentroX(x) && DentroY(y) && Dibujado(x, y); }
    // The two halves of the test: inside the sprite's rectangle, column and
    // row apart; over a drawn pixel, the rectangle left aside.
    bool DentroX(int x) const { return sprite_.X <= x && x < sprite_.X + sprite_.Width; }
    bool DentroY(int y) const { return sprite_.Y <= y && y < sprite_.Y + sprite_.Height; }
    bool Dibujado(int x, int y) const {
        if (!imagen_) return false;
        if (!imagen_->Transparent) return true;
        if (celda_.Empty()) return false;
        // Sample the picture exactly where the drawing put it: the same
        // rectangle, scale and turn, inverted. A point that no pixel of the
        // picture reaches (a corner of a turned sprite) is not on it.
        int u = 0, v = 0;
        if (!mapa_.At(x, y, u, v)) return false;
        return imagen_->Drawing().Pixel(celda_.x + u, celda_.y + v) != clave_;
    }

private:

    const plat::ImageSprite& sprite_;
    const plat::ImageItem* imagen_;
    plat::Rect celda_{};
    plat::SourceMapping mapa_;
    uint32_t clave_ = 0;
};
