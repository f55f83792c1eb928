#pragma once
// The wet look of the circuit picture: a pixel of the dry copy darkened
// toward a grey by the water level and written into the picture shown.
#include <cstdint>
#include <optional>

#include "platform/draw/surface.h"

namespace meteo {

// Pixel (x, y) of `seco` (the dry copy) darkened by `nivel` into `destino`;
// a source pixel equal to `clave` is left alone. 16- and 32-bit
// surfaces; other depths and places outside either surface do nothing.
// Level 0 copies the dry pixel back.
void PixelMojado(plat::Surface& destino, const plat::Surface& seco, int x, int y, std::optional<uint32_t> clave,
                 int nivel);
// The same on one raw pixel of the depth.
uint32_t PixelMojadoCrudo(uint32_t pixel, int bpp, int nivel);
// The colour key of a picture: its pixel at (0, height - 1).
uint32_t ColorTransparenteSuperficie(const plat::Surface& s);

}  // namespace meteo
