/*
 * Drives a car over uniform ground one step at a time and checks its tyres: grip lost to wear,
 * wheel spin, slides, spins and locked wheels. The tests write the car's state directly, place it
 * with a speed, run a step and read the result. The step itself changes wear, slide and speed, so
 * a test that needs them constant writes them again before the next step.
 */
#include <gtest/gtest.h>

#include "tests/engine/pista_fixture.h"

namespace {

constexpr int kVozNeumaticosDegradados = 42;

struct Ruedas : ::testing::Test {
    MundoPista p{FilasFranjas('a', {})};
    TCoche* c = p.coche;
    void Quieto() {
        p.Poner(400, c->Velocidad);
        p.Paso();
    }
};

}  // namespace

TEST_F(Ruedas, WearReducesGripPastItsThresholds) {
    struct Caso {
        double delantera, trasera;  // wear of both tyres of each axle
        double velocidad;
        double frenada, traccion, lados;
    };
    // Grip falls with the wear past 100: at 164 braking keeps 1 - 64 / 1280 = 0.95. At 250 a
    // second factor counts the 10 past 240 six times, 1 - 60 / 1280, and together with 1 - 150 /
    // 1280 gives about 0.84. At 600 that second factor would be negative, so a floor has to hold.
    // Side grip uses the mean of front and rear: 0 and 600 count as 300.
    const Caso casos[] = {
        {100, 100, 0, 1, 1, 1},
        {164, 164, 0, (1280.0 - 64) / 1280, (2048.0 - 64) / 2048, (1536.0 - 64) / 1536},
        // Past 240 the second loss is six times steeper; at 600 the limits hold.
        {250, 250, 0, (1280.0 / 6 - 10) / (1280.0 / 6) * (1280.0 - 150) / 1280,
         (2048.0 / 6 - 10) / (2048.0 / 6) * (2048.0 - 150) / 2048, (1536.0 / 6 - 10) / (1536.0 / 6) * (1536.0 - 150) / 1536},
        {700, 700, 0, 0.3, 0.3, 0.25},
        // Fast enough, the rear keeps its grip whatever the wear.
        {0, 600, 3500, 1, 1, (1536.0 - 200) / 1536 * (1536.0 / 6 - 60) / (1536.0 / 6)},
    };
    for (const Caso& k : casos) {
        c->DesgasteRuedas = {k.delantera, k.delantera, k.trasera, k.trasera};
        c->Velocidad = k.velocidad;
        Quieto();
        EXPECT_NEAR(c->AgarreFrenada, k.frenada, 1e-9) << k.delantera;
        EXPECT_NEAR(c->AgarreTraccion, k.traccion, 1e-9) << k.trasera;
        EXPECT_NEAR(c->AgarreLadoIzquierdo, k.lados, 1e-9) << k.delantera;
        EXPECT_NEAR(c->AgarreLadoDerecho, k.lados, 1e-9) << k.delantera;
    }
    EXPECT_LE(c->DesgasteRuedas[3], 600 + 1);
}

TEST_F(Ruedas, HardTyresOnOneCarLeaveTheOthersAlone) {
    TCoche* otro = p.m.Crear(2);
    p.sesion.ListaCoches.push_back(otro);
    otro->SetUpRuedas = 1;
    otro->ColocarEnSalida(true);
    Quieto();
    EXPECT_DOUBLE_EQ(otro->MultiplicadorPerdida, 63 / 64.0);
    EXPECT_DOUBLE_EQ(c->AgarreTraccion, 1);
}

TEST_F(Ruedas, TheWornTyreWarningComesOnceUntilAllFallBelow200) {
    // One worn tyre is enough to warn. 210 is not yet below 200, so it does not arm the warning
    // again; 199 does, and the next 231 brings the second one.
    for (double w : {231.0, 231.0, 210.0}) {
        c->DesgasteRuedas = {w, 0, 0, 0};
        Quieto();
    }
    EXPECT_EQ(p.sesion.Voces(kVozNeumaticosDegradados), 1);
    c->DesgasteRuedas = {199, 0, 0, 0};
    Quieto();
    c->DesgasteRuedas = {231, 0, 0, 0};
    Quieto();
    EXPECT_EQ(p.sesion.Voces(kVozNeumaticosDegradados), 2);
}

TEST_F(Ruedas, WheelSpinFromThrottleAndSpeed) {
    c->Aceleracion = 0;  // the car keeps its speed
    c->Acelerador = 128;
    Quieto();
    EXPECT_EQ(c->Patinaje, rtl::Round(c->FactorTraccion * c->FactorRelacion * 2));
    c->Velocidad = c->VelocidadReferencia;
    Quieto();
    EXPECT_EQ(c->Patinaje, 0);
    EXPECT_FALSE(c->DerrapeTraccion);
}

