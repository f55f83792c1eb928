// The minimap from the ground grid, the cars' dots and the racing-line trail.
#include "race/sesion/minimapa.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/circuito/circuito_superficies.h"
#include "platform/draw/picture.h"
#include "tests/race/sesion_muestra.h"

namespace pruebas {
namespace {

namespace col = colores_minimapa;

// A circuit of 8 x 8 pixels per minimap pixel (b = 2 with a minimap of 1)
// whose 2 x 2 cells a test fills.
struct CircuitoPequenyo {
    TCircuito c;
    // Both sizes are in pixels and are narrowed to int16_t, so a test must stay within 32767.
    CircuitoPequenyo(int anchoPx, int altoPx, int tamanyo) {
        c.Ancho = static_cast<int16_t>(anchoPx);
        c.Alto = static_cast<int16_t>(altoPx);
        c.TamanyoMiniMapa = static_cast<int16_t>(tamanyo);
        // The whole grid is filled with 'h', whatever the picture's size, so a pixel no test
        // touches comes out transparent.
        c.Suelo.assign(static_cast<size_t>(ColumnasRejilla) * FilasRejilla, 'h');
    }
    void Poner(int x, int y, char k) { c.Suelo[Celda(x, y)] = static_cast<uint8_t>(k); }
};

// A cell is 4 pixels wide, so 4096 pixels make 1024 cells and 1024 / 256 = 4. A size of 0 gives
// the same answer as 256. With 800 pixels there are 200 cells, fewer than the pixels asked for,
// and the result is held at 1 rather than 0. The height follows the same b: 512 / 4 / 4 = 32.
TEST(Minimapa, CellsPerPixelAndSize) {
    EXPECT_EQ(CeldasPorPixelMinimapa(4096, 256), 4);
    EXPECT_EQ(CeldasPorPixelMinimapa(4096, 0), 4);
    EXPECT_EQ(CeldasPorPixelMinimapa(800, 256), 1);
    CircuitoPequenyo p(4096, 512, 256);
    const plat::Surface m = CrearMinimapa(p.c);
    EXPECT_EQ(m.Width(), 256);
    EXPECT_EQ(m.Height(), 32);
}

// Track needs more than two of the four cells, while one special cell is enough to override it.
// The rows pin the precedence: m beats three track cells, q and 5 each beat m, and the last row
// ends as the DRS zone although it also holds m and 5.
TEST(Minimapa, EachPixelTakesTheStrongestCodeOfItsCells) {
    // b = 2: pixel (1, 1) covers cells (2..3, 2..3).
    struct Caso {
        const char* celdas;  // the four cells of pixel (1, 1)
        plat::Color color;
    } casos[] = {
        {"hhhh", col::Transparente}, {"44hh", col::Transparente}, {"444h", col::Pista},
        {"AXzh", col::Pista},        {"eeEh", col::Boxes},        {"444m", col::Meta},
        {"44mq", col::Parcial},      {"4m5h", col::DeteccionDRS}, {"m56t", col::ZonaDRS},
    };
    for (const Caso& k : casos) {
        CircuitoPequenyo p(32, 32, 4);  // 8 cells wide, b = 2, 4 x 4 pixels
        // i runs over the block row by row: i = 3 lands on cell (3, 3).
        for (int i = 0; i < 4; ++i) p.Poner(2 + i % 2, 2 + i / 2, k.celdas[i]);
        const plat::Surface m = CrearMinimapa(p.c);
        ASSERT_EQ(m.Width(), 4);
        EXPECT_EQ(m.ColorAt(1, 1), k.color) << k.celdas;
    }
}

TEST(Minimapa, TheFirstRowAndColumnKeepOnlyTheTrackRuleAndTheCornerIsTheKey) {
    CircuitoPequenyo p(32, 32, 4);
    for (int i = 0; i < 4; ++i) {
        p.Poner(i % 2, 2 + i / 2, 'm');   // pixel (0, 1): finish line only
        p.Poner(2 + i % 2, i / 2, '4');   // pixel (1, 0): track
        // Rows 6 and 7 form pixel row 3, the bottom one of the 4 x 4 minimap.
        p.Poner(i % 2, 6 + i / 2, '4');   // pixel (0, 3): track, but the key
    }
    const plat::Surface m = CrearMinimapa(p.c);
    EXPECT_EQ(m.ColorAt(0, 1), col::Transparente);
    EXPECT_EQ(m.ColorAt(1, 0), col::Pista);
    // Four track cells would paint this corner, but it has to stay in the key colour for the
    // transparent pixels to match it.
    EXPECT_EQ(m.ColorAt(0, 3), col::Transparente);
}

TEST(Minimapa, TheSampleCircuitShowsItsTrackPitsAndFinish) {
    const TCircuito& c = CircuitoMuestra();
    const plat::Surface m = CrearMinimapa(c);
    int pista = 0, meta = 0;
    for (int y = 0; y < m.Height(); ++y)
        for (int x = 0; x < m.Width(); ++x) {
            pista += m.ColorAt(x, y) == col::Pista;
            meta += m.ColorAt(x, y) == col::Meta;
        }
    EXPECT_GT(pista, 100);
    EXPECT_GT(meta, 0);
    // The scale turns circuit pixels into minimap pixels, so the full circuit width must land
    // exactly on the picture's width.
    EXPECT_NEAR(EscalaMinimapa(c, m) * c.Ancho, m.Width(), 1e-9);
    if (const char* dir = std::getenv("BRAKKON_CAPTURAS")) SaveBmp(m, std::string(dir) + "/minimapa_muestra.bmp");
}

TEST(Minimapa, DotsAreCentredOnTheScaledPosition) {
    int x = 0, y = 0;
    // The circuit position is scaled, moved by the minimap's place on screen, then pulled back by
    // half the 6-pixel dot.
    PosicionPuntoMinimapa(1000, 400, 0.25, 700, 500, 6, 6, x, y);
    EXPECT_EQ(x, 250 + 700 - 3);
    EXPECT_EQ(y, 100 + 500 - 3);
}

TEST(Trazada, TheNearestPointIsFoundEitherWayAndAllRoundAShortLine) {
    // Points on a line at x = 0, 10, 20 ...; the car at x.
    const int n = 100;
    // The inner lambda takes x by value because it outlives the call that made it.
    auto en = [](double x) { return [x](int i) { return std::fabs(i * 10.0 - x); }; };
    EXPECT_EQ(BuscarPuntoTrazada(10, n, en(120)), 12) << "two points beyond: two steps forward";
    // The car at 73 is 3 from point 7 and 7 from point 8, so the search from 10 settles three
    // steps back.
    EXPECT_EQ(BuscarPuntoTrazada(10, n, en(73)), 7);
    EXPECT_EQ(BuscarPuntoTrazada(150, n, en(30)), 3) << "beyond the line: from 0";
    // Going back from 5 through 0 to 99 takes 6 steps.
    EXPECT_EQ(BuscarPuntoTrazada(5, n, en(990)), 99) << "backwards through the wrap";
    // A long line is searched at most 300 points each way.
    EXPECT_EQ(BuscarPuntoTrazada(0, 1000, en(5000)), 300);
    // An empty line gives index 0, which is then no valid point.
    EXPECT_EQ(BuscarPuntoTrazada(0, 0, en(0)), 0);
}

// The alphas fit steps of 12: (9 + 1) x 12 = 120 going in, 120 - 9 x 12 = 12 at mark 30 going out.
// The colour index is 128 at equal speeds, moves by 2 for a difference of 48, and is clamped to
// 0..255.
TEST(Trazada, MarksFadeInAndOutAndAreTintedBySpeed) {
    EXPECT_EQ(AlphaMarcaTrazada(0), 12);
    for (int i = 9; i <= 21; ++i) EXPECT_EQ(AlphaMarcaTrazada(i), 120) << i;
    EXPECT_EQ(AlphaMarcaTrazada(22), 108);
    EXPECT_EQ(AlphaMarcaTrazada(30), 12);
    EXPECT_EQ(IndiceColorTrazada(200, 200), 128);
    EXPECT_EQ(IndiceColorTrazada(248, 200), 130);
    EXPECT_EQ(IndiceColorTrazada(0, 10000), 0);
    EXPECT_EQ(IndiceColorTrazada(10000, 0), 255);
}

}  // namespace
}  // namespace pruebas
