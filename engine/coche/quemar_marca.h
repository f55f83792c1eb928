#pragma once
// One dot of a skid mark burnt into the circuit picture: black over the
// rectangle at alpha 0..255.
#include <cstdint>

#include "platform/draw/surface.h"

// On a 32-bit picture the translucent fill. On a 16-bit one each channel
// takes the 16-bit value below or above the fill's, at random in proportion
// (the seed and the pixel's place pick which): cut to its top bits each
// time, a light mark (alpha 5, a remote car's) would never darken red and
// blue, only green, and the marks would turn the track purple; so they
// darken it as at 32 bits, on average.
void QuemarMarca(plat::Surface& circuito, const plat::Rect& r, int alpha, uint32_t semilla);
