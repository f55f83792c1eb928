#include "engine/coche/quemar_marca.h"

#include <algorithm>

namespace {

// A well-mixed 32-bit hash (the finaliser of MurmurHash3).
uint32_t Mezclar(uint32_t h) {
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}

// A channel of n bits widened to 8 as the blit widens it (its top bits repeated below).
uint32_t Ancho(uint32_t v, int n) { return (v << (8 - n)) | (v >> (2 * n - 8)); }

}  // namespace

void QuemarMarca(plat::Surface& circuito, const plat::Rect& r, int alpha, uint32_t semilla) {
    if (circuito.Bpp() != 16 || !circuito.Standard()) {
        circuito.FillRectAlpha(r, 0, alpha);
        return;
    }
    const plat::Rect c = plat::Intersect(r, circuito.Bounds());
    if (c.Empty()) return;
    const uint32_t queda = static_cast<uint32_t>(255 - std::clamp(alpha, 0, 255));
    plat::SurfaceLock cierre(circuito);
    if (!cierre.ok()) return;
    for (int y = c.y; y < c.Bottom(); ++y)
        for (int x = c.x; x < c.Right(); ++x) {
            const uint32_t p = circuito.Pixel(x, y);
            uint32_t azar = Mezclar(semilla ^ Mezclar(static_cast<uint32_t>(x) * 0x9E3779B1u + static_cast<uint32_t>(y)));
            // The 8-bit channel the fill would give, then the n-bit value
            // below or above it, the one above as often as the channel
            // lies towards it: its widened value is the fill's on average.
            auto canal = [&](uint32_t v, int n) {
                const uint32_t m = Ancho(v, n) * queda / 255;
                uint32_t q = m >> (8 - n);
                if (Ancho(q, n) > m) --q;
                const uint32_t abajo = Ancho(q, n);
                if (abajo < m && (azar & 0xFFFF) % (Ancho(q + 1, n) - abajo) < m - abajo) ++q;
                azar = Mezclar(azar);
                return q;
            };
            const uint32_t rojo = canal(p >> 11, 5), verde = canal((p >> 5) & 63, 6), azul = canal(p & 31, 5);
            circuito.SetPixel(x, y, (rojo << 11) | (verde << 5) | azul);
        }
}
