// The animated GIF's frames as we decode them: GIFs of another encoder
// checked pixel by pixel, a long LZW stream of our own, the frames' delays
// and disposals, and broken files that give what was whole or a refusal,
// never a crash.
#include "platform/draw/gif_frames.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/draw/picture.h"
#include "tests/platform/draw/gif_prueba.h"

namespace {

using plat::DecodeGifFrames;
using plat::GifAnimation;

using namespace pruebas;

constexpr uint32_t R = 0xFFFF0000, V = 0xFF00FF00, A = 0xFF0000FF, T = 0;

std::string Fichero(const std::string& relativo) {
    std::ifstream f(std::filesystem::path(BRAKKON_SOURCE_DIR) / "tests/platform/draw" / relativo, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Our test writer's long stream (many code widths), interlaced or not: the
// animation decoder and the picture loader give the same pixels.
TEST(GifFrames, ALongStreamDecodesAsThePictureLoaderReadsIt) {
    std::vector<uint8_t> idx;
    for (int i = 0; i < 64 * 48; ++i) idx.push_back(static_cast<uint8_t>((i / 7 + i / 64) % 4));
    for (bool interlaced : {false, true}) {
        const std::string bytes = Gif(64, 48, {{0, 0, 64, 48, idx, 0, 0, -1, interlaced}});
        GifAnimation a;
        std::string error;
        ASSERT_TRUE(DecodeGifFrames(bytes, a, &error)) << error;
        ASSERT_EQ(a.frames.size(), 1u);
        plat::Surface s = plat::LoadPictureBytes(bytes);
        ASSERT_EQ(s.Width(), 64);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) {
                const plat::Color c = s.ColorAt(x, y);
                const uint32_t rgb = 0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
                ASSERT_EQ(a.frames[0].pixels[y * 64 + x], rgb) << x << "," << y << " interlaced " << interlaced;
            }
    }
}

// GIFs written by another encoder (ImageMagick, gif-ajenos/hacer.sh) from
// patterns of eight colours that the test computes on its own: interlaced
// rows, a local colour table per frame, transparent pixels over a kept
// frame, and the background and previous disposals.
TEST(GifFrames, GifsOfAnotherEncoderDecodeToThePatternsTheyWereMadeFrom) {
    static const uint32_t P[8] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00,
                                  0xFF00FFFF, 0xFFFF00FF, 0xFFFFFFFF, 0xFF000000};
    constexpr int W = 24, H = 20;
    using Patron = std::function<uint32_t(int x, int y)>;
    // A frame drawn over the canvas before it: a patch at (x0, y0) of w x h
    // whose pattern (in the patch's own coordinates) may leave pixels out (0).
    struct Parche {
        int x0, y0, w, h;
        Patron color;
    };
    auto sobre = [](std::vector<uint32_t> lienzo, const Parche& p) {
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x)
                if (const uint32_t c = p.color(x, y)) lienzo[(p.y0 + y) * W + p.x0 + x] = c;
        return lienzo;
    };
    auto llenar = [](std::vector<uint32_t> lienzo, const Parche& p, uint32_t c) {
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) lienzo[(p.y0 + y) * W + p.x0 + x] = c;
        return lienzo;
    };
    const std::vector<uint32_t> vacio(W * H, T);
    auto entero = [](Patron f) { return Parche{0, 0, W, H, std::move(f)}; };

    struct Caso {
        const char* fichero;
        std::vector<std::vector<uint32_t>> cuadros;  // each frame as shown
        std::vector<int> retardos;                  // ms
    };
    std::vector<Caso> casos;
    casos.push_back({"entrelazado.gif", {sobre(vacio, entero([](int x, int y) { return P[(x / 4 + y) % 8]; }))}, {0}});
    {
        const auto uno = sobre(vacio, entero([](int x, int y) { return P[(x / 3 + y / 2) % 4]; }));
        casos.push_back({"paletas-locales.gif",
                         {uno, sobre(uno, entero([](int x, int y) { return P[4 + (x / 2 + y / 3) % 4]; }))},
                         {100, 200}});
    }
    {
        const auto base = sobre(vacio, entero([](int x, int y) { return P[(x + y) / 3 % 4]; }));
        const Parche encima{6, 5, 10, 8, [](int x, int y) { return (x + y) % 3 == 0 ? 0u : P[4 + x / 2 % 3]; }};
        casos.push_back({"transparencia.gif", {base, sobre(base, encima)}, {100, 100}});
    }
    {
        const auto base = sobre(vacio, entero([](int x, int y) { return P[(x / 6 + y / 5) % 4]; }));
        const Parche borrado{2, 2, 8, 6, [](int, int) { return P[4]; }};
        const Parche deshecho{12, 8, 6, 6, [](int, int) { return P[5]; }};
        const Parche ultimo{0, 14, 4, 4, [](int, int) { return P[6]; }};
        const auto despuesDelSegundo = llenar(base, borrado, T);  // background: cleared
        casos.push_back({"disposicion.gif",
                         {base, sobre(base, borrado), sobre(despuesDelSegundo, deshecho),
                          sobre(despuesDelSegundo, ultimo)},  // previous: as before the third
                         {100, 100, 100, 100}});
    }
    const std::filesystem::path carpeta =
        std::filesystem::path(BRAKKON_SOURCE_DIR) / "tests/platform/draw/gif-ajenos";
    for (const Caso& c : casos) {
        std::ifstream in(carpeta / c.fichero, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(bytes.empty()) << c.fichero;
        GifAnimation a;
        std::string error;
        ASSERT_TRUE(DecodeGifFrames(bytes, a, &error)) << c.fichero << ": " << error;
        EXPECT_EQ(a.width, W) << c.fichero;
        EXPECT_EQ(a.height, H) << c.fichero;
        ASSERT_EQ(a.frames.size(), c.cuadros.size()) << c.fichero;
        for (size_t k = 0; k < c.cuadros.size(); ++k) {
            EXPECT_EQ(a.frames[k].delayMs, c.retardos[k]) << c.fichero << " frame " << k;
            for (int i = 0; i < W * H; ++i)
                ASSERT_EQ(a.frames[k].pixels[i], c.cuadros[k][i])
                    << c.fichero << " frame " << k << " at " << i % W << "," << i / W;
        }
        // The picture loader shows the first frame.
        const plat::Surface s = plat::LoadPictureBytes(bytes);
        ASSERT_EQ(s.Width(), W) << c.fichero;
        for (int i = 0; i < W * H; ++i) {
            const plat::Color col = s.ColorAt(i % W, i / W);
            const uint32_t rgb = 0xFF000000u | (col & 0xFF) << 16 | (col & 0xFF00) | (col >> 16 & 0xFF);
            ASSERT_EQ(rgb, c.cuadros[0][i]) << c.fichero << " loaded, at " << i % W << "," << i / W;
        }
    }
}

