/*
 * Feeds key, joystick and mouse states to a car on plain asphalt and checks what whole simulation
 * steps make of them: throttle, brake and steering ramps, the jump start, DRS, the pit plan and
 * the restart key. The tests set bits in Entrada, run a step and read the car's fields. Those bits
 * stay set until they are reset, and some actions answer only to a new press, so a step with the
 * key up often has to come between two presses.
 */
#include <gtest/gtest.h>

#include "tests/engine/pista_fixture.h"

namespace {

// These are bit positions in Entrada, not masks, so they go to set() one at a time.
constexpr int kAcelerar = plat::isButton(1), kFrenar = plat::isButton(2), kReiniciar = plat::isButton(3),
              kBox = plat::isButton(5), kDRS = plat::isButton(7);

struct Controles : ::testing::Test {
    MundoPista p{FilasFranjas('a', {})};
    // Must stay declared after p: members are initialised in order of declaration, and this one
    // reads p.coche.
    TCoche* c = p.coche;
    void SetUp() override { c->Teclado = true; }
    // One step with exactly these states on.
    void Paso(std::initializer_list<int> estados, int ms = 30) {
        c->Entrada.reset();
        for (int e : estados) c->Entrada.set(static_cast<size_t>(e));
        // Put back on the same spot before each step, so that speed gained over several steps
        // cannot carry the car elsewhere.
        c->X = 376;
        c->Y = 44;
        p.Paso(ms);
    }
};

}  // namespace

// Pedal and steering grow by a fixed amount a step up to 128: with a traction factor of 40 the
// throttle reads 40, 80, 120, 128, and the steering 64 and then 128. On the joystick, button code
// 17 means pushing the stick up, while 4 means button 4.
TEST_F(Controles, KeyboardAndJoystickDriveTheInputsWithTheirRamps) {
    struct Caso {
        bool teclado, joystick;
        int16_t botonAcelerar;
        int acelerar, derecha;
    };
    for (const Caso& k : {Caso{true, false, 0, kAcelerar, plat::isRight},
                          Caso{false, true, 17, plat::isUp, plat::isRight},
                          Caso{false, true, 4, plat::isButton(4), plat::isRight}}) {
        MundoPista q{FilasFranjas('a', {})};
        TCoche* d = q.coche;
        d->Teclado = k.teclado;
        d->Joystick = k.joystick;
        d->TeclaAcelerarJoy = k.botonAcelerar;
        d->FactorTraccion = 40;
        for (int paso = 1; paso <= 4; ++paso) {
            d->Entrada.reset();
            d->Entrada.set(static_cast<size_t>(k.acelerar));
            d->Entrada.set(static_cast<size_t>(k.derecha));
            q.Poner(376, d->Velocidad);
            q.Paso();
            EXPECT_DOUBLE_EQ(d->Acelerador, std::min(128, 40 * paso)) << paso;
            EXPECT_DOUBLE_EQ(d->GiroDerecha, std::min(128, 64 * paso)) << paso;
        }
        d->Entrada.reset();
        q.Paso();
        EXPECT_EQ(d->Acelerador, 0);
        EXPECT_EQ(d->GiroDerecha, 0);
        // On release the input falls to 0 at once, but the ramp behind it only goes down by one
        // step: 128 - 40 = 88 for the throttle and 128 - 64 = 64 for the steering.
        EXPECT_DOUBLE_EQ(d->RampaAcelerador, 128 - 40);
        EXPECT_DOUBLE_EQ(d->RampaDerecha, 64);
    }
}

TEST_F(Controles, TheBrakeRampsByTheABSFactorAndAnInvertedStickSwapsTheSides) {
    c->FactorABS = 1.5;
    c->Joystick = true;
    c->InvertirDireccion = true;
    Paso({kFrenar, plat::isRight});
    EXPECT_DOUBLE_EQ(c->Freno, 1.5);
    EXPECT_DOUBLE_EQ(c->GiroIzquierda, 64);
    EXPECT_DOUBLE_EQ(c->GiroDerecha, 0);
}

TEST_F(Controles, AThrottleHeldThroughPlacementDoesNothingUntilReleased) {
    c->Arrancado = false;
    Paso({kAcelerar});
    EXPECT_EQ(c->Acelerador, 0);
    // The step with nothing pressed is the release that makes the next press count.
    Paso({});
    Paso({kAcelerar});
    EXPECT_GT(c->Acelerador, 0);
}

