/*
 * Runs a car through pit stops on a small made-up track and checks fuel, tyres, crew, penalties,
 * panels and radio calls. A test sets the car's state by hand, runs steps with Paso, then reads
 * the car, its crew and the session's records. Position and speed are written again before each
 * step of a stop, so that the car stays on its spot. The Boxes fixture holds one ready world;
 * tests that loop over rows of cases mostly build a new MundoPista for each.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/engine/pista_fixture.h"

namespace {

// A pit lane all over, with a split-1 line at column 60; the car of race
// position 1 is serviced at box 2, whose spot is (60, 50).
struct Boxes : ::testing::Test {
    MundoPista p{FilasFranjas('e', {{60, 'q'}}), 2};
    TCoche* c = p.coche;
    void SetUp() override {
        c->BoxesHabilitado = true;
        c->TramoActual = 0;
    }
    // Puts the car dx beyond box 2's spot, at rest, and runs one step. With dx 0 it stands at its
    // crew; with 100 it is in the lane but out of the crew's reach.
    void EnBox(double dx = 0) {
        c->X = 60 + dx;
        c->Y = 50;
        c->Velocidad = 0;
        c->Rumbo = c->RumboPreciso = 0;
        p.Paso();
    }
};

}  // namespace

TEST_F(Boxes, EachPlanRefuelsAndChangesWhatItShould) {
    struct Caso {
        int16_t plan;
        double gasolina, capacidad;
        double gasolinaFinal;
        bool ruedasNuevas;
        int crew;  // the crew's picture once the work is done
    };
    // Plan 1 refuels and changes tyres, 2 only refuels, 3 only changes tyres. Fuel rises to the
    // tank's capacity, so the last row, 13 of 13, gains none, yet its tyres still go on and the
    // crew still ends on picture 3.
    const Caso casos[] = {
        {1, 10, 13, 13, true, 3},
        {2, 10, 13, 13, false, 3},
        {3, 10, 13, 10, true, 4},
        // A full tank does not stop the tyres that were asked for.
        {3, 20, 13, 20, true, 4},
        {1, 13, 13, 13, true, 3},
    };
    for (const Caso& k : casos) {
        MundoPista q{FilasFranjas('e', {}), 2};
        q.m.opciones.Repeticion = true;
        TCoche* d = q.coche;
        d->BoxesHabilitado = true;
        d->PlanParada = k.plan;
        d->Gasolina = k.gasolina;
        d->CapacidadDeposito = static_cast<int16_t>(k.capacidad);
        d->DesgasteRuedas.fill(100);
        d->SetUpRuedas = 0;
        d->RuedasParada = 2;  // hard tyres
        // Steps last 30 ms, so the stop gets 6 seconds. Going from 10 to 13 litres takes about 30
        // of the 200 steps, at 0.1 litre each.
        for (int i = 0; i < 200; ++i) {
            d->X = 60;
            d->Y = 50;
            d->Velocidad = 0;
            q.Paso();
        }
        EXPECT_TRUE(d->ParadoEnBox) << k.plan;
        EXPECT_EQ(d->ParadasBoxes, 1) << k.plan;
        EXPECT_NEAR(d->Gasolina, k.gasolinaFinal, 0.11) << k.plan << " " << k.gasolina;
        EXPECT_EQ(d->DesgasteRuedas[0] == 0, k.ruedasNuevas) << k.plan << " " << k.gasolina;
        EXPECT_EQ(d->SetUpRuedas, k.ruedasNuevas ? 1 : 0) << k.plan << " " << k.gasolina;
        if (k.ruedasNuevas) {
            EXPECT_DOUBLE_EQ(d->MultiplicadorPerdida, d->Entorno.Fisica->Perdida_RuedasDuras / 64.0);
        }
        // The new tyres reach the replay as well as the peers.
        const bool anotada = std::any_of(q.sesion.repeticion.begin(), q.sesion.repeticion.end(),
                                         [](const std::string& t) { return !t.empty() && t[0] == '\x05'; });
        EXPECT_EQ(anotada, k.ruedasNuevas) << k.plan << " " << k.gasolina;
        EXPECT_EQ(d->Mecanicos->AnimPos, k.crew) << k.plan << " " << k.gasolina;
        EXPECT_TRUE(d->Mecanicos->Visible);
        const PanelTVCarrera& tv = q.sesion.Pantalla.PanelTV;
        EXPECT_EQ(tv.Tipo, 8);
        ASSERT_EQ(tv.Lineas.size(), 5u);
        EXPECT_EQ(tv.Lineas[0], "Piloto");
        EXPECT_EQ(tv.Lineas[4], "1") << "stopped at the crew";
    }
}

// The program stood while its car stood at the crew (a frame that lasts
// the stall, its lag capped): the stall stepped over the crew's moment,
// and the tyres asked for are on all the same, once.
TEST_F(Boxes, TyresAskedForAreOnAfterAFrameThatSteppedOverTheCrewsMoment) {
    for (const int parado : {2500, 5000, 8000}) {
        MundoPista q{FilasFranjas('e', {}), 2};
        q.m.opciones.Repeticion = true;
        TCoche* d = q.coche;
        d->BoxesHabilitado = true;
        d->PlanParada = 3;
        d->DesgasteRuedas.fill(400);
        d->SetUpRuedas = 0;
        d->RuedasParada = 2;
        // Holds the car at the crew for one frame of ms milliseconds, with the lag capped at 66: a
        // stall of 5000 passes as 5000 elapsed but only 66 of lag.
        auto quieto = [&](int ms) {
            d->X = 60;
            d->Y = 50;
            d->Velocidad = 0;
            q.Paso(ms, std::min(ms, 66));
        };
        for (int i = 0; i < 5; ++i) quieto(30);
        ASSERT_TRUE(d->ParadoEnBox);
        quieto(parado);
        quieto(30);
        EXPECT_EQ(d->DesgasteRuedas[0], 0) << parado;
        EXPECT_EQ(d->SetUpRuedas, 1) << parado;
        EXPECT_EQ(std::count_if(q.sesion.repeticion.begin(), q.sesion.repeticion.end(),
                                [](const std::string& t) { return !t.empty() && t[0] == '\x05'; }),
                  1)
            << parado;
    }
}

TEST_F(Boxes, RefuellingThirtyLitresTakesThreeHundredSteps) {
    c->PlanParada = 2;
    c->Gasolina = 1;
    c->CapacidadDeposito = 31;
    int pasos = 0;
    // From 1 to 31 litres at 0.1 per step makes 300 steps. The 1e-9 absorbs the rounding of so
    // many additions, and steps before the car counts as stopped are left out.
    while (c->Gasolina < 31 - 1e-9 && pasos < 400) {
        EnBox();
        if (c->ParadoEnBox) ++pasos;
    }
    EXPECT_GE(pasos, 300);
    EXPECT_LE(pasos, 301);
}

TEST_F(Boxes, ACarAwayFromItsCrewOrOnTheThrottleIsNotServiced) {
    struct Caso {
        double dx, dy, acelerador;
        bool servido;
    };
    // Along X the crew's reach ends between 29 and 31, and 31 along Y is too far as well. On the
    // spot itself, a throttle of 10 is enough to prevent the service.
    for (const Caso& k : {Caso{29, 0, 0, true}, Caso{31, 0, 0, false}, Caso{0, 31, 0, false}, Caso{0, 0, 10, false}}) {
        MundoPista q{FilasFranjas('e', {}), 2};
        q.m.opciones.Repeticion = true;
        TCoche* d = q.coche;
        d->BoxesHabilitado = true;
        d->Deceleracion = 0;
        for (int i = 0; i < 3; ++i) {
            d->X = 60 + k.dx;
            d->Y = 50 + k.dy;
            d->Velocidad = 0;
            d->Acelerador = k.acelerador;
            q.Paso();
        }
        EXPECT_EQ(d->ParadoEnBox, k.servido) << k.dx << " " << k.dy << " " << k.acelerador;
        // This holds in all four rows, so ParadaEnCurso does not tell whether the crew is working;
        // ParadoEnBox does.
        EXPECT_TRUE(d->ParadaEnCurso);
    }
}

TEST_F(Boxes, TheSpeedLimitSlowsAndWarnsOnceAndTheSplitPenalises) {
    c->PlanParada = 1;
    for (int i = 0; i < 4; ++i) {
        // The speed is put back to 3200 before each step, and each step takes 80 off. Four
        // speeding steps in a row still give a single warning.
        p.Poner(40, 3200);
        p.Paso();
        EXPECT_DOUBLE_EQ(c->Velocidad, 3200 - 80);
    }
    EXPECT_EQ(p.sesion.Cuenta(10), 1);
    EXPECT_TRUE(c->ExcesoVelocidadBoxes);
    EXPECT_TRUE(c->VueltaInvalida);
    EXPECT_EQ(c->DriveThrough, 0);
    // Until here the speeding is only remembered in ExcesoVelocidadBoxes, and DriveThrough is
    // still 0. The penalty falls at the split line, which also clears the flag.
    c->TramoActual = 1;
    p.En(244);
    EXPECT_EQ(p.sesion.Cuenta(4), 1);
    EXPECT_EQ(c->DriveThrough, 1);
    EXPECT_EQ(c->Penalizaciones, 1);
    EXPECT_FALSE(c->ExcesoVelocidadBoxes);
}

TEST_F(Boxes, ADriveThroughIsServedAfterASecondInTheLaneAtAnySpeed) {
    c->PlanParada = 4;
    c->DriveThrough = 1;
    // 33 steps of 30 ms make 990 ms, just short of the second; the next one reaches 1020 ms and
    // serves the penalty.
    for (int i = 0; i < 33; ++i) {
        p.Poner(40, 2000);
        p.Paso();
    }
    EXPECT_FALSE(c->DriveThroughCumplido);  // 990 ms
    p.Poner(40, 2000);
    p.Paso();
    EXPECT_TRUE(c->DriveThroughCumplido);
    EXPECT_FALSE(c->BoxesHabilitado);
    EXPECT_FALSE(c->ParadaEnCurso);  // no stop with a drive-through due
}

TEST_F(Boxes, ABlownEngineIsRepairedStandingInTheLane) {
    c->MotorRoto = true;
    c->TemperaturaMotor = 18000;
    p.Poner(40);
    p.Paso();
    EXPECT_FALSE(c->MotorRoto);
    EXPECT_EQ(c->TemperaturaMotor, 0);
}

TEST(BoxesMecanicos, TheCrewWaitsAtTheBoxOfTheCarsRacePosition) {
    for (int posicion : {1, 8}) {
        MundoPista q{FilasFranjas('e', {}), 4};
        std::vector<TCoche*> otros;
        for (int i = 1; i < posicion; ++i) otros.push_back(q.m.Crear(10 + i));
        q.sesion.ListaCoches = otros;
        q.sesion.ListaCoches.push_back(q.coche);
        q.coche->BoxesHabilitado = true;
        q.Poner(40);
        q.Paso();
        // Position 1 gives box 2, and position 8 wraps round to box 1. The crew's centre is then
        // at 30 * 2 + 16 = 76 or at 30 * 1 + 16 = 46.
        const int box = posicion % 8 + 1;
        EXPECT_DOUBLE_EQ(q.coche->Mecanicos->X + q.coche->Mecanicos->Width / 2, 30 * box + 16) << posicion;
        EXPECT_EQ(q.coche->Mecanicos->AnimPos, 0);
    }
}

TEST_F(Boxes, ARecordedAILapNotesThePitLaneOnceSplitTwoWasPassed) {
    p.sesion.GrabandoIA = true;
    for (int estado : {1, 2, 3, 4}) {
        // State 2 alone moves on, to 3. As 3 stays 3 on a further step in the lane, the note is
        // made once.
        p.sesion.EstadoGrabacionIA = estado;
        EnBox(100);
        EXPECT_EQ(p.sesion.EstadoGrabacionIA, estado == 2 ? 3 : estado) << estado;
    }
}

TEST_F(Boxes, TheWaitingCrewShowsItsDriversNameUntilTheCarStops) {
    // Gathers the labels in the name's font, then empties the list so that the next call sees only
    // what was added after this one.
    auto etiquetas = [this] {
        std::vector<TMarcador> r;
        for (const TMarcador& m : p.sesion.Marcas.ListaMarcadores)
            if (m.Fuente == "Tw Cen MT") r.push_back(m);
        p.sesion.Marcas.Vaciar();
        return r;
    };
    EnBox(100);  // in the lane, far from the crew
    const std::vector<TMarcador> antes = etiquetas();
    ASSERT_EQ(antes.size(), 1u);
    EXPECT_EQ(antes[0].Texto, c->Nombre);
    EXPECT_EQ(antes[0].X, c->Mecanicos->X);
    EXPECT_EQ(antes[0].Y, c->Mecanicos->Y - 18);
    EXPECT_EQ(antes[0].Color, 0x00FFFF);
    EXPECT_EQ(antes[0].Tamanyo, 18);
    EnBox();  // at the crew: the stop begins
    EXPECT_TRUE(c->ParadaIniciada);
    EXPECT_TRUE(etiquetas().empty());
}

TEST(BoxesVoz, ThePitCallIsHeardForTheDriverAndForTheBotTheCameraFollows) {
    struct Caso {
        const char* que;
        bool bot, seguido;
        int llamadas, paneles;
    };
    for (const Caso& k : {Caso{"driver", false, false, 1, 1}, Caso{"followed bot", true, true, 1, 0},
                          Caso{"other bot", true, false, 0, 0}}) {
        MundoPista q{FilasFranjas('e', {}), 2};
        TCoche* d = q.coche;
        d->Bot = k.bot;
        d->Seguido = k.seguido;
        d->BoxesHabilitado = true;
        d->PlanParada = 3;
        d->TramoActual = 0;
        for (int i = 0; i < 20; ++i) {
            d->X = 60;
            d->Y = 50;
            d->Velocidad = 0;
            q.Paso();
        }
        // The stop must have taken place in every row, otherwise the silence expected for the
        // other bot would prove nothing.
        ASSERT_EQ(d->ParadasBoxes, 1) << k.que;
        EXPECT_EQ(q.sesion.Voces(6), k.llamadas) << k.que;
        EXPECT_EQ(q.sesion.paneles, k.paneles) << k.que << ": the radio banner is for drivers only";
    }
}
