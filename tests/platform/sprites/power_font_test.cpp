// Bitmap fonts: glyph cells by the character's place in the alphabet, the
// pen narrowed by the width digits, colour variants one alphabet further on.
#include <gtest/gtest.h>

#include "platform/sprites/power_font.h"

namespace {

using namespace plat;

constexpr Color kClave = MakeColor(255, 0, 255);

// Cells of 8 x 10: each glyph a solid block of a colour of its own, in
// `filas` rows of `columnas`; the first cell's bottom-left pixel is the key.
ImageItem Hoja(int columnas, int filas) {
    Surface s(8 * columnas, 10 * filas, 32);
    s.Fill(kClave);
    for (int f = 0; f < filas; ++f)
        for (int c = 0; c < columnas; ++c)
            s.FillRect(Rect{c * 8 + 1, f * 10 + 1, 5, 7}, MakeColor(uint8_t(10 + c), uint8_t(100 + f), 7));
    ImageItem item;
    item.SetPicture(std::move(s));
    item.PatternWidth = 8;
    item.PatternHeight = 10;
    return item;
}

TEST(PowerFont, TextWidthTakesEachGlyphsDigitOffTheCell) {
    ImageItem hoja = Hoja(10, 1);
    PowerFont f;
    f.SetImage(&hoja);
    ASSERT_TRUE(f.SetAlphabet("0123456789"));
    ASSERT_TRUE(f.SetWidthText("46433444"));  // no digits for "8" and "9"
    struct Caso {
        const char* texto;
        int ancho;
    } casos[] = {
        {"", 0},
        {"0", 4},       // 8 - 4
        {"10", 2 + 4},  // 8 - 6, 8 - 4
        {"99", 16},     // past the width text: whole cells
        {"a1", 8 + 2},  // a missing character still moves the pen a cell
    };
    for (const Caso& c : casos) EXPECT_EQ(f.TextWidth(c.texto), c.ancho) << c.texto;
}

TEST(PowerFont, DrawsTheCellOfEachCharacterAndNothingForMissingOnes) {
    ImageItem hoja = Hoja(10, 1);
    PowerFont f;
    f.SetImage(&hoja);
    f.SetAlphabet("0123456789");
    Surface pantalla(64, 12, 32);
    pantalla.Fill(clBlack);
    EXPECT_EQ(f.TextOut(pantalla, 0, 0, "3x5"), 24);
    EXPECT_EQ(pantalla.ColorAt(3, 3), MakeColor(13, 100, 7));   // glyph "3", cell 3
    EXPECT_EQ(pantalla.ColorAt(11, 3), clBlack);                // "x": nothing drawn
    EXPECT_EQ(pantalla.ColorAt(19, 3), MakeColor(15, 100, 7));  // glyph "5"
    EXPECT_EQ(pantalla.ColorAt(0, 0), clBlack);                 // the key colour is left out
}

TEST(PowerFont, AVariantIsTheSameCharacterOneAlphabetFurther) {
    ImageItem hoja = Hoja(4, 3);  // "abcd" in three colours, one row each
    PowerFont f;
    f.SetImage(&hoja);
    f.SetAlphabet("abcd");
    Surface pantalla(16, 12, 32);
    for (int variante = 0; variante < 3; ++variante) {
        f.TextOut(pantalla, 0, 0, "c", variante);
        EXPECT_EQ(pantalla.ColorAt(3, 3), MakeColor(12, uint8_t(100 + variante), 7)) << variante;
    }
}

TEST(PowerFont, AnAlphabetLongerThanTheCellsIsNotTaken) {
    ImageItem hoja = Hoja(4, 1);
    PowerFont f;
    f.SetImage(&hoja);
    ASSERT_TRUE(f.SetAlphabet("abcd"));
    EXPECT_FALSE(f.SetAlphabet("abcde"));
    EXPECT_EQ(f.Alphabet(), "abcd");
    EXPECT_FALSE(f.SetWidthText("00000"));
    EXPECT_TRUE(f.WidthText().empty());
    PowerFont sinHoja;
    EXPECT_FALSE(sinHoja.SetAlphabet("a"));
    Surface pantalla(8, 8, 32);
    EXPECT_EQ(sinHoja.TextOut(pantalla, 3, 0, "a"), 3);
}

}  // namespace