TEST(GifFrames, LaterFramesComposeByTheEarlierFramesDisposal) {
    const Cuadro base{0, 0, 2, 2, {1, 1, 1, 1}, 10};
    struct Caso {
        int disposal;
        std::vector<uint32_t> tercero;  // after a red base, a green corner, then a blue pixel at (0,1)
    } casos[] = {
        {0, {R, R, A, V}},  // kept: the green corner stays
        {1, {R, R, A, V}},
        {2, {R, R, A, T}},  // the corner's area goes back to transparent
        {3, {R, R, A, R}},  // the picture before the corner comes back
    };
    for (const Caso& c : casos) {
        const std::string bytes =
            Gif(2, 2, {base, {1, 1, 1, 1, {2}, 20, c.disposal}, {0, 1, 1, 1, {3}, 0, 0}});
        GifAnimation a;
        ASSERT_TRUE(DecodeGifFrames(bytes, a)) << c.disposal;
        ASSERT_EQ(a.frames.size(), 3u);
        EXPECT_EQ(a.frames[0].pixels, (std::vector<uint32_t>{R, R, R, R}));
        EXPECT_EQ(a.frames[1].pixels, (std::vector<uint32_t>{R, R, R, V}));
        EXPECT_EQ(a.frames[2].pixels, c.tercero) << "disposal " << c.disposal;
        EXPECT_EQ(a.frames[0].delayMs, 100);
        EXPECT_EQ(a.frames[1].delayMs, 200);
    }
}

TEST(GifFrames, TransparentIndexLeavesWhatWasThere) {
    const std::string bytes = Gif(2, 1, {{0, 0, 2, 1, {1, 2}}, {0, 0, 2, 1, {0, 3}, 0, 0, 0}});
    GifAnimation a;
    ASSERT_TRUE(DecodeGifFrames(bytes, a));
    EXPECT_EQ(a.frames[1].pixels, (std::vector<uint32_t>{R, A}));
    EXPECT_EQ(a.frames[0].pixels, (std::vector<uint32_t>{R, V}));
}

