/*
 * Draws forecasts on a 300 by 100 picture and reads pixels back to check the bars' height, colour,
 * width and number. Bar i is sampled at column 4 * i + 41. Its ramp entry is twice its value, so
 * 127 takes 254.
 */
#include "menus/grafico_meteo.h"

#include <gtest/gtest.h>

#include "engine/comun/codigo_numeros.h"

namespace {

struct Grafico : ::testing::Test {
    plat::TPicture imagen;
    RampaMeteo rampa{};
    void SetUp() override {
        imagen.SetSize(300, 100);
        // Entries run from 0x200000 to 0x2000FF: all different, and none equal to clBlack or
        // clWhite.
        for (int i = 0; i < 256; ++i) rampa[i] = 0x200000 + i;
    }
    void Dibujar(std::initializer_list<int> valores, int minuto) {
        std::string prevision;
        for (int v : valores) prevision += CodificarByte(static_cast<int16_t>(v));
        plat::TCanvas canvas(imagen);
        DibujarPrevision(canvas, prevision, minuto, rampa);
    }
    // The highest painted row of bar i; -1 when the column is black.
    int Cima(int i) const {
        for (int y = 0; y <= 91; ++y)
            if (imagen.Pixel(4 * i + 41, y) != plat::clBlack) return y;
        return -1;
    }
};

TEST_F(Grafico, BarsFromTheRampWithTheMinuteInForceWhite) {
    Dibujar({0, 3, 5, 127, 64}, 4);
    EXPECT_EQ(Cima(0), 87);  // below 5 drawn as 5
    EXPECT_EQ(Cima(1), 87);
    EXPECT_EQ(Cima(2), 87);
    EXPECT_EQ(Cima(3), 0);   // 127 reaches the top
    EXPECT_EQ(imagen.Pixel(4 * 3 + 41, 50), rampa[254]);
    EXPECT_EQ(imagen.Pixel(4 * 0 + 41, 90), rampa[10]);
    EXPECT_EQ(imagen.Pixel(4 * 4 + 41, 90), plat::clWhite);
    EXPECT_EQ(imagen.Pixel(4 * 0 + 43, 90), plat::clBlack);  // three pixels wide on a pitch of four
    EXPECT_EQ(Cima(5), -1);
}

TEST_F(Grafico, AtMost61Bars) {
    std::string larga(100, CodificarByte(50));
    plat::TCanvas canvas(imagen);
    DibujarPrevision(canvas, larga, -1, rampa);
    EXPECT_NE(Cima(60), -1);
    // Column 285 still lies inside the 300 wide picture, so it is black because of the cap, not
    // the edge.
    EXPECT_EQ(imagen.Pixel(4 * 61 + 41, 90), plat::clBlack);
}

}  // namespace