TEST(ControlesSalida, AStartBeforeTheLightsGivesOneDriveThrough) {
    MundoPista p{FilasFranjas('a', {}), 4};
    TCoche* c = p.coche;
    c->Teclado = true;
    p.sesion.FaseCarrera = 2;
    p.sesion.AnimacionSemaforo = 3;
    c->EstadoRedCoche = RedSemaforo;
    for (int i = 0; i < 3; ++i) {
        c->Entrada.reset();
        // Throttle, brake, throttle: the middle step lets go of the throttle, so the third is a
        // second false start, which must not add another penalty.
        c->Entrada.set(static_cast<size_t>(i == 1 ? kFrenar : kAcelerar));
        p.Paso();
    }
    EXPECT_EQ(c->DriveThrough, 1);
    EXPECT_EQ(c->PlanParada, 4);
    EXPECT_EQ(c->Penalizaciones, 1);
    EXPECT_EQ(p.sesion.Cuenta(6), 1);
    EXPECT_EQ(p.sesion.Voces(44), 1);
}

TEST_F(Controles, DRSOpensAndClosesOnThePressEdgeOnlyWhenAllowed) {
    p.sesion.HayDRS = true;
    Paso({kAcelerar});
    Paso({kAcelerar, kDRS});
    EXPECT_TRUE(c->DRSAbierto);
    EXPECT_TRUE(c->DRSUsado);
    // The key is still down, so this is no new press; reacting to the state instead of the edge
    // would close the flap again.
    Paso({kAcelerar, kDRS});  // still held
    EXPECT_TRUE(c->DRSAbierto);
    Paso({kAcelerar});
    Paso({kAcelerar, kDRS});
    EXPECT_FALSE(c->DRSAbierto);
    // Not in the rain, not on a circuit without DRS, not while chatting.
    struct Caso {
        bool hay;
        int meteo;
        bool chat;
    };
    for (const Caso& k : {Caso{true, 65, false}, Caso{false, 0, false}, Caso{true, 0, true}}) {
        p.sesion.HayDRS = k.hay;
        p.sesion.ValorMeteo = k.meteo;
        p.sesion.ChatConFoco = k.chat;
        // Releases the DRS key first. Without this step the next one would not be a new press, and
        // the flap would stay closed whatever the conditions.
        Paso({kAcelerar});
        Paso({kAcelerar, kDRS});
        EXPECT_FALSE(c->DRSAbierto) << k.hay << k.meteo << k.chat;
    }
}

// Each press goes to the next plan the options allow, in the order 1 fuel and tyres, 2 fuel, 3
// tyres, 4 drive-through, 5 nothing. Plan 4 is offered only while a drive-through is pending; in
// the race the choice then stays on it (3, 4, 4), while in practice it moves on (4, 3, 4).
TEST_F(Controles, TheBoxKeyCyclesThePlanByTheSessionsOptions) {
    struct Caso {
        bool gasolina, repostar, ruedas, driveThrough;
        int tipo;
        int16_t inicial;
        std::vector<int16_t> planes;  // after each press past the first
    };
    const Caso casos[] = {
        {true, true, true, false, 2, 1, {2, 3, 1}},
        {true, true, true, true, 4, 2, {3, 4, 4}},
        {false, true, true, true, 2, 3, {4, 3, 4}},
        {true, false, true, false, 4, 3, {3, 3}},  // no refuelling in a race: tyres only
        {true, true, false, false, 2, 2, {2}},
        {false, false, false, true, 2, 5, {4}},
        {false, false, false, false, 2, 4, {5}},
    };
    for (const Caso& k : casos) {
        MundoPista q{FilasFranjas('a', {}), k.tipo};
        TCoche* d = q.coche;
        d->Teclado = true;
        q.m.opciones.Gasolina = k.gasolina;
        q.m.opciones.Repostar = k.repostar;
        q.m.opciones.Ruedas = k.ruedas;
        q.m.opciones.Simulacion = true;
        d->DriveThrough = k.driveThrough ? 1 : 0;
        d->PlanParada = k.inicial;
        d->Entrada.reset();
        // Set once and never released: a key held down counts as pressed again at each step that
        // comes late enough after the last press, as 300 ms does and 100 ms does not.
        d->Entrada.set(kBox);
        q.Paso(300);
        EXPECT_TRUE(d->MostrarEstrategia);
        EXPECT_EQ(d->PlanParada, k.inicial);  // the first press only opens the choice
        q.Paso(100);                          // too soon after the last press
        EXPECT_EQ(d->PlanParada, k.inicial);
        for (int16_t plan : k.planes) {
            q.Paso(300);
            EXPECT_EQ(d->PlanParada, plan) << k.gasolina << k.repostar << k.ruedas << k.driveThrough;
        }
    }
}

