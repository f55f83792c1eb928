/*
 * Places cars by hand close to each other, runs simulation steps and checks what they notice and
 * do: slipstream, flags, radar, the side to pass on, KERS and DRS. Trafico supplies the world,
 * Poner creates a car and fixes its position, and Mover(30) steps that one car by 30 ms while the
 * others stand still. Cars find each other through the session's ListaCoches. The table tests
 * reuse one world, so they empty that list after each case to keep earlier cars out of the next
 * one. The DRS fixtures replace the ring with a map made of a single line code.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/engine/coche_fixture.h"

namespace {

constexpr int kVozBanderaAzul = 33;
constexpr int kVozUtilizaDRS = 40;

// Cars on the top straight of a ring, heading east (0 degrees).
struct Trafico : ::testing::Test {
    // The default argument makes this the default constructor GoogleTest needs, while derived
    // fixtures can pass their own map. A cell is 4 pixels, so 300 x 100 cells make a 1200 x 400
    // picture, with the middle of the top straight at y = 100.
    explicit Trafico(std::vector<std::string> filas = FilasAnillo(300, 100, 30)) : m(std::move(filas)) {
        m.lag.TiempoSalto = 0;  // no ghost time after the placement
    }
    MundoCoche m;

    // ColocarEnSalida must come first, since it sets a position of its own that the lines after it
    // replace. The car ends up standing still with its pedals released, so the gap a test asks for
    // is the one the step sees.
    TCoche* Poner(int id, double cx, double cy, bool bot = false) {
        TCoche* c = m.Crear(id, true, bot, "PILOTO" + std::to_string(id));
        c->ColocarEnSalida(false);
        c->Rumbo = c->RumboPreciso = 0;
        // The sines and cosines are stored beside the angle, so they have to be set to match a
        // heading of 0.
        c->CosAvance = c->CosRumbo = 1;
        c->SenAvance = c->SenRumbo = 0;
        // X and Y are the corner of the image and CentroX and CentroY its middle; moving one pair
        // without the other would leave the car in two places.
        c->X = cx - c->MitadImagen;
        c->Y = cy - c->MitadImagen;
        c->CentroX = cx;
        c->CentroY = cy;
        c->Velocidad = 0;
        c->Acelerador = c->Freno = 0;
        c->Gasolina = 100;
        return c;
    }
    // A follower at full throttle above the slipstream threshold.
    void Lanzar(TCoche* c, double v = 6000) {
        // Fixes the reference speed, from which the slipstream threshold is worked out, so the
        // default 6000 lies above it.
        c->VelocidadReferencia = 7000;
        c->Velocidad = v;
        c->Acelerador = 128;
    }
    int Voces(int n) const { return static_cast<int>(std::count(m.sesion.efectos.begin(), m.sesion.efectos.end(), n)); }

    void SetUp() override {
        // Practice is the default, in the phase used once the lights are out. Tests that need a
        // race change TipoSesion before they place their cars.
        m.sesion.TipoSesion = 2;
        m.sesion.FaseCarrera = 3;
    }
};

}  // namespace

TEST_F(Trafico, SlipstreamPushesOnlyInsideTheConeAndDistance) {
    struct Caso {
        // The two circles reach from 15 to 95 and from 85 to 205 pixels ahead, so they overlap and
        // leave no gap. At 204 the car is 59 from the second centre and inside; at 206 it is 61
        // away and outside. The pair 55, 45 misses the first circle, being 46 from its centre.
        double dx, dy;
        bool rebufo;
    };
    // Probe 1 sits 55 ahead (radius 40), probe 2 145 ahead (radius 60), both one pixel left.
    for (const Caso& c : {Caso{55, 0, true}, Caso{90, 0, true}, Caso{145, 0, true}, Caso{145, 55, true},
                          Caso{204, 0, true}, Caso{206, 0, false}, Caso{55, 45, false}, Caso{-55, 0, false},
                          Caso{0, 30, false}, Caso{300, 0, false}}) {
        TCoche* a = Poner(1, 400, 100);
        Poner(2, 400 + c.dx, 100 + c.dy);
        Lanzar(a);
        a->Mover(30);
        EXPECT_EQ(a->EnRebufo, c.rebufo) << c.dx << "," << c.dy;
        EXPECT_EQ(a->VelocidadRebufo > 0, c.rebufo) << c.dx << "," << c.dy;
        EXPECT_EQ(a->EmpujeRebufo, c.rebufo);
        // Empties the race order so that the next pair meets only each other.
        m.sesion.ListaCoches.clear();
    }
}

TEST_F(Trafico, SlipstreamNeedsThrottleSpeedAndTheSimulation) {
    struct Caso {
        double velocidad, acelerador;
        bool simulacion, empuje;
    };
    // The threshold is 7000 x 86 / 128 = 4703.125.
    for (const Caso& c : {Caso{4800, 128, true, true}, Caso{4700, 128, true, false}, Caso{6000, 0, true, false},
                          Caso{6000, 128, false, false}}) {
        m.opciones.Simulacion = c.simulacion;
        TCoche* a = Poner(1, 400, 100);
        Poner(2, 455, 100);
        Lanzar(a, c.velocidad);
        a->Acelerador = c.acelerador;
        a->Mover(30);
        // Being in the slipstream depends on position alone, so it holds in all four cases; speed,
        // throttle and the simulation option decide only whether there is a push.
        EXPECT_TRUE(a->EnRebufo);
        EXPECT_EQ(a->VelocidadRebufo > 0, c.empuje) << c.velocidad << " " << c.acelerador;
        m.sesion.ListaCoches.clear();
    }
}

// The first factor depends on the bonus already held: from 0 it is 1, while a bonus of 256 would
// halve the push.
TEST_F(Trafico, APushOfTwoUnitsPerStepFromNothing) {
    TCoche* a = Poner(1, 400, 100);
    Poner(2, 455, 100);
    Lanzar(a);
    a->Mover(30);
    // (1 - 0 / 512) x (256 / 128) x 1
    EXPECT_NEAR(a->VelocidadRebufo, 2, 1e-9);
}

TEST_F(Trafico, AStrongSlipstreamInvalidatesTheLap) {
    for (const auto& [bono, invalida] : {std::pair{102.0, false}, std::pair{103.0, true}}) {
        TCoche* a = Poner(1, 400, 100);
        Poner(2, 800, 100);  // out of reach: no push, only the check
        // The bonus is set directly because a single step adds only about 2. The two values sit on
        // either side of the limit: 102 keeps the lap and 103 loses it.
        a->VelocidadRebufo = bono;
        a->VueltaInvalida = false;
        a->TiempoSenalInvalida = 0;
        a->Mover(30);
        EXPECT_EQ(a->VueltaInvalida, invalida) << bono;
        EXPECT_EQ(a->TiempoSenalInvalida > 0, invalida) << bono;
        m.sesion.ListaCoches.clear();
    }
}

TEST_F(Trafico, ALoneCarSetsNoFlagRadarOrSlipstream) {
    TCoche* a = Poner(1, 400, 100);
    Lanzar(a);
    // Several steps, so that a flag or bonus that builds up over time would show as well.
    for (int i = 0; i < 5; ++i) a->Mover(30);
    EXPECT_FALSE(a->EnRebufo || a->BanderaAzul || a->AmarillaDelante || a->CercaDelante);
    EXPECT_FALSE(a->RadarAdelantar || a->RadarFrente1 || a->RadarFrente2 || a->RadarIzquierda || a->RadarDerecha ||
                 a->RadarDetrasIzquierda || a->RadarDetrasDerecha);
    EXPECT_DOUBLE_EQ(a->VelocidadRebufo, 0);
}

TEST_F(Trafico, BlueFlagForTheCarAboutToBeLappedOnlyInRaces) {
    for (const int tipo : {4, 5, 2, 3}) {
        m.sesion.TipoSesion = tipo;
        m.sesion.efectos.clear();
        TCoche* lento = Poner(1, 400, 100);
        TCoche* lider = Poner(2, 310, 100);  // 90 px behind
        // Progress counts three sectors a lap, and sector 0 is the last of the lap, not the first:
        // 3 x 3 + 0 = 9 for sector 1 and 3 x 3 + 2 = 11 for sector 0. The leader is therefore
        // ahead in the race though behind on the road.
        lento->Vueltas = 3;
        lento->TramoActual = 1;  // progress 9
        lider->Vueltas = 3;
        lider->TramoActual = 0;  // progress 11: two sectors ahead
        // The slower car raises its own flag and voice in its own step; BanderaAzulOtro is written
        // on it later, by the leader's step.
        lento->Mover(30);
        const bool carrera = tipo == 4 || tipo == 5;
        EXPECT_EQ(lento->BanderaAzul, carrera) << tipo;
        EXPECT_EQ(Voces(kVozBanderaAzul), carrera ? 1 : 0);
        // The leader, stepped with the slower car ahead, marks it as being lapped.
        lider->Mover(30);
        EXPECT_EQ(lento->BanderaAzulOtro, carrera) << tipo;
        m.sesion.ListaCoches.clear();
    }
}

TEST_F(Trafico, TheBlueFlagVoiceOncePerLappingCar) {
    m.sesion.TipoSesion = 4;
    TCoche* lento = Poner(1, 400, 100);
    TCoche* lider = Poner(2, 310, 100);
    lento->Vueltas = 3;
    lento->TramoActual = 1;
    lider->Vueltas = 3;
    lider->TramoActual = 0;
    for (int i = 0; i < 4; ++i) {
        // Put back before each step so that the gap stays at 90 pixels and the same flag situation
        // is met four times.
        lento->X = 400 - lento->MitadImagen;
        lento->CentroX = 400;
        lento->Velocidad = 0;
        lento->Mover(30);
    }
    EXPECT_TRUE(lento->BanderaAzul);
    EXPECT_EQ(Voces(kVozBanderaAzul), 1);
    // The car remembers who it was warned about, which ties the voice to the lapping car and not
    // to the step.
    EXPECT_EQ(lento->NombreBanderaAzul, "PILOTO2");
}

TEST_F(Trafico, ACarInTroubleAheadShowsTheYellowToHumansOnly) {
    for (const bool bot : {false, true}) {
        // Set for the human as well, so that the two cases differ only in who drives.
        m.circuito.nombreIA = "prueba";
        TCoche* a = Poner(1, 400, 100, bot);
        TCoche* b = Poner(2, 650, 100);
        b->EnApuros = true;
        a->Mover(30);
        EXPECT_EQ(a->AmarillaDelante, !bot);
        m.sesion.ListaCoches.clear();
    }
}

TEST_F(Trafico, RadarFlagsFollowWhereTheOtherCarIs) {
    struct Caso {
        double dx, dy;
        // At 60 pixels ahead only the overtaking flag is up. At 20 both front flags and both side
        // flags replace it, because the other car is then across the whole nose.
        bool adelantar, frente1, frente2, izquierda, derecha, detrasIzq, detrasDer;
    };
    // Left of a car heading east is up the screen (negative y).
    for (const Caso& c : {Caso{60, 0, true, false, false, false, false, false, false},
                          Caso{20, 0, false, true, true, true, true, false, false},
                          Caso{1, -40, false, false, false, true, false, false, false},
                          Caso{1, 40, false, false, false, false, true, false, false},
                          Caso{-60, -30, false, false, false, false, false, true, false},
                          Caso{-60, 30, false, false, false, false, false, false, true}}) {
        TCoche* a = Poner(1, 400, 100);
        Poner(2, 400 + c.dx, 100 + c.dy);
        a->Mover(30);
        EXPECT_EQ(a->RadarAdelantar, c.adelantar) << c.dx << "," << c.dy;
        EXPECT_EQ(a->RadarFrente1, c.frente1) << c.dx << "," << c.dy;
        EXPECT_EQ(a->RadarFrente2, c.frente2) << c.dx << "," << c.dy;
        EXPECT_EQ(a->RadarIzquierda, c.izquierda) << c.dx << "," << c.dy;
        EXPECT_EQ(a->RadarDerecha, c.derecha) << c.dx << "," << c.dy;
        EXPECT_EQ(a->RadarDetrasIzquierda, c.detrasIzq) << c.dx << "," << c.dy;
        EXPECT_EQ(a->RadarDetrasDerecha, c.detrasDer) << c.dx << "," << c.dy;
        m.sesion.ListaCoches.clear();
    }
    // A car it cannot hit is not steered round: none with collisions off,
    // nor one shown with the lag mark, nor another program's car in its
    // ghost time after a jump; each still gives its slipstream. A car of
    // this program in its ghost time after a placement (the grid at the
    // start) is steered round as ever: it turns solid where it is.
    const struct Fantasma {
        const char* nombre;
        bool local;
        int32_t lag, salto;
        bool radar;
    } fantasmas[] = {{"lag mark", false, 3000, 0, false},
                     {"another program's, after a jump", false, 0, 3000, false},
                     {"this program's, after a placement", true, 0, 3000, true}};
    for (const Fantasma& c : fantasmas) {
        TCoche* a = Poner(1, 400, 100);
        TCoche* b = Poner(2, 440, 100);
        // These are set after Poner, and only a is stepped, so the times of b still stand when a
        // looks at it.
        b->Local = c.local;
        b->TiempoLAG = c.lag;
        b->TiempoSalto = c.salto;
        a->Mover(30);
        // The front flags are taken together because at 40 pixels the test does not care which of
        // them sees the car, only whether one does.
        EXPECT_EQ(a->RadarAdelantar || a->RadarFrente1 || a->RadarFrente2, c.radar) << c.nombre;
        EXPECT_TRUE(a->EnRebufo) << c.nombre;
        m.sesion.ListaCoches.clear();
    }
    m.opciones.Colisiones = false;
    TCoche* a = Poner(1, 400, 100);
    // At 20 pixels the table above raises RadarFrente1, so the collision option alone explains its
    // absence here.
    Poner(2, 420, 100);
    a->Mover(30);
    EXPECT_FALSE(a->RadarAdelantar || a->RadarFrente1);
}

// A car left on its grid slot, no throttle, is seen in the way across the
// car's width and far ahead; one that drives off, or is off its slot, is
// any other car.
TEST_F(Trafico, ACarLeftOnItsGridSlotIsSeenInTheWayFarAhead) {
    const struct Caso {
        const char* nombre;
        double dx, dy;
        bool enSitio;
        double acelerador;
        bool parado, porDerecha;
    } casos[] = {
        {"ahead, a little left", 150, -10, true, 0, true, true},
        {"ahead, a little right", 150, 10, true, 0, true, false},
        {"driving off its slot", 150, 0, true, 64, false, false},
        {"off its slot", 150, 0, false, 0, false, false},
        {"beside the way", 150, 50, true, 0, false, false},
        {"behind", -60, 0, true, 0, false, false},
        {"too far", 260, 0, true, 0, false, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        TCoche* a = Poner(1, 400, 100);
        TCoche* b = Poner(2, 400 + k.dx, 100 + k.dy);
        b->Acelerador = k.acelerador;
        // A car counts as on its slot when its position matches SitioX and SitioY; moving the slot
        // 40 pixels back makes the same car an ordinary one.
        b->SitioX = k.enSitio ? b->X : b->X - 40;
        b->SitioY = b->Y;
        a->Mover(30);
        EXPECT_EQ(a->RadarParado, k.parado);
        // The free side is opposite to the offset: a car 10 pixels to the left (negative y) is
        // passed on the right.
        EXPECT_EQ(a->ParadoPorDerecha, k.porDerecha);
        m.sesion.ListaCoches.clear();
    }
}

TEST_F(Trafico, KersSpendsEnergyByItsDivisor) {
    struct Caso {
        double divisor, energia, empuje;
    };
    // 30 ms: the energy falls by 30 / divisor, the push is 1500 / 128 / divisor.
    for (const Caso& c : {Caso{1, 970, 1500.0 / 128}, Caso{2, 985, 1500.0 / 128 / 2}}) {
        TCoche* a = Poner(1, 400, 100);
        // Speed 3000 is below the slipstream threshold and no other car is near, so the push comes
        // from KERS alone. With divisor 2 the energy goes from 1000 to 985 and the push is about
        // 5.86 instead of 11.72.
        Lanzar(a, 3000);
        a->TieneKers = a->KersPulsado = true;
        a->EnergiaKers = 1000;
        a->DivisorKers = c.divisor;
        a->Mover(30);
        EXPECT_NEAR(a->EnergiaKers, c.energia, 1e-9);
        EXPECT_NEAR(a->VelocidadKers, c.empuje, 1e-9);
        EXPECT_TRUE(a->KersDesplegado);
        m.sesion.ListaCoches.clear();
    }
    TCoche* a = Poner(1, 400, 100);
    Lanzar(a, 3000);
    a->TieneKers = a->KersPulsado = a->EnBoxes = true;
    a->EnergiaKers = 1000;
    a->Mover(30);
    EXPECT_DOUBLE_EQ(a->EnergiaKers, 1000);  // never in the pit lane
}

TEST_F(Trafico, BrakingHarvestsAndTheLapLineBanks) {
    TCoche* a = Poner(1, 400, 100);
    a->TieneKers = true;
    for (int i = 0; i < 100; ++i) {
        // Braking would slow the car and change what each step recovers, so the speed is restored
        // every time. The 100 steps of 20 ms gather 3600, an average of 36 a step.
        a->Velocidad = 5000;
        a->Freno = 128;
        a->Mover(20);
    }
    EXPECT_NEAR(a->KersRecuperado, 3600, 1e-6);
    a->EnergiaKers = 1000;
    // The store is capped at 4096: 1000 + 3600 = 4600, so 3096 moves across and the remaining 504
    // stays as recovered energy.
    a->BancarKers();
    EXPECT_NEAR(a->EnergiaKers, 4096, 1e-6);
    EXPECT_NEAR(a->KersRecuperado, 504, 1e-6);
}

namespace {

// A straight painted all over with one code, for the DRS lines.
std::vector<std::string> Pintada(char codigo) {
    std::vector<std::string> f(100, std::string(300, codigo));
    return f;
}

struct DRS : Trafico {
    DRS() : Trafico(Pintada('6')) {}
};
struct DRSDeteccion : Trafico {
    DRSDeteccion() : Trafico(Pintada('5')) {}
};
struct DRSFin : Trafico {
    DRSFin() : Trafico(Pintada('7')) {}
};

}  // namespace

TEST_F(DRS, TheActivationLineOpensOnlyInRacesCloseBehindADryTrack) {
    struct Caso {
        // The cases sit at the limits: three laps open the flap and two do not, and a meteo value
        // of 64 still counts as dry while 65 does not. Session types 4 and 5 both count as races.
        int tipo, vueltas, meteo;
        double delante;  // distance to the car ahead; 0 for none
        bool disponible;
    };
    for (const Caso& c : {Caso{4, 3, 0, 150, true}, Caso{4, 3, 0, 0, false}, Caso{3, 3, 0, 150, false},
                          Caso{4, 2, 0, 150, false}, Caso{4, 3, 65, 150, false}, Caso{5, 3, 64, 150, true}}) {
        m.sesion.TipoSesion = c.tipo;
        m.sesion.ValorMeteo = c.meteo;
        TCoche* a = Poner(1, 400, 200);
        if (c.delante > 0) Poner(2, 400 + c.delante, 200);
        a->Vueltas = static_cast<int16_t>(c.vueltas);
        a->Mover(30);
        EXPECT_EQ(a->DRSDisponible, c.disponible) << c.tipo << " " << c.vueltas << " " << c.meteo;
        m.sesion.ListaCoches.clear();
    }
}

TEST_F(DRS, AnUnusedFlapIsRemindedAfterThreeAndAHalfSeconds) {
    m.sesion.TipoSesion = 4;
    TCoche* a = Poner(1, 400, 200);
    // Needed even though it is never stepped: without a car close ahead the flap would not become
    // available.
    TCoche* b = Poner(2, 550, 200);
    a->Vueltas = 3;
    // After 116 steps only 3480 ms have passed, so the 117th is the first beyond 3500. The timer
    // is then back at 0 and the voice has sounded once.
    for (int i = 0; i < 117; ++i) {  // 3510 ms
        a->X = 400 - a->MitadImagen;
        a->CentroX = 400;
        a->Velocidad = 0;
        a->Mover(30);
    }
    EXPECT_TRUE(a->DRSDisponible);
    EXPECT_EQ(Voces(kVozUtilizaDRS), 1);
    EXPECT_EQ(a->TiempoAvisoDRS, 0);
    (void)b;
}

TEST_F(DRSDeteccion, TheDetectionLineNeedsALapAndADryTrack) {
    // Detection asks for less than activation: two laps are enough, and it works in the practice
    // session that SetUp chose.
    for (const auto& [vueltas, meteo, activado] : {std::tuple{2, 0, true}, std::tuple{1, 0, false}, std::tuple{2, 70, false}}) {
        m.sesion.ValorMeteo = meteo;
        TCoche* a = Poner(1, 400, 200);
        a->Vueltas = static_cast<int16_t>(vueltas);
        a->Mover(30);
        EXPECT_EQ(a->DRSActivado, activado) << vueltas << " " << meteo;
        m.sesion.ListaCoches.clear();
    }
}

TEST_F(DRSFin, TheEndOfTheZoneClosesTheFlapInRaces) {
    for (const int tipo : {4, 2}) {
        m.sesion.TipoSesion = tipo;
        TCoche* a = Poner(1, 400, 200);
        a->DRSAbierto = a->DRSDisponible = a->DRSActivado = true;
        a->Mover(30);
        EXPECT_FALSE(a->DRSDisponible);
        EXPECT_FALSE(a->DRSActivado);
        // Outside a race the flap itself stays open, although both DRS flags are cleared either
        // way.
        EXPECT_EQ(a->DRSAbierto, tipo != 4) << tipo;
        m.sesion.ListaCoches.clear();
    }
}

TEST_F(Trafico, TheSideToPassOnIsWhereTheTrackIsThenAwayFromTheCar) {
    struct Caso {
        // Positive dy puts the other car to the right, so at y = 100 an offset of 5 means passing
        // on the left. At y = 60 the same offset gives the right, because the grass rules out the
        // left.
        double cy, dy;
        bool derecha;
    };
    // Mid-track both verges are track: pass on the side the car ahead leaves
    // open. Near the top edge the left verge is grass: pass on the right.
    for (const Caso& c : {Caso{100, 5, false}, Caso{100, -5, true}, Caso{60, 5, true}}) {
        TCoche* a = Poner(1, 400, c.cy);
        Poner(2, 460, c.cy + c.dy);
        a->Mover(30);
        EXPECT_TRUE(a->RadarAdelantar) << c.cy << " " << c.dy;
        EXPECT_EQ(a->AdelantarPorDerecha, c.derecha) << c.cy << " " << c.dy;
        m.sesion.ListaCoches.clear();
    }
}
