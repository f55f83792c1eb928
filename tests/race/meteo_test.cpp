// The weather: the forecast's walk, the timeline's minute, the water on the
// track rising and drying, the wet filter of a pixel and the progressive
// redraw of the circuit picture.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/circuito/circuito_superficies.h"
#include "engine/comun/codigo_numeros.h"
#include "platform/core/datetime.h"
#include "race/meteo/agua_pista.h"
#include "race/meteo/dibujo_mojado.h"
#include "race/meteo/pixel_mojado.h"
#include "race/meteo/prevision_meteo.h"

namespace {

using namespace meteo;

// A forecast is a string with one character per value, so the length of the result is also the
// length of the string.
std::vector<int> Valores(const std::string& p) {
    std::vector<int> r;
    for (char c : p) r.push_back(DecodificarByte(c));
    return r;
}

// The ranges for getting wetter and for drying mirror each other, -5 to 14 against -14 to 5, and
// the random one is even on both sides. The test holds each step to its range; it does not require
// that the ends of the range are reached.
TEST(PrevisionMeteo, TheWalkStepsWithinTheRangeOfItsTendencyAndStaysInsideZeroTo127) {
    struct Caso {
        int inicio, amplitud, tendencia, pasoMin, pasoMax;
    } casos[] = {
        {50, 0, TendenciaAleatoria, 0, 0},  // no amplitude: 61 equal values
        {50, 0, TendenciaMojando, 0, 0},
        {60, 100, TendenciaMojando, -5, 14},
        {60, 100, TendenciaSecando, -14, 5},
        {60, 100, TendenciaAleatoria, -12, 12},
    };
    for (const Caso& c : casos) {
        for (uint32_t semilla : {1u, 7u, 2026u}) {
            // A fixed seed makes a failing walk repeat exactly.
            rtl::Generator azar(semilla);
            const auto v = Valores(GenerarPrevision(c.inicio, c.amplitud, c.tendencia, azar));
            // The start value and 60 steps after it.
            ASSERT_EQ(v.size(), 61u);
            EXPECT_EQ(v[0], c.inicio);
            for (size_t i = 1; i < v.size(); ++i) {
                const int paso = v[i] - v[i - 1];
                // A step that met a bound is cut there.
                if (v[i] == 0 || v[i] == 127) continue;
                EXPECT_GE(paso, c.pasoMin) << c.amplitud << "/" << c.tendencia << " at " << i;
                EXPECT_LE(paso, c.pasoMax) << c.amplitud << "/" << c.tendencia << " at " << i;
            }
        }
    }
    // These two walks start on a bound and tend outward, so they lean on the clamp from the first
    // step, which the loop above passes over.
    rtl::Generator azar(3);
    for (int v : Valores(GenerarPrevision(127, 100, TendenciaMojando, azar))) EXPECT_LE(v, 127);
    for (int v : Valores(GenerarPrevision(0, 100, TendenciaSecando, azar))) EXPECT_GE(v, 0);
}

// The expected share is 74 / 200 = 0.37. Over 20000 draws chance moves it by about 0.0034, so the
// margin of 0.02 is wide enough for another seed and still catches a changed share.
TEST(PrevisionMeteo, ARandomStartIsZeroAboutThirtySevenTimesInAHundred) {
    rtl::Generator azar(11);
    int ceros = 0;
    for (int i = 0; i < 20000; ++i) ceros += ValorInicialAleatorio(azar) == 0;
    EXPECT_NEAR(ceros / 20000.0, 74 / 200.0, 0.02);
}

TEST(PrevisionMeteo, IndexesPastTheLastValueContinueFromTheFirst) {
    std::string p;
    // Each value equals its own index, so the number read back tells which index was used. Index
    // 61 comes back as 0 and 62 as 1.
    for (int i = 0; i < 61; ++i) p += CodificarByte(static_cast<int16_t>(i));
    const int esperados[] = {58, 59, 60, 0, 1};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ValorPrevision(p, 58 + i), esperados[i]);
    // An empty forecast reads as 0 at any index, since there is no length to wrap by.
    EXPECT_EQ(ValorPrevision("", 3), 0);
}

