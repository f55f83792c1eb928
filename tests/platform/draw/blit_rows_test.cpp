// The blit's fast rows (a plain row copy, a colour-keyed copy, a translucent
// blend several pixels at a time, onto 32-bit and 16-bit rows) against the
// one-pixel rule they replace: every pixel of every width, offset, clip and
// alpha the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "platform/draw/blit.h"
#include "platform/draw/blit_rows.h"

namespace plat {
namespace {

// The rule as it stood, one pixel at a time on raw X8R8G8B8 values.
uint32_t OldBlendPixel(uint32_t d, uint32_t s, int alpha) {
    int dr = (d >> 16) & 255, dg = (d >> 8) & 255, db = d & 255;
    const int sr = (s >> 16) & 255, sg = (s >> 8) & 255, sb = s & 255;
    dr += (sr - dr) * alpha / 255;
    dg += (sg - dg) * alpha / 255;
    db += (sb - db) * alpha / 255;
    return (static_cast<uint32_t>(dr) << 16) | (static_cast<uint32_t>(dg) << 8) | static_cast<uint32_t>(db);
}

// The same onto a 16-bit destination: its channels widened by repeating
// their top bits, mixed, and cut back to their top bits.
uint16_t OldBlend565(uint16_t d, uint32_t s, int alpha) {
    const int r5 = d >> 11, g6 = (d >> 5) & 63, b5 = d & 31;
    int dr = (r5 << 3) | (r5 >> 2), dg = (g6 << 2) | (g6 >> 4), db = (b5 << 3) | (b5 >> 2);
    const int sr = (s >> 16) & 255, sg = (s >> 8) & 255, sb = s & 255;
    dr += (sr - dr) * alpha / 255;
    dg += (sg - dg) * alpha / 255;
    db += (sb - db) * alpha / 255;
    return static_cast<uint16_t>(((dr >> 3) << 11) | ((dg >> 2) << 5) | (db >> 3));
}

uint16_t Old565(uint32_t s) {
    return static_cast<uint16_t>(((((s >> 16) & 255) >> 3) << 11) | ((((s >> 8) & 255) >> 2) << 5) | ((s & 255) >> 3));
}

// Pictures with the key scattered in runs (as glyphs and boards have it),
// and noise in the unused top byte, which a copy keeps and a blend clears.
Surface RowsPicture(int w, int h, uint32_t key, std::mt19937& azar) {
    Surface s(w, h, 32);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(s.Row(y));
        for (int x = 0; x < w; ++x) row[x] = azar() % 4 == 0 ? key : static_cast<uint32_t>(azar());
    }
    return s;
}

// A copy byte for byte, the unused top byte too.
Surface CopyOf(const Surface& s) {
    Surface c(s.Width(), s.Height(), s.Bpp());
    for (int y = 0; y < s.Height(); ++y) std::memcpy(c.Row(y), s.Row(y), static_cast<size_t>(s.Width()) * (s.Bpp() / 8));
    return c;
}

// Writes the raw value whole (SetPixel clears the top byte).
void PonerCrudo(Surface& s, int x, int y, uint32_t v) {
    if (s.Bpp() == 16)
        s.SetPixel(x, y, v);
    else
        reinterpret_cast<uint32_t*>(s.Row(y))[x] = v;
}

// A 16-bit picture of every kind of pixel.
Surface Picture565(int w, int h, std::mt19937& azar) {
    Surface s(w, h, 16);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) s.SetPixel(x, y, azar() & 0xFFFF);
    return s;
}

void ExpectSame(const Surface& a, const Surface& b, const std::string& caso) {
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            ASSERT_EQ(a.Pixel(x, y), b.Pixel(x, y)) << caso << " at " << x << "," << y;
}

TEST(BlitRows, EveryChannelPairAndAlphaMatchesTheDivision) {
    int distintos = 0;
    for (int a = 0; a <= 255; ++a)
        for (int s = 0; s < 256; ++s) {
            if (rows::Div255(s * a) != s * a / 255) ++distintos;
            for (int d = 0; d < 256; ++d)
                if (rows::MixChannel(d, s, a) != d + (s - d) * a / 255) ++distintos;
        }
    EXPECT_EQ(distintos, 0);
}

