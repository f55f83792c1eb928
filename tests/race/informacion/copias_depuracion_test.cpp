// The debug layer's copies of the lap board and the lap box: their boxes'
// colours by the gap's sign and the position.
#include "race/informacion/copias_depuracion.h"

#include <gtest/gtest.h>

#include "engine/coche/coche.h"
#include "engine/coche/marcas_carrera.h"
#include "race/informacion/panel_tv.h"
#include "race/informacion/torres.h"

namespace {

// No box colour expected below equals this one, so a pixel still holding it shows that nothing was
// painted there.
const plat::Color kFondo = plat::MakeColor(1, 2, 3);

// Probes are single pixels offset from the board's corner at (265, 650). A gap starting with a
// minus gives green and with a plus orange, position 1 gives red and 12 grey, and an empty text
// leaves the background.
TEST(CopiasDepuracion, TheLapBoardsBoxesByGapAndPosition) {
    struct Caso {
        const char *hueco, *pos;
        plat::Color colorHueco, colorPos;
    } casos[] = {
        {"- 0.214", "1", plat::MakeColor(0, 149, 0), plat::MakeColor(255, 0, 0)},
        {"+ 0.214", "12", plat::MakeColor(255, 150, 0), plat::MakeColor(85, 85, 102)},
        {"", "", kFondo, kFondo},
    };
    // A new surface per case, or boxes painted by an earlier case would still be there when the
    // empty texts are checked.
    for (const Caso& k : casos) {
        plat::Surface s(1024, 768, 32);
        s.Fill(kFondo);
        PanelTVCarrera tv;
        tv.Tipo = PanelVuelta;
        tv.Lineas = {"Lucero", " 1:31.447 ", "203.4 Km/h", "Finish Line", k.hueco, k.pos};
        DibujarCopiaPanelVuelta(s, tv, true, 1, 1);
        EXPECT_EQ(s.ColorAt(265 + 1, 650 + 1), plat::MakeColor(255, 255, 255)) << "name box";
        EXPECT_EQ(s.ColorAt(265 + 161, 650 + 1), plat::MakeColor(85, 85, 102)) << "line box";
        EXPECT_EQ(s.ColorAt(265 + 161, 650 + 23), k.colorHueco) << k.hueco;
        EXPECT_EQ(s.ColorAt(265 + 311, 650 + 1), k.colorPos) << k.pos;
    }
    // Scaled to the surface.
    plat::Surface s(1920, 1080, 32);
    s.Fill(kFondo);
    PanelTVCarrera tv;
    tv.Tipo = PanelVuelta;
    // Each axis scales on its own: 265 * 1920 / 1024 = 496.9 and 650 * 1080 / 768 = 914.1, hence
    // the corner at (497, 914).
    DibujarCopiaPanelVuelta(s, tv, true, 1920 / 1024.0, 1080 / 768.0);
    EXPECT_EQ(s.ColorAt(497 + 1, 914 + 1), plat::MakeColor(255, 255, 255));
}

TEST(CopiasDepuracion, AHiddenAreaOnlyEmptiesThePitStopBoard) {
    plat::Surface s(1024, 768, 32);
    s.Fill(kFondo);
    PanelTVCarrera tv;
    tv.Tipo = PanelBoxes;
    tv.Lineas = {"a", "b", "c", "d", "1"};
    DibujarCopiaPanelVuelta(s, tv, false, 1, 1);
    EXPECT_TRUE(tv.Lineas.empty());
    tv.Tipo = PanelVuelta;
    tv.Lineas = {"a"};
    DibujarCopiaPanelVuelta(s, tv, false, 1, 1);
    EXPECT_EQ(tv.Lineas.size(), 1u);
    // Both hidden calls drew on this same surface, so one pixel of the name box answers for the
    // two.
    EXPECT_EQ(s.ColorAt(266, 651), kFondo);
}

TEST(CopiasDepuracion, TheLapBoxOnlyInTheRace) {
    plat::SpriteEngine motor;
    TCoche* c = new TCoche(motor, EntornoCoche{}, 1, 0, "YO", "", "", true, false, 0, 0);
    for (int tipo : {2, 4, 5}) {
        plat::Surface s(1024, 768, 32);
        s.Fill(kFondo);
        SesionPaneles p;
        p.TipoSesion = tipo;
        p.Camara = c;
        p.TextoTiempoParcial = "1:31.447";
        p.TextoDiferenciaParcial = "- 0.214";
        DibujarCopiaCajaVuelta(s, p);
        // Comparing two bools checks both outcomes: types 4 and 5 must show the box colour, type 2
        // must not.
        EXPECT_EQ(s.ColorAt(1024 - 79, 41) == plat::MakeColor(0, 0, 0), tipo != 2) << tipo;
        EXPECT_EQ(s.ColorAt(1024 - 79, 62) == plat::MakeColor(0, 149, 0), tipo != 2) << tipo;
    }
}

}  // namespace
