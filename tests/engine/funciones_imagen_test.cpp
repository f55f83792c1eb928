/*
 * Checks the functions that cut frames out of strips, turn them into sheets of rotated steps, and
 * make masks and grey copies. The test pictures are computed from their coordinates, so a pixel's
 * colour tells which column, row and frame it came from. Files are saved under a temporary base
 * folder and loaded through it. A missing file would end the program, so the fixture swaps that
 * service for one that throws.
 */
#include "engine/sprites/funciones_imagen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "platform/core/paths.h"
#include "platform/draw/picture.h"
#include "tests/support/support.h"

namespace {

using plat::Color;
using plat::MakeColor;
using plat::Surface;

// From x = 86 on, x * 3 passes 255 and wraps, but columns stay distinct because 3 and 256 share no
// factor: 89 gives 11, which no other column has.
Color Px(int x, int y) { return MakeColor(static_cast<uint8_t>(x * 3), static_cast<uint8_t>(y), 100); }

Surface Gradient(int w, int h) {
    Surface s(w, h, 32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) s.SetColor(x, y, Px(x, y));
    return s;
}

// A vertical strip of square frames, each asymmetric and told apart by its blue.
Surface Strip(int w, int frames, int extraRows = 0) {
    // Any extra rows below the last frame are left unpainted.
    Surface s(w, w * frames + extraRows, 32);
    for (int k = 0; k < frames; ++k)
        for (int y = 0; y < w; ++y)
            for (int x = 0; x < w; ++x)
                s.SetColor(x, k * w + y, MakeColor(static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 7), static_cast<uint8_t>(k * 50)));
    return s;
}

// Thrown where the program would end, so the function under test stops at that point instead of
// carrying on without a picture.
struct SalidaConError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class FuncionesImagenTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    plat::ScopedBase base{dir.path()};
    std::string fatal;

    void SetUp() override {
        Servicios().SalirConError = [this](const std::string& texto) {
            fatal = texto;
            throw SalidaConError(texto);
        };
    }
    // Servicios() outlives the test and its handler captures this fixture, so the defaults must
    // come back before the fixture is destroyed. This also drops any text a test has replaced.
    void TearDown() override { Servicios() = ServiciosImagen{}; }
    void Save(const Surface& s, const std::string& rel) {
        std::filesystem::create_directories((dir.path() / rel).parent_path());
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(plat::SaveBmp(s, (dir.path() / rel).string()));
    }
    static void ExpectSameCell(const Surface& sheet, int col, int row, const Surface& expected, int w) {
        for (int y = 0; y < w; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(sheet.ColorAt(col * w + x, row * w + y), expected.ColorAt(x, y))
                    << "cell " << col << "," << row << " pixel " << x << "," << y;
    }
    // Frame k of the strip turned a quarter clockwise.
    static Surface QuarterClockwise(const Surface& strip, int k, int w) {
        Surface s(w, w, 32);
        // Target (x, y) takes source column y and row w - 1 - x, so the new top-left corner is the
        // old bottom-left one.
        for (int y = 0; y < w; ++y)
            for (int x = 0; x < w; ++x) s.SetColor(x, y, strip.ColorAt(y, k * w + (w - 1 - x)));
        return s;
    }
    static Surface Frame(const Surface& strip, int k, int w) {
        Surface s(w, w, 32);
        s.CopyRect(plat::Rect{0, 0, w, w}, strip, plat::Rect{0, k * w, w, w});
        return s;
    }
};

TEST_F(FuncionesImagenTest, CortarFotogramaTakesTheFrameAsked) {
    Save(Gradient(90, 20), "Skins/tira.bmp");
    // Frames are counted from 1: the second of three in a 90-pixel strip is 30 wide and begins at
    // x = 30.
    Surface f = CortarFotograma(2, 3, "Skins\\TIRA.BMP");  // letter case and separators of the data
    ASSERT_EQ(f.Width(), 30);
    ASSERT_EQ(f.Height(), 20);
    for (int y = 0; y < 20; y += 7)
        for (int x = 0; x < 30; x += 5) EXPECT_EQ(f.ColorAt(x, y), Px(30 + x, y));
    EXPECT_EQ(CortarFotograma(1, 0, "Skins/tira.bmp").Width(), 0);  // no frames, no crash
}