// The frame's rows onto a 16-bit screen: each channel cut to its top bits,
// whatever the unused top byte holds, at every width and offset the vector
// steps and the tail meet (the 565 value of every byte of each channel too).
TEST(BlitRows, RowsTo565CutEachChannelAtEveryWidth) {
    std::mt19937 azar(565);
    for (int w = 0; w <= 40; ++w)
        for (int offset = 0; offset < 3; ++offset) {
            std::vector<uint32_t> s(static_cast<size_t>(w + offset));
            for (uint32_t& p : s) p = static_cast<uint32_t>(azar());
            std::vector<uint16_t> d(static_cast<size_t>(w + offset + 1), 0xBEEF);
            rows::To565(d.data() + offset, s.data() + offset, w);
            for (int i = 0; i < w; ++i) {
                const uint32_t p = s[static_cast<size_t>(offset + i)];
                const uint32_t r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
                ASSERT_EQ(d[static_cast<size_t>(offset + i)], ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3))
                    << "width " << w << " pixel " << i;
            }
            EXPECT_EQ(d[static_cast<size_t>(w + offset)], 0xBEEF) << "written past the row at width " << w;
        }
    std::vector<uint32_t> canales(256 * 3);
    for (uint32_t v = 0; v < 256; ++v) canales[v] = v << 16, canales[256 + v] = v << 8, canales[512 + v] = v | 0xFF000000u;
    std::vector<uint16_t> d(canales.size());
    rows::To565(d.data(), canales.data(), static_cast<int>(canales.size()));
    for (uint32_t v = 0; v < 256; ++v) {
        ASSERT_EQ(d[v], (v >> 3) << 11) << v;
        ASSERT_EQ(d[256 + v], (v >> 2) << 5) << v;
        ASSERT_EQ(d[512 + v], v >> 3) << v;
    }
}

TEST(BlitRows, RowKernelsMatchThePixelRuleAtEveryWidth) {
    std::mt19937 azar(48);
    const uint32_t key = 0x00FF00FF;
    for (int w = 0; w <= 19; ++w)
        for (int alpha : {1, 2, 100, 127, 128, 150, 200, 253, 254}) {
            std::vector<uint32_t> s(w + 1), d(w + 1);
            for (auto& v : s) v = azar() % 3 == 0 ? key : static_cast<uint32_t>(azar());
            for (auto& v : d) v = static_cast<uint32_t>(azar());
            // From an odd start too: the kernels read unaligned.
            for (int desde : {0, 1}) {
                const int n = std::max(0, w - desde);
                std::vector<uint32_t> copia = d, mezcla = d, mezclaSinClave = d;
                std::vector<uint32_t> copiaVieja = d, mezclaVieja = d, mezclaSinClaveVieja = d;
                rows::CopyKeyed(copia.data() + desde, s.data() + desde, n, key);
                rows::Blend(mezcla.data() + desde, s.data() + desde, n, alpha, true, key);
                rows::Blend(mezclaSinClave.data() + desde, s.data() + desde, n, alpha, false, key);
                for (int i = desde; i < desde + n; ++i) {
                    if (s[i] != key) copiaVieja[i] = s[i], mezclaVieja[i] = OldBlendPixel(d[i], s[i], alpha);
                    mezclaSinClaveVieja[i] = OldBlendPixel(d[i], s[i], alpha);
                }
                ASSERT_EQ(copia, copiaVieja) << w << " " << desde;
                ASSERT_EQ(mezcla, mezclaVieja) << w << " " << alpha << " " << desde;
                ASSERT_EQ(mezclaSinClave, mezclaSinClaveVieja) << w << " " << alpha << " " << desde;
            }
        }
}

