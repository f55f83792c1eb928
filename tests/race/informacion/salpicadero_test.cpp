// The dashboard's values, lamps and peak needle.
#include "race/informacion/salpicadero.h"

#include <gtest/gtest.h>

#include "engine/coche/coche.h"
#include "tests/race/informacion/lienzo_prueba.h"

namespace {

// Checks the dashboard from its small lookups up to whole drawings. ValoresCoche turns a car, the
// skin's resources and the session into ValoresSalpicadero, and the drawing calls take those
// values rather than the car. EstadoPaneles carries what lasts between frames, such as the peak
// needle and its waiting time, so the needle test feeds the same object step by step. The drawing
// tests either read back pictures and colours at chosen pixels or merely run with empty ranges.
TEST(Salpicadero, SpeedLamps) {
    // A limit belongs to the lower count: 40 still lights one lamp and 40.5 two, 340 lights 17 and
    // 340.1 all 18. Higher speeds stay at 18.
    struct Caso {
        double kmh;
        int lit;
    } casos[] = {{0, 0}, {0.1, 1}, {40, 1}, {40.5, 2}, {215, 6}, {335, 16}, {340, 17}, {340.1, 18}, {999, 18}};
    for (const Caso& k : casos) EXPECT_EQ(LucesVelocidad(k.kmh), k.lit) << k.kmh;
}

TEST(Salpicadero, DrsAndTemperatureFrames) {
    // The flags are tested in order of weight: no DRS gives 0 whatever the rest say, then open
    // gives 3, available 4, permitted 2, and none of them 1.
    struct Drs {
        bool hay, abierto, disponible, permitido;
        int frame;
    } drs[] = {{false, true, true, true, 0}, {true, true, true, true, 3}, {true, false, true, true, 4},
               {true, false, false, true, 2}, {true, false, false, false, 1}};
    for (const Drs& k : drs) EXPECT_EQ(FotogramaDRS(k.hay, k.abierto, k.disponible, k.permitido), k.frame);
    // Frames go in steps of 850: 5950 gives 7 and 6375, half a step more, gives 8. The result
    // stays between 1 and 21, while a session without the simulation gives 0.
    struct Temp {
        double t;
        bool sim;
        int frame;
    } temps[] = {{0, true, 1}, {850 * 7, true, 7}, {850 * 7.5, true, 8}, {850 * 30, true, 21}, {850 * 30, false, 0}};
    for (const Temp& k : temps) EXPECT_EQ(FotogramaTemperatura(k.t, k.sim), k.frame) << k.t;
}

TEST(Salpicadero, ThePeakNeedleHoldsThenFalls) {
    EstadoPaneles e;
    AvanzarAgujaPico(e, 200, 15);
    EXPECT_EQ(e.AgujaPico, 200);
    // Revs drop: the peak holds for 1500 ms.
    int t = 0;
    // Exactly 100 steps of 15 ms; reaching 1500 ms still holds the needle.
    for (; t + 15 <= 1500; t += 15) AvanzarAgujaPico(e, 100, 15);
    EXPECT_EQ(e.AgujaPico, 200);
    // The fall is a quarter unit per millisecond: 16 ms takes 4 off, and the 40 ms after it take
    // 10.
    AvanzarAgujaPico(e, 100, 16);
    EXPECT_EQ(e.AgujaPico, 196);
    AvanzarAgujaPico(e, 100, 40);
    EXPECT_EQ(e.AgujaPico, 186);
    // Revs above it take it along at once.
    AvanzarAgujaPico(e, 250.4, 15);
    // The peak is kept as a whole number, so 250.4 is stored as 250, and the waiting time starts
    // again from 0.
    EXPECT_EQ(e.AgujaPico, 250);
    EXPECT_EQ(e.EsperaAgujaPico, 0);
}

// One human car on its own sprite engine. The engine is declared first because the car's
// initializer uses it.
struct Coche {
    plat::SpriteEngine motor;
    TCoche* c = new TCoche(motor, EntornoCoche{}, 1, 0, "YO", "", "", true, false, 0, 0);
};

TEST(Salpicadero, ValuesOfTheFollowedCar) {
    Coche k;
    RecursosInformacion r;
    r.Diseno.Aguja_Grados = 270;
    r.Diseno.Aguja_Inicio = 45;
    k.c->Revoluciones = 13250;  // halfway from 6500 to 20000
    k.c->Marcha = -1;
    k.c->Gasolina = 30;
    k.c->SetUpConsumo = 4;
    SesionSalpicadero s;
    s.HayDRS = true;
    s.TipoSesion = 4;
    ValoresSalpicadero v = ValoresCoche(k.c, r, s);
    // (13250 - 6500) / (20000 - 6500) is 0.5, and half of the 270 degree sweep is 135, added to
    // the start at 45.
    EXPECT_DOUBLE_EQ(v.Angulo, 45 + 135);
    EXPECT_EQ(v.Marcha, "R");
    EXPECT_EQ(v.NumeroMarcha, 0);
    // 30 / 4 is 7.5 laps of fuel, cut down to 7.
    EXPECT_EQ(v.TextoGasolina, "30/7");
    EXPECT_TRUE(v.Gauge);
    EXPECT_EQ(v.FotogramaDRS, 1);  // in the race DRS needs enabling
    // Without a consumption figure the laps can't be divided out, so the text shows a question
    // mark.
    k.c->SetUpConsumo = 0;
    k.c->DRSActivado = true;
    v = ValoresCoche(k.c, r, s);
    EXPECT_EQ(v.TextoGasolina, "30/?");
    EXPECT_EQ(v.FotogramaDRS, 2);
    // Rain above 64 forbids it.
    s.ValorMeteo = 65;
    EXPECT_EQ(ValoresCoche(k.c, r, s).FotogramaDRS, 1);
    // A session that uses no fuel shows no gauge; nor does a bot; nothing
    // followed shows nothing.
    s.Gasolina = false;
    EXPECT_FALSE(ValoresCoche(k.c, r, s).Gauge);
    s.Gasolina = true;
    k.c->Bot = true;
    EXPECT_FALSE(ValoresCoche(k.c, r, s).Gauge);
    EXPECT_EQ(ValoresCoche(nullptr, r, s).TextoGasolina, "0Lts");
}

TEST(Salpicadero, EmptyRangesDrawNothingRatherThanDivide) {
    Coche k;
    k.c->TieneKers = true;
    k.c->EnergiaKers = 500;
    k.c->Gasolina = 50;
    for (bool rpm2 : {true, false}) {
        pruebas::Lienzo l;
        for (const char* n : {"Rev", "Rev2", "RevNoDo3D", "vel_verde1", "vel_verde2", "vel_verde3", "vel_verde4",
                              "vel_verde5", "vel_verde6", "vel_amarillo1", "Gas", "KersBarra", "KersOn", "KersGris",
                              "Acelerador", "Freno"})
            l.Imagen(n, 8, 8, 42);
        l.r.Rpm2 = rpm2;
        // Equal ends leave a rev range of zero; the lines below do the same to the speed divisor,
        // the KERS time, the tank and the sweep. They must be set before ValoresCoche, which marks
        // the angle as not valid.
        l.r.Marchas.TopeRevoluciones = l.r.Marchas.MinRevoluciones;
        l.r.Marchas.DivVelocidad = 0;
        l.r.MaxTiempoKers = 0;
        l.r.MaxGasolina = 0;
        l.r.Diseno.Aguja_Grados = 0;
        l.r.Diseno.KersBarra_W = 67;
        const ValoresSalpicadero v = ValoresCoche(k.c, l.r, SesionSalpicadero{});
        EXPECT_FALSE(v.AnguloValido);
        EstadoPaneles e;
        DibujarSalpicadero(l.s, l.r, v, e, 15);
        DibujarKersCompacto(l.s, l.r, v);
    }
}

TEST(Salpicadero, TheClassicLampsLitBySpeed) {
    pruebas::Lienzo l;
    const char* nombres[] = {"vel_verde1", "vel_verde2", "vel_verde3", "vel_verde4", "vel_verde5", "vel_verde6",
                             "vel_amarillo1", "vel_amarillo2", "vel_amarillo3", "vel_amarillo4", "vel_amarillo5",
                             "vel_amarillo6", "vel_naranja1", "vel_naranja2", "vel_naranja3", "vel_naranja4",
                             "vel_rojo1", "vel_rojo2"};
    // Spreads the 18 lamps over the four layout arrays, 6, 6, 4 and 2: i = 12 is LedN[0] and i =
    // 17 is LedR[1]. Lamps 6 wide at steps of 10 never overlap.
    for (int i = 0; i < 18; ++i) {
        l.Imagen(nombres[i], 6, 6, 1);
        PuntoOSD& p = i < 6 ? l.r.Diseno.LedV[i] : i < 12 ? l.r.Diseno.LedA[i - 6] : i < 16 ? l.r.Diseno.LedN[i - 12]
                                                                                     : l.r.Diseno.LedR[i - 16];
        p = {static_cast<int16_t>(10 + 10 * i), 100};
    }
    ValoresSalpicadero v;
    // Multiplied by the divisor so that the dashboard gets back 340 km/h, which lights 17 lamps
    // and leaves the last one dark.
    v.Velocidad = 340 * l.r.Marchas.DivVelocidad;
    EstadoPaneles e;
    DibujarSalpicadero(l.s, l.r, v, e, 15);
    for (int i = 0; i < 18; ++i) EXPECT_EQ(l.Celda(nombres[i], 11 + 10 * i, 101), i < 17 ? 0 : -1) << nombres[i];
}

}  // namespace