TEST_F(FuncionesImagenTest, MissingFilesEndTheProgramWithTheirName) {
    EXPECT_THROW(CortarFotograma(1, 2, "Skins/none.bmp"), SalidaConError);
    EXPECT_EQ(fatal, "No se encuentra el ficheroSkins/none.bmp");
    Servicios().TextoFicheroNoEncontrado = [] { return std::string("Missing file"); };
    EXPECT_THROW(CrearHojaGiro("coche.bmp", 60), SalidaConError);
    EXPECT_EQ(fatal, "Missing file ..Graficos\\coche.bmp");
    // A name with a folder in it is not looked up outside Graficos.
    Save(Strip(4, 1), "coche.bmp");
    // The file saved above lies exactly where Graficos/../coche.bmp would lead, so this throws
    // because the folder part is refused, not because the picture is absent.
    EXPECT_THROW(CrearHojaGiro("../coche.bmp", 60), SalidaConError);
    // A file that is not a picture counts as missing.
    dir.write("Graficos/roto.bmp", "BM broken");
    EXPECT_THROW(CrearHojaGiro("roto.bmp", 60), SalidaConError);
}

TEST_F(FuncionesImagenTest, CrearHojaGiroCellsAndAngles) {
    const int w = 32;
    Surface strip = Strip(w, 3);
    Save(strip, "Graficos/Coche.bmp");
    // One column per step and one row per frame: 60 x 32 = 1920 wide and 3 x 32 = 96 high. Step i
    // is turned (60 - i) x 6 degrees counter-clockwise. Whole quarter turns map pixels onto
    // pixels, which is why steps 0 and 15 can be compared exactly.
    Surface sheet = CrearHojaGiro("coche.bmp", 60);
    ASSERT_EQ(sheet.Width(), 1920);
    ASSERT_EQ(sheet.Height(), 96);
    for (int k = 0; k < 3; ++k) {
        ExpectSameCell(sheet, 0, k, Frame(strip, k, w), w);  // step 0: a full turn
        ExpectSameCell(sheet, 15, k, QuarterClockwise(strip, k, w), w);  // step 15: 270 degrees counter-clockwise
    }
    EXPECT_EQ(CrearHojaGiro("coche.bmp", 0).Width(), 0);
}

TEST_F(FuncionesImagenTest, CrearHojaGiroCocheRowsOfTwenty) {
    const int w = 32;
    Surface strip = Strip(w, 3);
    // The 60 steps wrap after 20 columns, so each frame takes three rows of cells: step i of frame
    // k sits at column i % 20, row 3k + i / 20. That makes 20 x 32 = 640 by 9 x 32 = 288.
    Surface sheet = CrearHojaGiroCoche(strip);
    ASSERT_EQ(sheet.Width(), 640);
    ASSERT_EQ(sheet.Height(), 288);
    for (int k = 0; k < 3; ++k) {
        ExpectSameCell(sheet, 0, 3 * k, Frame(strip, k, w), w);
        ExpectSameCell(sheet, 15, 3 * k, QuarterClockwise(strip, k, w), w);
    }
    // Every cell of frame k holds frame k (told by its blue), at the cell of its step.
    for (int i = 0; i < 60; i += 7)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(plat::BlueOf(sheet.ColorAt((i % 20) * w + w / 2, (3 * k + i / 20) * w + w / 2)), k * 50) << i << "," << k;
    // Near the top-left of step 30 (half a turn) lies the frame's bottom-right;
    // of step 45 (a quarter counter-clockwise) its top-right.
    Color half = sheet.ColorAt(10 * w + 1, (3 + 1) * w + 1);
    EXPECT_GE(plat::RedOf(half), (w - 3) * 7);
    EXPECT_GE(plat::GreenOf(half), (w - 3) * 7);
    Color quarter = sheet.ColorAt(5 * w + 1, (3 + 2) * w + 1);
    EXPECT_GE(plat::RedOf(quarter), (w - 3) * 7);
    EXPECT_LE(plat::GreenOf(quarter), 2 * 7);
}

