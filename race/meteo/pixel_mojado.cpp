/*
 * Darkens pixels by pulling their channels toward a grey that sinks as the level rises. The source
 * is read from the dry copy and only the result goes into the shown picture, so painting a pixel
 * again at another level replaces the old look instead of adding to it.
 */
#include "race/meteo/pixel_mojado.h"

#include <algorithm>

namespace meteo {

namespace {

// Moves c by nivel toward m and stops there instead of passing it; nivel must not be negative.
int Acercar(int c, int m, int nivel) { return c < m ? std::min(c + nivel, m) : std::max(c - nivel, m); }

}  // namespace

uint32_t PixelMojadoCrudo(uint32_t p, int bpp, int nivel) {
    int c1, c2, c3;
    if (bpp == 16) {
        c1 = static_cast<int>(p & 31) * 8;
        c2 = static_cast<int>((p >> 5) & 63) * 4;
        c3 = static_cast<int>((p >> 11) & 31) * 8;
    } else {
        c1 = static_cast<int>(p & 255);
        c2 = static_cast<int>((p >> 8) & 255);
        c3 = static_cast<int>((p >> 16) & 255);
    }
    // At level 2, channels 200, 100 and 60 average 120, so m is 88 and they become 198, 98 and 62.
    const int m = std::max(0, (c1 + c2 + c3) / 3 - nivel * 16);
    c1 = Acercar(c1, m, nivel);
    c2 = Acercar(c2, m, nivel);
    c3 = Acercar(c3, m, nivel);
    // The divisions drop remainders: a channel of 200 at level 1 becomes 199 and is stored as 24,
    // not 25.
    if (bpp == 16) return static_cast<uint32_t>((c3 / 8) * 2048 + (c2 / 4) * 32 + c1 / 8);
    // The byte above the colour (alpha on some surfaces) stays as it was.
    return (p & 0xFF000000u) | static_cast<uint32_t>(c1 + c2 * 256 + c3 * 65536);
}

void PixelMojado(plat::Surface& destino, const plat::Surface& seco, int x, int y, std::optional<uint32_t> clave,
                 int nivel) {
    const int bpp = destino.Bpp();
    if (bpp != 16 && bpp != 32) return;  // our surfaces come in these two
    if (seco.Bpp() != bpp) return;
    if (x < 0 || y < 0 || x >= destino.Width() || y >= destino.Height() || x >= seco.Width() || y >= seco.Height())
        return;
    const uint32_t p = seco.Pixel(x, y);
    if (clave && p == *clave) return;
    destino.SetPixel(x, y, PixelMojadoCrudo(p, bpp, nivel));
}

uint32_t ColorTransparenteSuperficie(const plat::Surface& s) {
    if (s.Empty()) return 0;
    const int bpp = s.Bpp();
    if (bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return 0;
    return s.Pixel(0, s.Height() - 1);
}

}  // namespace meteo
