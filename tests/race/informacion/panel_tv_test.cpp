// The TV boards: where each kind sits, what the fillers write and how the
// board and the radio banner end.
#include "race/informacion/panel_tv.h"

#include <gtest/gtest.h>

#include "engine/coche/coche.h"
#include "race/informacion/textos_diferencia.h"
#include "tests/race/informacion/lienzo_prueba.h"

namespace {

using pruebas::Lienzo;

// Exercises the television boards through PanelTVCarrera: fillers set its kind, remaining time and
// text lines, DibujarPanelTV draws it and hands back the rectangle it used, and AvanzarPanelTV
// runs its time down and clears it. The radio banner keeps its text and clock in EstadoPaneles
// instead, so it can run beside a board, and its clock moves inside the drawing call. The drawing
// tests register pictures on a Lienzo and ask which frame covers a given pixel. The filler tests
// need no surface and compare the stored lines.
TEST(PanelTV, TheRectangleOfEachKindOnTwoSurfaces) {
    // Rectangles are left, top, right, bottom. Boards are not scaled: between the two surfaces x
    // moves by (1920 - 1024) / 2 = 448 and y by 1080 - 768 = 312, so 237, 693 becomes 685, 1005. A
    // kind without a board gives four zeros.
    struct Caso {
        int tipo;
        std::array<int32_t, 4> r1024, r1920;
    } casos[] = {
        {1, {237, 693, 466, 721}, {685, 1005, 914, 1033}},
        {2, {237, 693, 466, 721}, {685, 1005, 914, 1033}},
        {3, {237, 693, 412, 731}, {685, 1005, 860, 1043}},
        {4, {237, 693, 399, 750}, {685, 1005, 847, 1062}},
        {5, {237, 693, 399, 750}, {685, 1005, 847, 1062}},
        {6, {237, 693, 399, 750}, {685, 1005, 847, 1062}},
        {7, {237, 674, 562, 731}, {685, 986, 1010, 1043}},
        {8, {237, 674, 487, 731}, {685, 986, 935, 1043}},
        {11, {312, 712, 676, 731}, {760, 1024, 1124, 1043}},
        {12, {237, 663, 712, 727}, {685, 975, 1160, 1039}},
        {13, {162, 668, 212, 725}, {610, 980, 660, 1037}},
        {14, {237, 663, 437, 727}, {685, 975, 885, 1039}},
        {9, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {10, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {0, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.tipo);
        EXPECT_EQ(RectanguloPanelTV(k.tipo, 1024, 768), k.r1024);
        EXPECT_EQ(RectanguloPanelTV(k.tipo, 1920, 1080), k.r1920);
    }
    // A pit-stop board with a second car reaches the full width.
    EXPECT_EQ(RectanguloPanelTV(8, 1024, 768, 10)[2], 237 + 550);
    EXPECT_EQ(RectanguloRadio(1024, 768), (std::array<int32_t, 4>{662, 493, 814, 531}));
}

TEST(PanelTV, TheLapBoardsGapPicksItsFrame) {
    struct Caso {
        const char* hueco;
        int celda;
    } casos[] = {{"+ 0.412", 3}, {"- 0.412", 2}, {"", 0}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.hueco);
        Lienzo l;
        // The size matches the board's rectangle, 399 - 237 = 162 by 750 - 693 = 57, and the four
        // frames leave room for the highest one expected, 3.
        l.Imagen("OSD022", 162, 57, 4);
        PanelTVCarrera tv;
        tv.Tipo = PanelVuelta;
        tv.Tiempo = 5000;
        tv.Lineas = {"Ranvel", "1:31.447", "201.5 Km/h", "Finish Line", k.hueco, "3"};
        EstadoPaneles e;
        std::array<int32_t, 4> rect{};
        DibujarPanelTV(l.s, l.r, tv, e, rect, 15, 4);
        EXPECT_EQ(rect, RectanguloPanelTV(6, 1024, 768));
        // One pixel inside the corner is enough to tell the frame. The sign of the gap text
        // decides it: plus gives 3, minus gives 2 and an empty gap gives 0.
        EXPECT_EQ(l.Celda("OSD022", rect[0] + 1, rect[1] + 1), k.celda);
    }
}

TEST(PanelTV, TheDriverBoardsPositionBox) {
    for (const auto& [pos, celda] : {std::pair{"1", 0}, std::pair{"12", 1}}) {
        Lienzo l;
        l.Imagen("OSD017", 30, 30, 2);
        PanelTVCarrera tv;
        tv.Tipo = PanelPiloto;
        tv.Tiempo = 3000;
        tv.Lineas = {"Ranvel", "ZVK Team", pos, "", "", ""};
        EstadoPaneles e;
        std::array<int32_t, 4> rect{};
        DibujarPanelTV(l.s, l.r, tv, e, rect, 15, 2);
        // The position box starts 158 pixels right of the board's left edge; the extra pixel steps
        // inside it.
        EXPECT_EQ(l.Celda("OSD017", rect[0] + 158 + 1, rect[1] + 1), celda) << pos;
    }
}

TEST(PanelTV, MissingPicturesAndJunkLinesDrawWhatTheyCan) {
    Lienzo l;
    l.Imagen("OSD012", 700, 57, 1);
    EstadoPaneles e;
    std::array<int32_t, 4> rect{};
    // Kinds 0, 9 and 10 have empty rectangles, and the rest find their pictures missing. One
    // canvas serves the whole loop, so what an early kind draws must survive the later ones.
    for (int tipo = 0; tipo <= 14; ++tipo) {
        PanelTVCarrera tv;
        tv.Tipo = static_cast<uint8_t>(tipo);
        tv.Tiempo = 1000;
        tv.Lineas = {"x", "y", "no number", "-", "+", "abc", "7", "zz", "1", "", "q", "w", "999999", "-5"};
        tv.Lineas2 = {"not a flag"};
        DibujarPanelTV(l.s, l.r, tv, e, rect, 15, 1);
    }
    // The Race Control picture still drew.
    EXPECT_EQ(l.Celda("OSD012", 163, 669), 0);
}

TEST(PanelTV, TheBoardTimerAndTheGhostBoard) {
    PanelTVCarrera tv;
    EstadoPaneles e;
    tv.Tipo = PanelVuelta;
    tv.Tiempo = 40;
    tv.Lineas = {"a"};
    // 40 - 30 leaves 10 ms, so the board stays. The next call brings it to exactly 0, which
    // already ends it and empties its lines.
    AvanzarPanelTV(tv, e, 30);
    EXPECT_EQ(tv.Tipo, PanelVuelta);
    AvanzarPanelTV(tv, e, 10);
    EXPECT_EQ(tv.Tipo, PanelNinguno);
    EXPECT_TRUE(tv.Lineas.empty());
    // The ghost board has no time: it lasts while the camera is on a ghost.
    tv.Tipo = PanelTelemetriaFantasma;
    e.SiguiendoFantasma = true;
    // Ten seconds of advancing with no time left on the board must not end it; the flag in
    // EstadoPaneles holds it up.
    for (int i = 0; i < 100; ++i) AvanzarPanelTV(tv, e, 100);
    EXPECT_EQ(tv.Tipo, PanelTelemetriaFantasma);
    e.SiguiendoFantasma = false;
    AvanzarPanelTV(tv, e, 15);
    EXPECT_EQ(tv.Tipo, PanelNinguno);
}

TEST(PanelTV, TheRadioBannerLastsThreeSecondsWhateverTheBoard) {
    plat::SpriteEngine motor;
    TCoche* c = new TCoche(motor, EntornoCoche{}, 1, 0, "RANVEL", "", "", false, true, 0, 0);
    Lienzo l;
    l.Imagen("OSD016", 152, 38, 1);
    EstadoPaneles e;
    MostrarRadio(e, *c);
    EXPECT_EQ(e.AvisoRadio, "Ranvel");
    PanelTVCarrera tv;
    tv.Tipo = PanelVuelta;
    tv.Tiempo = 100000;
    std::array<int32_t, 4> rect{};
    int t = 0;
    // Runs 199 draws of 15 ms, 2985 ms in all, leaving the banner one draw short of its end.
    for (; t < 2985; t += 15) DibujarPanelTV(l.s, l.r, tv, e, rect, 15, 4);
    EXPECT_EQ(e.AvisoRadio, "Ranvel");
    EXPECT_EQ(l.Celda("OSD016", 663, 494), 0);
    DibujarPanelTV(l.s, l.r, tv, e, rect, 15, 4);
    EXPECT_EQ(e.AvisoRadio, "");
    // Once the banner has ended its clock reads 3000, not 0.
    EXPECT_EQ(e.TiempoRadio, 3000);
}

// A grid of n cars numbered from 1 and named PILOTO1, PILOTO2 and so on, with a race session over
// it. The session keeps a pointer to this object's own list, so a copy would still look at the
// first one's cars. The sprite engine comes first because the cars are built on it.
struct Parrilla {
    plat::SpriteEngine motor;
    std::vector<TCoche*> lista;
    SesionTextos s;
    explicit Parrilla(int n) {
        for (int i = 1; i <= n; ++i)
            lista.push_back(new TCoche(motor, EntornoCoche{}, static_cast<int16_t>(i), 0, "PILOTO" + std::to_string(i),
                                       "", "", false, true, 0, 0));
        s.TipoSesion = 4;
        s.InicioCarrera = 1;
        s.Coches = &lista;
    }
};

TEST(PanelTV, TheComparisonNeedsACarAhead) {
    Parrilla p(3);
    p.lista[1]->Local = true;
    p.lista[1]->Bot = false;
    PanelTVCarrera tv;
    // The argument is an index into the list: 0 has nobody ahead, 3 is one past the last car and
    // -1 lies before the first. All three must leave the board untouched.
    for (int i : {0, 3, -1}) {
        MostrarComparacion(tv, p.s, i);
        EXPECT_EQ(tv.Tipo, PanelNinguno) << i;
    }
    // Index 2 is PILOTO3, so the car ahead is PILOTO2 at index 1, the one made local and human
    // above.
    MostrarComparacion(tv, p.s, 2);
    EXPECT_EQ(tv.Tipo, PanelComparacion);
    EXPECT_EQ(tv.Tiempo, 4000);
    ASSERT_EQ(tv.Lineas.size(), 5u);
    // The local human driver's position reads negative.
    EXPECT_EQ(tv.Lineas[0], "-2");
    EXPECT_EQ(tv.Lineas[1], "Piloto2");
    EXPECT_EQ(tv.Lineas[3], "3");
    EXPECT_EQ(tv.Lineas[4], "Piloto3");
}

TEST(PanelTV, RaceControlTexts) {
    Parrilla p(1);
    p.lista[0]->Escuderia = "Zvk";
    // Stands in for the language table. Returning the key with a t in front makes each expected
    // line show which key was asked for, in capitals. Only m189 has a slash, which splits it over
    // the two lines; the driver then follows the second part.
    auto texto = [](const std::string& k) { return k == "m189" ? "warning/slow down in the pits" : "t" + k; };
    struct Caso {
        int codigo;
        const char *uno, *dos;
    } casos[] = {
        {1, "TM190 PILOTO1 (ZVK)", "TM191"}, {6, "TM190 PILOTO1 (ZVK)", "TM196"},
        {7, "TM197 PILOTO1 (ZVK)", "TM198"}, {9, "TM197 PILOTO1 (ZVK)", "TM200"},
        {10, "WARNING", "SLOW DOWN IN THE PITS PILOTO1 (ZVK)"},
        {11, "WARNING", "SLOW DOWN IN THE PITS PILOTO1 (ZVK)"},
        {12, "TM273 PILOTO1 (ZVK)", "TM273B"}, {13, "TM348", ""},
    };
    for (const Caso& k : casos) {
        PanelTVCarrera tv;
        // Leftover flag data from an earlier board, there to prove that the filler clears it.
        tv.Lineas2 = {"3"};
        ASSERT_TRUE(MostrarControlCarrera(tv, k.codigo, p.lista[0], texto));
        EXPECT_EQ(tv.Tipo, PanelControlCarrera);
        EXPECT_EQ(tv.Tiempo, 12000);
        EXPECT_TRUE(tv.Lineas2.empty());
        EXPECT_EQ(tv.Lineas, (std::vector<std::string>{"Race Control", k.uno, k.dos})) << k.codigo;
    }
    PanelTVCarrera tv;
    // An unknown code still puts up the board, with the heading alone.
    MostrarControlCarrera(tv, 99, p.lista[0], texto);
    EXPECT_EQ(tv.Lineas, std::vector<std::string>{"Race Control"});
    // No such car: the board stays.
    tv = {};
    EXPECT_FALSE(MostrarControlCarrera(tv, 1, nullptr, texto));
    EXPECT_EQ(tv.Tipo, PanelNinguno);
}

TEST(PanelTV, TheDriverBoardBySession) {
    Parrilla p(2);
    TCoche& c = *p.lista[1];
    c.Escuderia = "Zvk";
    c.Neumaticos = "M";
    c.SetUpRuedas = 2;
    // Times are fractions of a day. 91.5 s reads 1:31.500, and against the session's 91.0 s the
    // gap is +0.500. Only the practice time is set, so session type 3 leaves both texts empty.
    c.MejorVueltaPractica = 91.5 / 86400;
    struct Caso {
        int tipo;
        std::vector<std::string> lineas;
    } casos[] = {
        {2, {"Piloto2", "Zvk", "1", "1:31.500", "+0.500", "3", "M"}},
        {3, {"Piloto2", "Zvk", "", "", "", "", "M"}},
        {4, {"Piloto2", "Zvk", "1", "", "", "", "M"}},
        {0, {"Piloto2", "Zvk", "M"}},
    };
    // Without a session of its own the car reads first.
    for (const Caso& k : casos) {
        PanelTVCarrera tv;
        DatosPiloto d;
        d.TipoSesion = k.tipo;
        d.VueltaRapidaSesion = 91.0 / 86400;
        d.IndiceBandera = 7;
        MostrarPanelPiloto(tv, c, d);
        EXPECT_EQ(tv.Tipo, PanelPiloto);
        EXPECT_EQ(tv.Tiempo, 3000);
        EXPECT_EQ(tv.Lineas2, std::vector<std::string>{"7"});
        EXPECT_EQ(tv.Lineas, k.lineas) << k.tipo;
    }
}

}  // namespace