TEST_F(Ruedas, WearPerSourceIsDividedByTheWater) {
    struct Caso {
        int nivel;
        double u;
    };
    // One step on this ground adds 4 / 64 = 0.0625 to each tyre at level 0 and a fifth of that,
    // 0.0125, at level 9.
    for (const Caso& k : {Caso{0, 1}, Caso{9, 5}}) {
        MundoPista q{FilasFranjas('g', {})};
        q.sesion.NivelAgua = k.nivel;
        TCoche* d = q.coche;
        d->DesgasteRuedas.fill(0);
        q.Poner(400, 300);  // slow enough to keep its speed on grass
        q.Paso();
        for (double w : d->DesgasteRuedas) EXPECT_NEAR(w, 4 / 64.0 / k.u, 1e-12) << k.nivel;
    }
}

TEST_F(Ruedas, ReleasingTheSteeringLetsTheSlideFallAndSnapTheHeading) {
    const double v = c->BloqueNormal.AgarreSuperficie[AgarreA];
    c->DerrapeGiro = 20;
    c->SentidoDerrape = true;
    p.Poner(400, 2000);
    c->DerrapeGiro = 20;
    p.Paso();
    EXPECT_NEAR(c->DerrapeGiro, 20 - 3 * v, 1e-9);
}

TEST_F(Ruedas, BothSteeringKeysRunTheLeftThenTheRightSlideStep) {
    const double v = c->BloqueNormal.AgarreSuperficie[AgarreA];
    p.Poner(400, 2000);
    c->DerrapeGiro = 20;
    c->SentidoDerrape = false;
    // With SentidoDerrape false the left key builds the slide and the right one works against it
    // at four times the rate, so the net change is 0.4 v - 1.6 v = -1.2 v.
    c->GiroIzquierda = c->GiroDerecha = 64;
    c->DesgasteRuedas.fill(0);
    p.Paso();
    // Off the throttle Y is 0.4: built up by the left key, then cut by the right.
    EXPECT_NEAR(c->DerrapeGiro, 20 + 0.4 * v - 0.4 * v * 4, 1e-9);
    EXPECT_GT(c->DesgasteRuedas[0], 0) << "the right key's slide wears the left pair";
    EXPECT_GT(c->DesgasteRuedas[1], 0) << "the left key's slide wears the right pair";
}

TEST_F(Ruedas, BrakingWearsTheFrontTyresWhileSpinning) {
    // Fast enough for the spin to outlast the step; had it ended, the wear could come from
    // ordinary braking, which is why Trompo is asserted first.
    p.Poner(400, 3000);
    c->Trompo = true;
    c->AnguloTrompo = 0;
    c->Freno = 128;
    c->DesgasteRuedas.fill(0);
    p.Paso();
    ASSERT_TRUE(c->Trompo);
    EXPECT_GT(c->DesgasteRuedas[0], 0);
    EXPECT_GT(c->DesgasteRuedas[1], 0);
}

TEST_F(Ruedas, ASlideAtItsLimitSpinsOnTheNinthStepAndTheSpinEndsFacingItsAngle) {
    c->Aceleracion = 0;
    c->SentidoDerrape = true;
    int paso = 0;
    // Speed and slide are put back in each pass, so only what the car itself remembers can add up
    // to a spin. The bound of 20 ends the loop if none comes.
    while (!c->Trompo && paso < 20) {
        p.Poner(400, 2000);
        c->DerrapeGiro = 64;
        c->GiroDerecha = 64;
        p.Paso();
        ++paso;
    }
    EXPECT_EQ(paso, 9);
    EXPECT_EQ(c->GiroTrompo, 1);
    EXPECT_EQ(c->SentidoTrompo, 0);
    // The spin turns the picture while the car slows.
    const double angulo = c->AnguloTrompo;
    p.Poner(400, 2000);
    c->GiroDerecha = 0;
    p.Paso();
    EXPECT_TRUE(c->Trompo);
    EXPECT_NE(c->AnguloTrompo, angulo);
    EXPECT_TRUE(c->DerrapeFrenada && c->DerrapeFrenada2 && c->DerrapeTraccion);
    // At 50 the spin ends within the step: the heading takes over the spin angle, so the car does
    // not turn back to where it faced before, and the slide is cleared.
    c->Velocidad = 50;
    p.Paso();
    EXPECT_FALSE(c->Trompo);
    EXPECT_DOUBLE_EQ(c->RumboPreciso, c->AnguloTrompo);
    EXPECT_DOUBLE_EQ(c->DerrapeGiro, 0);
}

TEST_F(Ruedas, LockedWheelsFollowTheSteering) {
    struct Caso {
        double derecha, izquierda;
        bool frenada, frenada2;
    };
    // Without steering both brake slide flags are on; steering right leaves just the second and
    // steering left just the first.
    for (const Caso& k : {Caso{0, 0, true, true}, Caso{20, 0, false, true}, Caso{0, 20, true, false}}) {
        p.Poner(400, 3000);
        c->Freno = 100;
        c->GiroDerecha = k.derecha;
        c->GiroIzquierda = k.izquierda;
        c->DerrapeGiro = 0;
        p.Paso();
        EXPECT_EQ(c->DerrapeFrenada, k.frenada) << k.derecha << k.izquierda;
        EXPECT_EQ(c->DerrapeFrenada2, k.frenada2) << k.derecha << k.izquierda;
    }
}