// Timed sessions count back from their end: 20 minutes less the 7.5 left is 12.5, cut to 12, not
// rounded. The time trial is taken as 60 minutes, so 0.1 left gives 59. Races count from their
// start instead, where 0 means not started, and 61 minutes shows as 1 because the hour is dropped.
TEST(PrevisionMeteo, TheMinuteIsTheMinuteFieldOfTheTimeSinceThePeriodBegan) {
    const double min = 60.0 / rtl::SecsPerDay, ahora = 46000.5;
    struct Caso {
        const char* que;
        RelojMeteo r;
        int minuto;
    } casos[] = {
        {"practice of 20 min, 12.5 min in", {2, ahora, ahora + 7.5 * min, 0, 20, 10}, 12},
        {"qualifying of 10 min, just begun", {3, ahora, ahora + 10 * min, 0, 20, 10}, 0},
        {"time trial, an hour long, 59.9 min in", {1, ahora, ahora + 0.1 * min, 0, 20, 10}, 59},
        {"race not started", {4, ahora, ahora, 0, 20, 10}, 0},
        {"race 5 min in", {4, ahora, ahora, ahora - 5 * min, 20, 10}, 5},
        {"race 61 min in: the minute field restarts", {4, ahora, ahora, ahora - 61 * min, 20, 10}, 1},
        {"finished race", {5, ahora, ahora, ahora - 33 * min, 20, 10}, 33},
    };
    for (const Caso& c : casos) EXPECT_EQ(MinutoMeteo(c.r), c.minuto) << c.que;
}

// The values are those of the minute before, the current one and the next. The notices fire on
// crossing a threshold, not on being past it: 40 to 39 reports drying, 39 to 38 does not. The
// warning looks at the next minute and already comes at 64, one below the first value that counts
// as rain.
TEST(PrevisionMeteo, RainWarningsTyreCallsAndTheStartOfAPass) {
    struct Caso {
        int antes, ahora, siguiente;
        bool aviso, secandose, ruedasLluvia, empieza;
    } casos[] = {
        {60, 62, 64, true, false, false, false},   // dry now, rain next minute
        {60, 62, 63, false, false, false, false},
        {62, 62, 90, false, false, false, false},  // no change: nothing at all
        {64, 65, 70, false, false, false, true},   // rain starts above 64
        {65, 66, 70, false, false, true, false},   // above 65 from 65
        {41, 39, 30, false, true, false, false},   // below 40 from 40 or more
        {40, 39, 30, false, true, false, false},
        {39, 38, 30, false, false, false, false},
    };
    for (const Caso& c : casos) {
        const CambioMeteo m = CompararMeteo(c.antes, c.ahora, c.siguiente);
        EXPECT_EQ(m.AvisoLluvia, c.aviso) << c.antes << "->" << c.ahora;
        EXPECT_EQ(m.Secandose, c.secandose) << c.antes << "->" << c.ahora;
        EXPECT_EQ(m.RuedasLluvia, c.ruedasLluvia) << c.antes << "->" << c.ahora;
        EXPECT_EQ(m.EmpiezaLluvia, c.empieza) << c.antes << "->" << c.ahora;
    }
    // The rain level is what the value exceeds 64 by, so the top value 127 gives 63.
    EXPECT_EQ(NivelLluvia(64), 0);
    EXPECT_EQ(NivelLluvia(127), 63);
}

// The target is the mean of the three channels less 16 times the level, not below 0, and a channel
// moves toward it by no more than the level. For (50, 100, 200) at level 10 the mean is 116, the
// target 0, and each channel loses 10. In 16 bits white drops to (228, 232, 228), which packs as
// 28, 58 and 28.
TEST(PixelMojado, ChannelsMoveTowardADarkerGreyByAtMostTheLevel) {
    struct Caso {
        int bpp;
        uint32_t pixel;
        int nivel;
        uint32_t esperado;
    } casos[] = {
        // 16-bit white (248, 252, 248): target 0, each channel 20 down.
        {16, 0xFFFF, 20, 28 * 2048 + 58 * 32 + 28},
        // Level 0: the target is the grey mean and nothing moves.
        {16, 0xFFFF, 0, 0xFFFF},
        {32, 0x00FFFFFF, 0, 0x00FFFFFF},
        // (50, 100, 200) low byte first, level 10: target 116 - 160 < 0 -> 0.
        {32, 50 + 100 * 256 + 200 * 65536, 10, 40 + 90 * 256 + 190 * 65536},
        // Level 1 on a mid grey of 100: target 84, one step down each.
        {32, 100 + 100 * 256 + 100 * 65536, 1, 99 + 99 * 256 + 99 * 65536},
        // Channels under the target rise toward it: (0, 0, 255), level 2: target 85 - 32 = 53.
        {32, 255 * 65536, 2, 2 + 2 * 256 + 253 * 65536},
    };
    for (const Caso& c : casos) EXPECT_EQ(PixelMojadoCrudo(c.pixel, c.bpp, c.nivel), c.esperado) << std::hex << c.pixel;
}

