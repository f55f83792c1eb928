// The race-screen layout: board positions scaled from 1024 x 768 with
// rounding half to even, dashboard offsets unscaled from the scaled origin,
// rectangles kept as edges, and the second dashboard over the first.
#include <gtest/gtest.h>

#include "engine/comun/colores.h"
#include "shell/diseno_osd.h"
#include "tests/support/support.h"

namespace {

// The order of the members matters: ini is built from a file inside dir, so dir must exist first,
// and it is also destroyed last. The comma expression writes the file before its path is handed to
// the IniFile.
struct Skin {
    testsupport::TempDir dir;
    plat::IniFile ini;
    explicit Skin(const std::string& texto) : ini((dir.write("s.ini", texto), dir.path() / "s.ini")) {}
};

SuperficieOSD Superficie(int w, int h, bool rpm2 = false, int mapaW = 0, int mapaH = 0) {
    return SuperficieOSD{w, h, w / 1024.0, h / 768.0, mapaW, mapaH, rpm2};
}

TEST(DisenoOSD, PositionsOfASkinWithoutLayoutOnSeveralScreens) {
    const Skin s("[Datos]\r\nVersion=2\r\n");
    struct Caso {
        int w, h;
        // On 1920 x 1080, RevX is 10 x 1.875 = 18.75, so 19, and RevY is 480 x 1.40625 = 675. The
        // first LED is then 177 and 178 further on without scaling, at 196 and 853. That same
        // distance holds on every row, even at twice the size.
        PuntoOSD rev, ledV1, logo, vueltas;
    } casos[] = {
        {1024, 768, {10, 480}, {187, 658}, {40, 690}, {485, 20}},
        {1366, 768, {13, 480}, {190, 658}, {53, 690}, {647, 20}},
        {2048, 1536, {20, 960}, {197, 1138}, {80, 1380}, {970, 40}},
        {1920, 1080, {19, 675}, {196, 853}, {75, 970}, {909, 28}},
    };
    for (const Caso& c : casos) {
        DisenoOSD d;
        LeerDisenoOSD(s.ini, Superficie(c.w, c.h), d);
        EXPECT_EQ(d.RevX, c.rev.X) << c.w;
        EXPECT_EQ(d.RevY, c.rev.Y) << c.w;
        EXPECT_EQ(d.LedV[0].X, c.ledV1.X) << c.w;
        EXPECT_EQ(d.LedV[0].Y, c.ledV1.Y) << c.w;
        EXPECT_EQ(d.LogoX, c.logo.X) << c.w;
        EXPECT_EQ(d.LogoY, c.logo.Y) << c.w;
        EXPECT_EQ(d.VueltasX, c.vueltas.X) << c.w;
        EXPECT_EQ(d.VueltasY, c.vueltas.Y) << c.w;
    }
}

TEST(DisenoOSD, HalvesRoundToTheEvenNeighbour) {
    // 1536 wide: x 1.5; 3 -> 4.5 -> 4, 5 -> 7.5 -> 8.
    const Skin s("[OSD]\r\nRevX=3\r\nPoleX=5\r\nLogoX=-3\r\n");
    DisenoOSD d;
    LeerDisenoOSD(s.ini, Superficie(1536, 768), d);
    // Here 4.5 tells the rules apart, since rounding halves up would give 5. For LogoX, -4.5 goes
    // to -4, where rounding away from zero would give -5.
    EXPECT_EQ(d.RevX, 4);
    EXPECT_EQ(d.PoleX, 8);
    EXPECT_EQ(d.LogoX, -4);
}

TEST(DisenoOSD, FixedAnchorsFollowTheSurface) {
    const Skin s("[rpm]\r\nKers_X=100\r\nKersBarra_X=130\r\nKers_Y=50\r\nKersBarra_Y=58\r\n");
    DisenoOSD d;
    LeerDisenoOSD(s.ini, Superficie(1920, 1080, false, 200, 150), d);
    // The map sits against the right edge, 1920 - 200 = 1720, and 30 pixels above the bottom. The
    // weather and the compact lamp are likewise measured from the right, 56 and 140 pixels in.
    EXPECT_EQ(d.Mapa.X, 1720);
    EXPECT_EQ(d.Mapa.Y, 1080 - 150 - 30);
    EXPECT_EQ(d.Meteo.X, 1864);
    EXPECT_EQ(d.Meteo.Y, 3);
    EXPECT_EQ(d.KersCompacto.X, 1780);
    // The bar keeps its place beside the lamp.
    EXPECT_EQ(d.KersBarraCompacta.X, 1780 + 30);
    EXPECT_EQ(d.KersBarraCompacta.Y, 2 + 8);
}

TEST(DisenoOSD, RectanglesAreKeptAsEdgesAndBarsAsLengths) {
    const Skin s("[OSD]\r\nRevX=100\r\nRevY=200\r\n[rpm]\r\nTraccion_X=10\r\nTraccion_W=17\r\nDRS_Y=5\r\nDRS_H=20\r\n"
                 "Acelerador_X=3\r\nAcelerador_W=74\r\n");
    DisenoOSD d;
    LeerDisenoOSD(s.ini, Superficie(1024, 768), d);
    // After loading, a rectangle's W and H hold its right and bottom edges: 100 + 10 = 110 on the
    // left and 110 + 17 = 127 on the right. The throttle bar keeps its 74 as a length, so drawing
    // code must not treat the two alike.
    EXPECT_EQ(d.Traccion_X, 110);
    EXPECT_EQ(d.Traccion_W, 127);
    EXPECT_EQ(d.DRS_Y, 205);
    EXPECT_EQ(d.DRS_H, 225);
    EXPECT_EQ(d.Acelerador_X, 103);
    EXPECT_EQ(d.Acelerador_W, 74);
}

TEST(DisenoOSD, OneDrsColourKeyColoursBothStates) {
    DisenoOSD d;
    LeerDisenoOSD(Skin("").ini, Superficie(1024, 768), d);
    EXPECT_EQ(d.DRS_ColorAbierto, TextoAColor("00FF00"));
    EXPECT_EQ(d.DRS_ColorDisponible, TextoAColor("FF8800"));
    // The skin writes colours as red, green, blue, so TextoAColor has to swap the ends: 0000FF
    // becomes 0xFF0000. Without this key each state has its own default.
    LeerDisenoOSD(Skin("[rpm]\r\nDRS_Color=0000FF\r\n").ini, Superficie(1024, 768), d);
    EXPECT_EQ(d.DRS_ColorAbierto, 0xFF0000);  // blue, red in the low byte
    EXPECT_EQ(d.DRS_ColorDisponible, 0xFF0000);
}

TEST(DisenoOSD, TheBrakeLabelTakesTheThrottleFontAndTheGearHasNoPrefix) {
    DisenoOSD d;
    LeerDisenoOSD(Skin("[rpm]\r\nAcelerador_Font=DejaVu Sans\r\nAcelerador_TamFont=9\r\n").ini, Superficie(1024, 768), d);
    // The skin gives no font for the brake, so the throttle's values are what both labels end up
    // with.
    EXPECT_EQ(d.Freno_Font, "DejaVu Sans");
    EXPECT_EQ(d.Freno_TamFont, 9);
    EXPECT_EQ(d.Marcha_Texto, "");
    EXPECT_EQ(d.Velocidad_Font, "Tw Cen MT");
    EXPECT_TRUE(d.Aguja_Corona);
    EXPECT_EQ(d.AgujaG_SR, -79);
}

TEST(DisenoOSD, TheSecondDashboardReadsOnlyItsOwnKeys) {
    const Skin primero("[rpm]\r\nLitros_Font=Uno\r\nTraccion_X=20\r\nKers_X=1\r\n[rpm2]\r\nKers_X=2\r\n");
    DisenoOSD d;
    LeerDisenoOSD(primero.ini, Superficie(1024, 768), d);
    // The same d goes through three loads, and their order is the point of the test. Kers_X is the
    // origin 10 plus the key, so 11 from [rpm] and 12 from [rpm2].
    EXPECT_EQ(d.Kers_X, 11);
    LeerDisenoOSD(primero.ini, Superficie(1024, 768, true), d);
    // What the second dashboard lists is replaced, the rest is kept.
    EXPECT_EQ(d.Kers_X, 12);
    // The [rpm2] section here holds nothing but Kers_X, so this 200 and the 45 below are the
    // second dashboard's own defaults.
    EXPECT_EQ(d.AlphaRevoluciones, 200);
    EXPECT_EQ(d.Aguja_Inicio, 45);
    EXPECT_EQ(d.Litros_Font, "Uno");
    EXPECT_EQ(d.Traccion_X, 30);
    // Back to the first: every first-dashboard key is read again.
    LeerDisenoOSD(Skin("").ini, Superficie(1024, 768), d);
    EXPECT_EQ(d.Litros_Font, "Tw Cen MT");
    EXPECT_EQ(d.Aguja_Inicio, 0);
    // With no key the offset falls back to 135 from the origin 10; neither the 1 nor the 2 read
    // earlier survives.
    EXPECT_EQ(d.Kers_X, 145);
}

}  // namespace