TEST(ControlesReinicio, TheRestartKeyWorksInTimeTrialAndPracticeOnly) {
    struct Caso {
        int tipo;
        int posicion;
        int x;  // sprite position after the restart; -1 where nothing moves
    };
    // Time-trial starts are at 20 + n; the car after the last start begins at the first.
    for (const Caso& k : {Caso{1, 1, 22}, Caso{1, 99, 21}, Caso{2, 1, 60}, Caso{3, 1, -1}, Caso{4, 1, -1}}) {
        MundoPista p{FilasFranjas('a', {}), k.tipo};
        for (int n = 1; n <= 99; ++n) p.m.circuito.salidas[n] = {20 + n, 30, 15};
        TCoche* c = p.coche;
        c->Teclado = true;
        // Empty entries stand in for the cars ahead. Position 99 needs 98 of them, and its next
        // start wraps round from 99 to 1, hence X = 21.
        std::vector<TCoche*> lista(static_cast<size_t>(k.posicion - 1), nullptr);
        lista.push_back(c);
        p.sesion.ListaCoches = lista;
        c->Gasolina = 3;
        c->DesgasteRuedas.fill(50);
        c->ContadorColisiones = 4;
        c->Entrada.set(kReiniciar);
        p.Poner(300, 0);
        p.Paso();
        if (k.x < 0) {
            // The step itself may wear the tyres a little, so the check allows 1; a restart would
            // have put the wear at 0.
            EXPECT_NEAR(c->DesgasteRuedas[0], 50, 1) << k.tipo;
            continue;
        }
        EXPECT_NEAR(c->X, k.x, 1e-9) << k.tipo << " " << k.posicion;
        EXPECT_EQ(c->DesgasteRuedas[0], 0) << k.tipo;
        EXPECT_EQ(c->Gasolina, c->SetUpGasolinaQ) << k.tipo;
        EXPECT_EQ(c->PlanParada, 1) << k.tipo;
        EXPECT_EQ(c->ContadorColisiones, 0) << k.tipo;
    }
}

// The mouse builds a side's lock by 32 a step and keeps it when let go; the
// opposite side first takes that lock off, down to 0 and never below (a lock
// under 0 would stay for good, as nothing builds a side that is not above
// 0), and only then builds its own.
TEST_F(Controles, TheMouseTakesOffTheOtherSidesLockBeforeBuildingItsOwn) {
    c->Teclado = false;
    c->Raton = true;
    struct Caso {
        int estado, ms;  // ms: the step's lag
        double derecha, izquierda;
    };
    // The rows run on from one another. Lock changes by 32 for each 30 ms of lag, so 45 ms adds 48
    // (64 to 112) and 60 ms takes off 64 (80 to 16). The next left step needs only 16 of its 32,
    // and the rest is dropped: left stays 0 until the following step.
    for (const Caso& k : {Caso{plat::isRight, 30, 32, 0}, Caso{plat::isRight, 30, 64, 0},
                          Caso{plat::isRight, 45, 112, 0}, Caso{-1, 30, 112, 0},
                          Caso{plat::isLeft, 30, 80, 0}, Caso{plat::isLeft, 60, 16, 0},
                          Caso{plat::isLeft, 30, 0, 0}, Caso{plat::isLeft, 30, 0, 32},
                          Caso{plat::isLeft, 90, 0, 128}, Caso{plat::isRight, 30, 0, 96}}) {
        c->Entrada.reset();
        if (k.estado >= 0) c->Entrada.set(static_cast<size_t>(k.estado));
        c->X = 376;
        c->Y = 44;
        p.Paso(k.ms, k.ms);
        EXPECT_DOUBLE_EQ(c->GiroDerecha, k.derecha) << k.estado << " " << k.ms;
        EXPECT_DOUBLE_EQ(c->GiroIzquierda, k.izquierda) << k.estado << " " << k.ms;
    }
}