// The keyed copy and the blend onto a 16-bit row, against the pixel rule:
// every width the sixteen- and eight-pixel steps and the tail meet, from an
// odd start, alphas at both ends, the key in runs, noise in the unused top
// byte; nothing written past the row. Then every 565 value under the
// extreme pictures, which walks each widened channel through the lanes.
TEST(BlitRows, RowsOnto565MatchThePixelRuleAtEveryWidth) {
    std::mt19937 azar(5650);
    const uint32_t key = 0x00FF00FF;
    for (int w = 0; w <= 40; ++w)
        for (int alpha : {1, 2, 127, 128, 253, 254})
            for (int desde : {0, 1}) {
                std::vector<uint32_t> s(static_cast<size_t>(w + desde));
                for (auto& v : s) v = azar() % 3 == 0 ? key : static_cast<uint32_t>(azar());
                // Runs of the key longer than a step.
                if (w > 20) std::fill(s.begin() + 2, s.begin() + 19, key);
                std::vector<uint16_t> d(static_cast<size_t>(w + desde + 1));
                for (auto& v : d) v = static_cast<uint16_t>(azar());
                std::vector<uint16_t> copia = d, mezcla = d, mezclaSinClave = d;
                std::vector<uint16_t> copiaVieja = d, mezclaVieja = d, mezclaSinClaveVieja = d;
                rows::CopyKeyed565(copia.data() + desde, s.data() + desde, w, key);
                rows::Blend565(mezcla.data() + desde, s.data() + desde, w, alpha, true, key);
                rows::Blend565(mezclaSinClave.data() + desde, s.data() + desde, w, alpha, false, key);
                for (int i = desde; i < desde + w; ++i) {
                    if (s[i] != key) copiaVieja[i] = Old565(s[i]), mezclaVieja[i] = OldBlend565(d[i], s[i], alpha);
                    mezclaSinClaveVieja[i] = OldBlend565(d[i], s[i], alpha);
                }
                const std::string caso = "width " + std::to_string(w) + " alpha " + std::to_string(alpha) + " from " +
                                         std::to_string(desde);
                ASSERT_EQ(copia, copiaVieja) << caso;
                ASSERT_EQ(mezcla, mezclaVieja) << caso;
                ASSERT_EQ(mezclaSinClave, mezclaSinClaveVieja) << caso;
            }
    std::vector<uint16_t> todos(65536);
    for (size_t i = 0; i < todos.size(); ++i) todos[i] = static_cast<uint16_t>(i);
    for (uint32_t p : {0x00000000u, 0x00FFFFFFu, 0xFF808080u, 0x007F3F1Fu, 0x0007FC03u})
        for (int alpha : {1, 128, 254}) {
            const std::vector<uint32_t> s(todos.size(), p);
            std::vector<uint16_t> d = todos;
            rows::Blend565(d.data(), s.data(), static_cast<int>(d.size()), alpha, false, 0);
            for (size_t i = 0; i < d.size(); ++i)
                ASSERT_EQ(d[i], OldBlend565(todos[i], p, alpha)) << std::hex << p << " over " << i << " alpha " << std::dec << alpha;
        }
}

// Blits of every kind the race frame makes, straight and turned, keyed or
// not, translucent or not, clipped at the edges, from a whole picture, from
// a cell of a strip of them (a car's frames) and stretched, onto a 32-bit
// frame and a 16-bit one, against the pixel rule.
TEST(BlitRows, BlitsMatchThePixelRuleThroughEveryPath) {
    std::mt19937 azar(1948);
    const uint32_t key = 0x0000FF00;
    const Rect destinos[] = {{3, 2, 21, 9}, {-5, -3, 21, 9}, {30, 20, 21, 9}, {0, 0, 37, 24}, {-9, 4, 40, 40}};
    enum Fuente { Entera, Celda, Estirada };
    for (int bpp : {32, 16})
    for (const Rect& r : destinos)
        for (Fuente tipo : {Entera, Celda, Estirada})
            for (int angulo : {0, 1, 37, 64, 100, 128, 200})
                for (int alpha : {255, 254, 150, 1})
                    for (bool clave : {false, true}) {
                        const int sw = tipo == Estirada ? r.w * 2 / 3 + 1 : r.w, sh = tipo == Estirada ? r.h * 3 / 2 : r.h;
                        const Surface fuente = RowsPicture(sw, tipo == Celda ? 3 * sh : sh, key, azar);
                        const Rect celda{0, tipo == Celda ? sh : 0, sw, sh};
                        Surface nuevo = bpp == 16 ? Picture565(37, 24, azar) : RowsPicture(37, 24, 0x12345678, azar);
                        Surface viejo = CopyOf(nuevo);
                        BlitOptions o;
                        if (clave) o.key = key;
                        o.alpha = alpha;
                        o.angle = angulo;
                        Blit(nuevo, r, fuente, celda, o);
                        // The old rule, pixel by pixel, through the blit's own geometry.
                        for (int y = 0; y < viejo.Height(); ++y)
                            for (int x = 0; x < viejo.Width(); ++x) {
                                int u, v;
                                if (!SourcePixelAt(r, sw, sh, angulo, x, y, u, v)) continue;
                                const uint32_t p = fuente.Pixel(celda.x + u, celda.y + v);
                                if (clave && p == key) continue;
                                if (bpp == 16)
                                    PonerCrudo(viejo, x, y,
                                               alpha >= 255 ? Old565(p)
                                                            : OldBlend565(static_cast<uint16_t>(viejo.Pixel(x, y)), p, alpha));
                                else
                                    PonerCrudo(viejo, x, y, alpha >= 255 ? p : OldBlendPixel(viejo.Pixel(x, y), p, alpha));
                            }
                        ExpectSame(nuevo, viejo,
                                   std::to_string(bpp) + " bits, rect " + std::to_string(r.x) + "," + std::to_string(r.y) + " source " +
                                       std::to_string(static_cast<int>(tipo)) + " angle " + std::to_string(angulo) +
                                       " alpha " + std::to_string(alpha) + (clave ? " keyed" : ""));
                    }
}