TEST_F(FuncionesImagenTest, OnlyWholeSquaresAreTurned) {
    const int w = 8;
    Surface strip = Strip(w, 2, 5);  // 2 squares and 5 rows more
    Surface sheet = CrearHojaGiroCoche(strip);
    // The height follows the whole strip, 3 x 21 = 63, though 21 rows hold just two squares of 8.
    // Their cells end at row 48, so row 50, checked below, is one that nothing was drawn on.
    ASSERT_EQ(sheet.Height(), 3 * (2 * w + 5));
    ExpectSameCell(sheet, 0, 3, Frame(strip, 1, w), w);
    for (int x = 0; x < sheet.Width(); x += 7) EXPECT_EQ(sheet.ColorAt(x, 6 * w + 2), plat::clBlack);  // as created
}

TEST_F(FuncionesImagenTest, MecanicosFallBackToTheDefaultCrew) {
    const int w = 16;
    Surface crew = Strip(w, 2);
    Save(crew, "Mecanicos/f1-Default-pemo.bmp");
    // A missing file, a name with a folder in it and an empty name all end in the default crew
    // instead of the fatal error that the other sheets raise.
    for (const char* nombre : {"f1-none-none-x.bmp", "../Mecanicos/f1-Default-pemo.bmp", ""}) {
        Surface sheet = CrearHojaGiroMecanicos(nombre);
        ASSERT_EQ(sheet.Width(), 20 * w) << nombre;
        ASSERT_EQ(sheet.Height(), 2 * w) << nombre;
        ExpectSameCell(sheet, 0, 1, Frame(crew, 1, w), w);
        ExpectSameCell(sheet, 5, 1, QuarterClockwise(crew, 1, w), w);  // (20 - 5) x 18 = 270
    }
}

TEST_F(FuncionesImagenTest, CrearMascaraKeepsOnlyTheTransparentColour) {
    const Color key = MakeColor(255, 0, 255), paint = MakeColor(10, 20, 30);
    Surface pic(3, 2, 32);
    pic.Fill(MakeColor(1, 1, 1));
    // The two key pixels sit so that a mirrored mask would show: flipped either way they would
    // land on (0, 0) and (2, 1).
    pic.SetColor(0, 1, key);
    pic.SetColor(2, 0, key);
    Surface m = CrearMascara(pic, paint);
    ASSERT_EQ(m.Width(), 3);
    EXPECT_EQ(m.ColorAt(0, 1), key);
    EXPECT_EQ(m.ColorAt(2, 0), key);
    EXPECT_EQ(m.ColorAt(1, 0), paint);
    EXPECT_EQ(m.ColorAt(2, 1), paint);
    EXPECT_TRUE(CrearMascara(Surface(), paint).Empty());
}

TEST_F(FuncionesImagenTest, GreyScaleWholeOrFromAColumn) {
    Surface s(4, 1, 16);
    // In 16 bits red keeps five bits, so 248 is stored as 31 and widens to 255, while 8 is stored
    // as 1 and comes back as 8.
    for (int x = 0; x < 4; ++x) s.SetColor(x, 0, MakeColor(248, 0, 8));
    EscalaGrises(s);
    EXPECT_EQ(s.Bpp(), 32);
    EXPECT_EQ(s.ColorAt(0, 0), MakeColor(87, 87, 87));  // (255 + 0 + 8) div 3 after widening 565
    Surface t(4, 1, 32);
    for (int x = 0; x < 4; ++x) t.SetColor(x, 0, MakeColor(30, 60, 91));
    // Columns count from 0 and the one given is included: 0 and 1 keep their colour, 2 and 3
    // become (30 + 60 + 91) div 3 = 60.
    EscalaGrisesDesde(t, 2);
    EXPECT_EQ(t.ColorAt(1, 0), MakeColor(30, 60, 91));
    EXPECT_EQ(t.ColorAt(2, 0), MakeColor(60, 60, 60));
    EXPECT_EQ(t.ColorAt(3, 0), MakeColor(60, 60, 60));
    EscalaGrisesDesde(t, 9);  // beyond the width: nothing changes
    EXPECT_EQ(t.ColorAt(0, 0), MakeColor(30, 60, 91));
}

}  // namespace