TEST(PixelMojado, TheColourKeyAndPlacesOutsideArePassedOver) {
    plat::Surface seco(4, 4, 16), destino(4, 4, 16);
    seco.Fill(plat::MakeColor(255, 255, 255));
    destino.Fill(plat::MakeColor(0, 0, 0));
    // The key is compared with raw pixels, so it is read back from the surface in its own 16-bit
    // form and not built from the colour.
    const uint32_t blanco = seco.Pixel(1, 1);
    PixelMojado(destino, seco, 1, 1, blanco, 20);
    EXPECT_EQ(destino.Pixel(1, 1), 0u) << "a key pixel is never written";
    PixelMojado(destino, seco, 1, 1, std::nullopt, 20);
    EXPECT_EQ(destino.Pixel(1, 1), uint32_t(28 * 2048 + 58 * 32 + 28));
    // On a surface 4 wide, x 4 is the first column outside and -1 the last one before it. Both
    // calls have to return without touching memory.
    PixelMojado(destino, seco, 4, 0, std::nullopt, 20);
    PixelMojado(destino, seco, -1, 0, std::nullopt, 20);
    // The whole dry surface is white, so the result is the same whichever pixel the key is taken
    // from.
    EXPECT_EQ(ColorTransparenteSuperficie(seco), blanco);
}

// A circuit with three water cells.
struct PistaAgua {
    TCircuito circuito;
    PistaAgua() {
        // The grid must have its full size before water levels are used; the list below names the
        // three cells that hold water.
        circuito.Agua.assign(CeldasRejilla, 0);
        circuito.ListaAgua = {{2, 3, 0}, {5, 1, 0}, {0, 0, 0}};
    }
};

// The second argument of Evolucionar is a budget worth 32 visits per unit, so 15 allows 480 and
// one call finishes a pass over three cells. IniciarPasada has to come before each new pass, since
// a finished one leaves PasadaActiva false.
TEST(AguaPista, RainRaisesEachCellTenAVisitAndDryingLowersItOne) {
    PistaAgua p;
    AguaPista agua;
    agua.Tomar(p.circuito);
    agua.IniciarPasada();
    agua.Evolucionar(95, 15);
    EXPECT_FALSE(agua.PasadaActiva) << "480 visits cover three cells";
    EXPECT_EQ(agua.Nivel(2, 3), 10);
    EXPECT_EQ(agua.NivelAgua, 10) << "the level of the first cell after the pass";
    // Thirteen passes in all would add up to 130. Nine bring a cell to 90, the tenth is cut at 95,
    // and the rest change nothing.
    for (int i = 0; i < 12; ++i) {
        agua.IniciarPasada();
        agua.Evolucionar(95, 15);
    }
    EXPECT_EQ(agua.Nivel(5, 1), 95) << "never beyond the weather value";
    agua.IniciarPasada();
    agua.Evolucionar(30, 15);  // no rain: the target is 0
    EXPECT_EQ(agua.Nivel(0, 0), 94);
    EXPECT_EQ(agua.NivelAgua, 94);
    // Fijar sets all the cells at once, with no pass and no steps of ten.
    agua.Fijar(70);
    EXPECT_EQ(agua.Nivel(2, 3), 70);
    EXPECT_EQ(agua.NivelAgua, 70);
    // A value of 64 is not rain yet, so the cells go to 0 and not to 64.
    agua.Fijar(64);
    EXPECT_EQ(agua.Nivel(2, 3), 0);
}

