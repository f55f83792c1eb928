// Pictures from the web are decoded on threads of their own: a good one
// arrives whole, a broken one as no picture, and many asked for at once all
// arrive while never more than the allowed threads decode.
#include "web/imagen_web.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/core/paths.h"
#include "platform/draw/picture.h"
#include "tests/support/support.h"

namespace {

// The bytes of a BMP file of the size, in one colour.
std::string Bmp(int ancho, int alto, plat::Color color) {
    testsupport::TempDir dir;
    plat::Surface s(ancho, alto, 32);
    s.FillRect(s.Bounds(), color);
    const std::string ruta = (dir.path() / "p.bmp").string();
    std::string bytes;
    EXPECT_TRUE(plat::SaveBmp(s, ruta));
    EXPECT_TRUE(plat::ReadWholeFile(ruta, bytes));
    return bytes;
}

// Sleeps until the decoding is in (bounded by a minute only a hung decoder
// takes).
bool Esperar(TDecodificacionImagen& d) { return d.Esperar(std::chrono::minutes(1)); }

// A GIF of 2 x 2: red, green / green, red.
const std::string kGif("GIF89a\x02\x00\x02\x00\x80\x00\x00\xFF\x00\x00\x00\xFF\x00\x2C\x00\x00\x00\x00\x02\x00"
                       "\x02\x00\x00\x02\x04\x04\xC3\x10\x05\x00\x3B",
                       37);

std::string Fichero(const char* nombre) {
    std::string bytes;
    EXPECT_TRUE(plat::ReadWholeFile(std::filesystem::path(BRAKKON_SOURCE_DIR) / "tests/platform/draw/bad-pictures" / nombre, bytes));
    return bytes;
}

// Good pictures arrive whole, broken and hostile ones as no picture; a GIF
// that hangs the image library's decoder is read (and refused) by the
// platform's own reader, and a PNG cut short is refused before the image
// library reads it, so their decodings end too.
TEST(ImagenWeb, GoodBrokenAndHostilePictures) {
    const std::string buena = Bmp(30, 20, plat::MakeColor(10, 200, 30));
    struct Caso {
        const char* nombre;
        std::string bytes;
        int ancho;  // 0: no picture
        plat::Color color;  // at (1, 0)
    } casos[] = {
        {"a picture", buena, 30, plat::MakeColor(10, 200, 30)},
        {"a gif", kGif, 2, plat::MakeColor(0, 255, 0)},
        {"nothing", "", 0, 0},
        {"not a picture", "<html>no</html>", 0, 0},
        {"cut short", buena.substr(0, buena.size() / 2), 0, 0},
        {"a gif that hangs the library's decoder", Fichero("hangs-decoder-small.gif"), 0, 0},
        {"a gif of height 0", Fichero("zero-height.gif"), 0, 0},
        // The image library's reader spun on these for ever.
        {"a png cut after a text chunk", Fichero("png-ends-after-text-chunk.png"), 0, 0},
        {"a png cut inside a text chunk", Fichero("png-cut-inside-text-chunk.png"), 0, 0},
        {"a jpeg whose real frame is 8192 x 4096 in 202 bytes", Fichero("jpeg-hidden-frame-202b-8192x4096.jpg"), 0, 0},
    };
    for (Caso& c : casos) {
        TDecodificacionImagen d(c.bytes);
        ASSERT_TRUE(Esperar(d)) << c.nombre;
        const plat::Surface s = d.Tomar();
        EXPECT_EQ(s.Width(), c.ancho) << c.nombre;
        if (c.ancho) {
            EXPECT_EQ(s.ColorAt(1, 0), c.color) << c.nombre;
        }
    }
}

TEST(ImagenWeb, ManyAtOnceAllArriveWithinTheThreadLimit) {
    const std::string buena = Bmp(200, 120, plat::MakeColor(200, 10, 30));
    std::vector<std::unique_ptr<TDecodificacionImagen>> d;
    for (int i = 0; i < 3 * TDecodificacionImagen::MaxDecodificaciones; ++i)
        d.push_back(std::make_unique<TDecodificacionImagen>(buena));
    // Decodings start only on this thread's calls (as each is made, looked
    // at or waited for) and end on their own: the count is looked at after
    // each call that can start one.
    int maximo = TDecodificacionImagen::EnCurso();
    for (auto& x : d) {
        x->Lista();
        maximo = std::max(maximo, TDecodificacionImagen::EnCurso());
        ASSERT_TRUE(Esperar(*x));
        maximo = std::max(maximo, TDecodificacionImagen::EnCurso());
        // Each look also starts a waiting decoding when a thread is free.
        for (auto& y : d) {
            y->Lista();
            maximo = std::max(maximo, TDecodificacionImagen::EnCurso());
        }
    }
    for (auto& x : d) {
        ASSERT_TRUE(Esperar(*x));
        EXPECT_EQ(x->Tomar().Width(), 200);
    }
    EXPECT_LE(maximo, TDecodificacionImagen::MaxDecodificaciones);
}

}  // namespace
