// The sample pictures: the layouts the program relies on, and GIF files
// that the picture loader reads back exactly.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/paths.h"
#include "platform/draw/picture.h"
#include "tests/support/support.h"
#include "tools/gif.h"
#include "tools/graficos_muestra.h"

using namespace generador;

namespace {

// Paints pictures in memory and compares them, pixel by pixel, with what the picture loader
// returns after a trip through a temporary folder. The encoder tests use made-up surfaces, while
// the sample tests inspect the painted pictures directly and then write the whole set and load it
// again. The comparison checks both sizes first, so pictures of unequal size stop it before a
// pixel is read outside the smaller one.
void ExpectSame(const plat::Surface& a, const plat::Surface& b) {
    ASSERT_EQ(a.Width(), b.Width());
    ASSERT_EQ(a.Height(), b.Height());
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) ASSERT_EQ(a.ColorAt(x, y), b.ColorAt(x, y)) << x << "," << y;
}

plat::Surface ReadBack(const testsupport::TempDir& dir, const std::string& bytes) {
    dir.write("p.gif", bytes);
    return plat::LoadPicture((dir.path() / "p.gif").string());
}

TEST(GifTest, ReadsBackExactly) {
    testsupport::TempDir dir;
    // Small, and big enough to cross many clear codes, with up to 256 colours.
    struct Case {
        int w, h, colours;
    } cases[] = {{1, 1, 1}, {22, 18, 5}, {97, 31, 200}, {64, 64, 256}};
    for (const auto& c : cases) {
        plat::Surface s(c.w, c.h, 32);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                // The first channel is i itself, so each i is a colour of its own, and every
                // picture here is large enough to reach all its indices. For i = 100 the colour is
                // (100, 155, 44), as 300 wraps to 44.
                const int i = (x * 7 + y * 13) % c.colours;
                s.SetColor(x, y, plat::MakeColor(uint8_t(i), uint8_t(255 - i), uint8_t(i * 3)));
            }
        ExpectSame(ReadBack(dir, CodificarGif(s)), s);
    }
}

TEST(GifTest, MoreThan256ColoursIsRefused) {
    plat::Surface s(257, 1, 32);
    // At x = 256 the first channel wraps to 0 but the second becomes 1, so that pixel differs from
    // x = 0 and the row holds 257 distinct colours, one too many.
    for (int x = 0; x < 257; ++x) s.SetColor(x, 0, plat::MakeColor(uint8_t(x), uint8_t(x / 256), 0));
    EXPECT_TRUE(CodificarGif(s).empty());
}

TEST(GraficosMuestraTest, LayoutsThePictureReadersExpect) {
    const plat::Surface coche = PintarCoche();
    // Square frames as wide as the picture, the key at the first frame's bottom-left.
    EXPECT_EQ(coche.Width(), 40);
    EXPECT_EQ(coche.Height() % coche.Width(), 0);
    // With a width of 40 this is pixel (0, 39), the last row of the first 40 x 40 frame.
    EXPECT_EQ(coche.ColorAt(0, coche.Width() - 1), ColorClave);
    EXPECT_NE(coche.ColorAt(20, 20), ColorClave);
    const plat::Surface mecanicos = PintarMecanicos();
    EXPECT_EQ(mecanicos.Height() % mecanicos.Width(), 0);
    EXPECT_EQ(mecanicos.ColorAt(0, mecanicos.Width() - 1), ColorClave);
    const plat::Surface logo = PintarLogo();
    EXPECT_EQ(logo.ColorAt(0, 0), ColorClave);
    EXPECT_NE(logo.ColorAt(logo.Width() / 2, logo.Height() / 2), ColorClave);
    const plat::Surface bandera = PintarBandera();
    EXPECT_EQ(bandera.Width(), 22);
    EXPECT_EQ(bandera.Height(), 18);
    for (const char* g : {"CHECKED", "GRAYED", "UNCHECKED"}) {
        const plat::Surface s = PintarGlifoCasilla(g);
        EXPECT_EQ(s.Width(), 19);
        EXPECT_EQ(s.Height(), 14);
        EXPECT_EQ(s.ColorAt(0, 13), plat::MakeColor(0, 128, 128)) << g;
    }
    // The two glyphs must differ at this inner pixel, or a ticked box would look like an empty one
    // there.
    EXPECT_NE(PintarGlifoCasilla("CHECKED").ColorAt(6, 7), PintarGlifoCasilla("UNCHECKED").ColorAt(6, 7));
}

TEST(GraficosMuestraTest, WritesWhatTheStartUpChecks) {
    testsupport::TempDir dir;
    const plat::BaseFolder base(dir.path());
    std::string error;
    ASSERT_TRUE(GenerarGraficos(base, error)) << error;
    for (const char* f : {"Graficos/Logo.bmp", "Coches/f1-zvk-zvk-ranvel.bmp", "Paises/xx.gif",
                          "Mecanicos/f1-Default-pemo.bmp", "Graficos/Controles/CHECKED.bmp",
                          "Graficos/Controles/GRAYED.bmp", "Graficos/Controles/UNCHECKED.bmp"}) {
        const auto file = base.Find(f);
        // Stops the test here if a file is missing, which also lets the comparisons after the loop
        // dereference Find without a check of their own.
        ASSERT_TRUE(file) << f;
        EXPECT_FALSE(plat::LoadPicture(file->string()).Empty()) << f;
    }
    ExpectSame(plat::LoadPicture(base.Find("Paises/xx.gif")->string()), PintarBandera());
    ExpectSame(plat::LoadPicture(base.Find("Coches/f1-zvk-zvk-ranvel.bmp")->string()), PintarCoche());
    // Nothing left behind but the pictures.
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
        EXPECT_NE(e.path().extension(), ".tmp");
}

}  // namespace