TEST(AguaPista, ASmallBudgetCarriesThePassOverFrames) {
    PistaAgua p;
    // The list grows from 3 to 100 entries by repeating one cell. That is enough here, as the test
    // follows the position in the list and not the levels.
    p.circuito.ListaAgua.resize(100, TMapaAgua{7, 7, 0});
    AguaPista agua;
    agua.Tomar(p.circuito);
    agua.IniciarPasada();
    agua.Evolucionar(100, 1);  // 32 visits
    EXPECT_TRUE(agua.PasadaActiva);
    EXPECT_EQ(agua.CeldaPasada, 32);
    // Three more calls make 128 visits possible, more than the 100 entries. The pass ends during
    // the fourth call, and the position returns to 0 ready for the next pass.
    for (int i = 0; i < 3; ++i) agua.Evolucionar(100, 1);
    EXPECT_FALSE(agua.PasadaActiva);
    EXPECT_EQ(agua.CeldaPasada, 0);
}

TEST(AguaPista, OnlyCellsWhoseLevelChangedArePaintedAgainOverTheirSixteenPixels) {
    PistaAgua p;
    AguaPista agua;
    agua.Tomar(p.circuito);
    plat::Surface seco(32, 32, 32), circuito(32, 32, 32);
    seco.Fill(plat::MakeColor(200, 200, 200));
    circuito.Fill(plat::MakeColor(200, 200, 200));
    agua.Poner(2, 3, 40);
    EXPECT_EQ(agua.Pintar(circuito, seco, 100, true), 1);
    // A cell covers 4 by 4 pixels, so cell (2, 3) spans x 8 to 11 and y 12 to 15. The points are
    // its last pixel, (11, 15), and the first one to its right, (12, 12).
    const plat::Color dentro = circuito.ColorAt(2 * 4 + 3, 3 * 4 + 3), fuera = circuito.ColorAt(2 * 4 + 4, 3 * 4);
    EXPECT_EQ(plat::RedOf(dentro), 180) << "half the level, 20, off each channel";
    EXPECT_EQ(plat::RedOf(fuera), 200);
    // Painting goes on from this position in the list. Setting it back to 0 makes sure the cell is
    // looked at again, so a count of 0 means its level had not changed and not that the list was
    // used up.
    agua.CeldaPintada = 0;
    EXPECT_EQ(agua.Pintar(circuito, seco, 100, true), 0) << "painted at its level already";
    agua.Poner(2, 3, 0);
    agua.CeldaPintada = 0;
    EXPECT_EQ(agua.Pintar(circuito, seco, 100, true), 1);
    EXPECT_EQ(plat::RedOf(circuito.ColorAt(2 * 4, 3 * 4)), 200) << "dry again: the dry copy comes back";
}

// The sizes include one with odd sides that do not divide evenly, so strips left over at the right
// and bottom edges would show up as unpainted pixels.
TEST(DibujoMojado, TheRedrawReachesEveryPixelThatIsNotAWaterCellsAndThenStops) {
    for (auto [w, h] : {std::pair{90, 60}, std::pair{61, 45}, std::pair{30, 30}}) {
        plat::Surface seco(w, h, 32), circuito(w, h, 32);
        seco.Fill(plat::MakeColor(100, 100, 100));
        circuito.Fill(plat::MakeColor(0, 0, 0));
        DibujoMojado d;
        d.Reiniciar(80);
        rtl::Generator azar(5);
        auto agua = [](int x, int y) { return x < 8 && y < 8; };
        int frames = 0;
        // The frame limit turns a redraw that never ends into a failed check instead of a test
        // that hangs.
        while (d.Dibujando && frames < 10000) {
            d.Pintar(circuito, seco, 97, 0, agua, azar);
            ++frames;
        }
        EXPECT_FALSE(d.Dibujando);
        EXPECT_TRUE(d.Bloques.empty());
        int sinPintar = 0, aguaPintada = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Black means untouched. This works because the dry copy is grey 100: even
                // darkened by 16, the full rain level of value 80, it is still 84 and cannot be
                // taken for black.
                const bool pintado = circuito.ColorAt(x, y) != plat::MakeColor(0, 0, 0);
                if (agua(x, y))
                    aguaPintada += pintado;
                else
                    sinPintar += !pintado;
            }
        EXPECT_EQ(sinPintar, 0) << w << "x" << h;
        EXPECT_EQ(aguaPintada, 0) << "water cells are the water repaint's";
        // The picture was drawn for 80, so 95 is exactly 15 away and still close enough, while 96
        // calls for a new redraw.
        EXPECT_FALSE(d.Pendiente(95));
        EXPECT_TRUE(d.Pendiente(96)) << "more than 15 from the value drawn";
    }
}

}  // namespace
