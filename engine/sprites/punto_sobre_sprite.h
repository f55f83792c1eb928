#pragma once
// The pixel-exact hit test of a sprite, used by the car collision test.
#include <cstdint>

#include "platform/sprites/sprite.h"

// True when the point (x, y) lies inside the sprite's rectangle less the
// margins and over a pixel of the sprite's picture that is drawn (not the
// transparent colour), for the pattern and the turn the sprite shows.
bool PuntoSobreSprite(const plat::ImageSprite& sprite, int x, int y, int16_t arriba, int16_t derecha, int16_t abajo,
                      int16_t izquierda);
