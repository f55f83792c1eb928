// The hint window's painting, read back pixel by pixel: a black box over
// the whole area, white text, one line per CR, the later lines trimmed.
#include "shell/pista_grafica.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Neither the box's black nor the text's white, so a pixel that is still red was not painted. The
// red component is the low byte.
constexpr plat::TColor kRojo = 0x0000FF;

class PintarPistaTest : public ::testing::Test {
protected:
    plat::TPicture imagen;
    // Optional because the canvas can only be made once SetUp has given the picture its size.
    std::optional<plat::TCanvas> lienzo;
    // Leaves a red border on all four sides of the 200 x 80 picture. Right and Bottom are
    // exclusive: the last pixel inside is 189, 74.
    const plat::TRect area{10, 5, 190, 75};

    void SetUp() override {
        imagen.SetSize(200, 80);
        lienzo.emplace(imagen);
        lienzo->Brush.Color = kRojo;
        lienzo->FillRect({0, 0, 200, 80});
    }
    // The first column with a white pixel among rows [y0, y1), -1 when none.
    int PrimeraColumnaBlanca(int y0, int y1) const {
        for (int x = 0; x < 200; ++x)
            for (int y = y0; y < y1; ++y)
                if (lienzo->Pixel(x, y) == plat::clWhite) return x;
        return -1;
    }
    bool HayBlanco(int y0, int y1) const { return PrimeraColumnaBlanca(y0, y1) >= 0; }
    // Measured with the font the canvas has at that moment, so the test asks for it after
    // PintarPista has run.
    int Alto() const { return plat::TextExtent(lienzo->Font, "Ag").Y; }
};

TEST_F(PintarPistaTest, ABlackBoxOverTheAreaAndNothingOutsideIt) {
    PintarPista(*lienzo, "Vuelta\rrapida", area);
    int blancos = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 200; ++x) {
            const plat::TColor c = lienzo->Pixel(x, y);
            const bool dentro = area.Contains(x, y);
            if (!dentro) {
                ASSERT_EQ(c, kRojo) << x << "," << y << " outside the hint is untouched";
                continue;
            }
            ASSERT_NE(c, kRojo) << x << "," << y << " inside the hint is painted over";
            if (c == plat::clWhite) ++blancos;
        }
    EXPECT_GT(blancos, 20) << "the text is drawn in white";
    EXPECT_FALSE(HayBlanco(area.Top, area.Top + 2)) << "a two-pixel margin above the first line";
    EXPECT_GE(PrimeraColumnaBlanca(area.Top, area.Bottom), area.Left + 2) << "and on the left";
}

TEST_F(PintarPistaTest, OneLinePerCarriageReturnTheLaterOnesTrimmed) {
    // The second line starts with a line feed and four blanks, all of which have to go.
    PintarPista(*lienzo, "MM\r\n    MM", area);
    const int alto = Alto();
    ASSERT_GT(alto, 4);
    // With the two-pixel margin the first line starts at row 7, and the second follows with no
    // gap.
    const int y1 = area.Top + 2, y2 = y1 + alto;
    EXPECT_TRUE(HayBlanco(y1, y2)) << "first line";
    EXPECT_TRUE(HayBlanco(y2, y2 + alto)) << "second line, one line height below";
    EXPECT_FALSE(HayBlanco(y2 + alto, area.Bottom)) << "no third line";
    // Both lines hold the same letters, so equal first columns mean that nothing shifted the
    // second one.
    EXPECT_EQ(PrimeraColumnaBlanca(y2, y2 + alto), PrimeraColumnaBlanca(y1, y2))
        << "the blanks after the line break are not drawn";
}

TEST_F(PintarPistaTest, AnEmptyHintIsABlackBox) {
    PintarPista(*lienzo, "", area);
    EXPECT_FALSE(HayBlanco(0, 80));
    EXPECT_EQ(lienzo->Pixel(area.Left, area.Top), plat::clBlack);
    EXPECT_EQ(lienzo->Pixel(area.Right - 1, area.Bottom - 1), plat::clBlack);
}

}  // namespace