// A frame placed off the canvas (to its right, below it, or both) leaves
// the canvas as the frame before left it.
TEST(GifFrames, FramesOffTheCanvasLeaveItAsItWas) {
    const Cuadro base{0, 0, 2, 2, {1, 1, 1, 1}};
    const struct {
        const char* donde;
        int x, y;
    } casos[] = {{"right", 2, 0}, {"far right", 60000, 0}, {"below", 0, 2}, {"right and below", 7, 9}};
    for (const auto& c : casos) {
        GifAnimation a;
        ASSERT_TRUE(DecodeGifFrames(Gif(2, 2, {base, {c.x, c.y, 3, 2, {2, 2, 2, 2, 2, 2}}}), a)) << c.donde;
        ASSERT_EQ(a.frames.size(), 2u) << c.donde;
        EXPECT_EQ(a.frames[1].pixels, (std::vector<uint32_t>{R, R, R, R})) << c.donde;
    }
    // The same as its first frame: nothing on the canvas.
    const std::string bytes = Fichero("bad-pictures/gif-frame-right-of-canvas.gif");
    GifAnimation a;
    ASSERT_TRUE(DecodeGifFrames(bytes, a));
    EXPECT_EQ(a.width, 1);
    EXPECT_EQ(a.frames.at(0).pixels, std::vector<uint32_t>(64, T));
}

TEST(GifFrames, BrokenFilesKeepWholeFramesOrAreRefused) {
    const std::string bien = Gif(4, 4, {{0, 0, 4, 4, std::vector<uint8_t>(16, 1)}, {0, 0, 4, 4, std::vector<uint8_t>(16, 2)}});
    // Every cut: refused before the first frame is whole, else that frame kept.
    for (size_t n = 0; n < bien.size(); ++n) {
        GifAnimation a;
        const bool ok = DecodeGifFrames(std::string_view(bien).substr(0, n), a);
        if (ok) {
            ASSERT_FALSE(a.frames.empty()) << n;
            EXPECT_EQ(a.frames[0].pixels[0], R) << n;
        }
    }
    struct Caso {
        std::string bytes;
    } malos[] = {
        {""}, {"GIF89a"}, {"PNG89a" + bien.substr(6)},
        {"GIF89a" + U16(5000) + U16(10) + std::string("\0\0\0", 3)},
        {"GIF89a" + U16(0) + U16(10) + std::string("\0\0\0", 3)},
        {bien.substr(0, 25) + std::string(40, '\xFF')},
    };
    for (const Caso& c : malos) {
        GifAnimation a;
        std::string error;
        EXPECT_FALSE(DecodeGifFrames(c.bytes, a, &error) && a.frames.empty());
    }
    // Frames beyond the memory bound (16 M pixels, and beyond one canvas of
    // 2048 x 2048 1,024 pixels a byte of the file) stop the reading; those
    // before it stay.
    std::string grande = Gif(2000, 2000, {{0, 0, 1, 1, {1}}});
    grande.pop_back();
    for (int i = 0; i < 5; ++i) {
        const std::string otro = Gif(2000, 2000, {{0, 0, 1, 1, {2}}});
        grande += otro.substr(13 + 12, otro.size() - 13 - 12 - 1);  // the frame without the trailer
    }
    // A comment of 17 KB: bytes enough for 16 M pixels.
    std::string comentario = "\x21\xFE";
    for (int i = 0; i < 68; ++i) comentario += '\xFF' + std::string(255, 'c');
    comentario += '\0';
    const struct {
        const char* que;
        std::string bytes;
        size_t cuadros;
    } limites[] = {
        {"16 M pixels paid for", grande + comentario + '\x3B', 4},
        {"a few hundred bytes: one canvas", grande + '\x3B', 1},
        {"64 frames of a pixel on 512 x 512 in 3 KB", Fichero("bad-pictures/gif-3kb-64-frames-512x512.gif"), 16},
    };
    for (const auto& l : limites) {
        GifAnimation a;
        ASSERT_TRUE(DecodeGifFrames(l.bytes, a)) << l.que;
        EXPECT_EQ(a.frames.size(), l.cuadros) << l.que;
    }
    // A logical screen beyond the largest GIF is refused.
    {
        GifAnimation a;
        EXPECT_FALSE(DecodeGifFrames(Gif(2049, 10, {{0, 0, 1, 1, {1}}}), a));
        EXPECT_TRUE(DecodeGifFrames(Gif(2048, 10, {{0, 0, 1, 1, {1}}}), a));
    }
    // Random bytes after a good header never crash.
    uint32_t semilla = 7;
    for (int i = 0; i < 300; ++i) {
        std::string b = bien;
        for (int k = 0; k < 6; ++k) {
            semilla = semilla * 134775813u + 1;
            b[13 + semilla % (b.size() - 13)] = static_cast<char>(semilla >> 24);
        }
        GifAnimation a;
        DecodeGifFrames(b, a);
    }
}

}  // namespace