namespace {

// The debug layer's rev needle: a fan from 0 with the ring, one segment just
// before the needle without it; 90 degrees points left, 0 straight down.
TEST(Salpicadero, TheClassicRevNeedleFan) {
    // The points lie about 35 pixels from the centre at 100, 100: 65, 100 at 90 degrees, 75, 125
    // at 45 and 88, 133 at about 20. So with the ring a needle at 30 covers the last but not the
    // one at 45, and without it a needle at 90 leaves 45 bare.
    struct Caso {
        double angulo;
        bool corona;
        int x, y;
        bool pintado;
    } casos[] = {
        {90, false, 65, 100, true},  {90, false, 75, 125, false}, {90, true, 75, 125, true},
        {30, true, 75, 125, false},  {30, true, 88, 133, true},
    };
    for (const Caso& k : casos) {
        pruebas::Lienzo l;
        DisenoOSD& d = l.r.Diseno;
        d.Aguja_X = d.Aguja_Y = 100;
        d.Aguja_SR = -30;
        d.Aguja_R = 40;
        d.Aguja_A = 3;
        d.Aguja_Corona = k.corona;
        d.Aguja_Color = static_cast<int32_t>(plat::MakeColor(255, 0, 0));
        d.AgujaMax_R = 0;
        d.AgujaMax_SR = 0;
        l.r.Marchas.DivVelocidad = 0;
        ValoresSalpicadero v;
        v.AnguloValido = true;
        v.Angulo = k.angulo;
        EstadoPaneles e;
        DibujarAgujasClasicas(l.s, l.r, v, e);
        EXPECT_EQ(l.s.ColorAt(k.x, k.y) == plat::MakeColor(255, 0, 0), k.pintado) << k.angulo << " " << k.corona;
    }
}

}  // namespace