// A turned row fetched eight pixels at a time, whatever its length, start
// and direction, gives the pixels of the one-at-a-time walk and writes
// nothing past its end.
TEST(BlitRows, TurnedRowsMatchTheWalkAtEveryLength) {
    std::mt19937 azar(4848);
    const uint32_t key = 0x00ABCDEF;
    const int ancho = 50, alto = 30;
    std::vector<uint32_t> fuente(static_cast<size_t>(ancho) * alto);
    for (auto& p : fuente) p = azar() % 3 == 0 ? key : static_cast<uint32_t>(azar());
    const int kUno = 1 << 16;
    // Start (u, v) and steps, in 16.16, each walk staying inside the picture for 20 pixels.
    const int32_t caminos[][4] = {{0, 0, kUno, 0},          {5 * kUno + 123, 7 * kUno, kUno / 2, kUno / 3},
                                  {49 * kUno, 29 * kUno, -2 * kUno, -kUno}, {10 * kUno, 29 * kUno + 9, 45000, -46000},
                                  {0, 0, 0, 0},             {kUno * 3, kUno * 2, 2 * kUno + 7, kUno + 11}};
    for (const auto& c : caminos)
        for (int n = 0; n <= 20; ++n)
            for (bool clave : {false, true}) {
                std::vector<uint32_t> d(n + 9), esperado;
                for (auto& p : d) p = static_cast<uint32_t>(azar());
                esperado = d;
                for (int k = 0; k < n; ++k) {
                    const int64_t u = c[0] + int64_t{k} * c[2], v = c[1] + int64_t{k} * c[3];
                    const uint32_t p = fuente[static_cast<size_t>((v >> 16) * ancho + (u >> 16))];
                    if (!clave || p != key) esperado[k + 1] = p;
                }
                rows::TurnedRow(d.data() + 1, fuente.data(), ancho, c[0], c[1], c[2], c[3], n, clave, key);
                ASSERT_EQ(d, esperado) << "walk " << (&c - caminos) << " length " << n << (clave ? " keyed" : "");
            }
}

// A surface drawn onto itself keeps the one-pixel order of reading and writing.
TEST(BlitRows, ASurfaceDrawnOntoItselfShiftsAsBefore) {
    std::mt19937 azar(7);
    const uint32_t key = 0x00010203;
    for (int alpha : {255, 128})
        for (bool clave : {false, true}) {
            Surface s = RowsPicture(16, 3, key, azar);
            Surface viejo = CopyOf(s);
            BlitOptions o;
            if (clave) o.key = key;
            o.alpha = alpha;
            Blit(s, Rect{1, 0, 12, 3}, s, Rect{0, 0, 12, 3}, o);
            for (int y = 0; y < 3; ++y)
                for (int x = 1; x < 13; ++x) {
                    const uint32_t p = viejo.Pixel(x - 1, y);
                    if (clave && p == key) continue;
                    PonerCrudo(viejo, x, y, alpha >= 255 ? p : OldBlendPixel(viejo.Pixel(x, y), p, alpha));
                }
            ExpectSame(s, viejo, "alpha " + std::to_string(alpha) + (clave ? " keyed" : ""));
        }
}

}  // namespace
}  // namespace plat
