/*
 * Checks the car object inside a small world built by MundoCoche: creation and removal, race
 * position, the handover of the fastest lap, wheel points, lap records, the strategy snapshot and
 * the sound gates. Crear makes a car and enters it in CochesPorID and in the session's
 * ListaCoches. A test then sets fields by hand, calls a method and reads the result back from the
 * car, the session or the recorded sounds. Removal has two stages: RetirarCoche marks the car
 * dead, and the engine's Dead pass frees it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/coche/comparadores.h"
#include "tests/engine/coche_fixture.h"

namespace {

// Times are fractions of a day, so a minute is 1 / 1440 and a second 1 / 86400.
constexpr double kMin = 1.0 / 1440;
const double kNo = SinTiempo;
constexpr int kEfectoJugadorEntra = 3;

}  // namespace

TEST(CocheModelo, CreationFillsTheTableAndAnnouncesEveryCarButTheProfileCar) {
    MundoCoche m;
    TCoche* perfil = m.Crear(0, true, false, "yo");
    EXPECT_EQ(CochesPorID[0], perfil);
    EXPECT_TRUE(m.sesion.efectos.empty());
    TCoche* otro = m.Crear(7, false, false, "Remoto");
    EXPECT_EQ(CochesPorID[7], otro);
    EXPECT_EQ(m.sesion.efectos, std::vector<int>{kEfectoJugadorEntra});
    // The given name is put in capitals and its first three letters become the Siglas: "Remoto"
    // gives REMOTO and REM.
    EXPECT_EQ(otro->Nombre, "REMOTO");
    EXPECT_EQ(otro->Siglas, "REM");
    EXPECT_EQ(otro->Pais, "es");
    EXPECT_EQ(otro->Escuderia, "ZVK Team");
    EXPECT_EQ(otro->VelocidadReferencia, 7000);
    EXPECT_EQ(otro->PasoMarcha, 0);
    EXPECT_EQ(otro->UltimasTramasMovimiento[3], "*********");
    EXPECT_TRUE(otro->UltimasTramasMovimiento[4].empty());
    EXPECT_EQ(perfil->VersionPrograma, "1.12C");
    // A new car's lap times start at 59:59.999, which is 3599.999 s / 86400, about 0.0416667 of a
    // day.
    EXPECT_NEAR(perfil->MejorVuelta.Tiempo, (59 * 60 + 59.999) / 86400, 1e-9);
    EXPECT_NEAR(perfil->VueltaActual.Tiempo, (59 * 60 + 59.999) / 86400, 1e-9);
    EXPECT_TRUE(otro->VersionPrograma.empty());
    EXPECT_EQ(otro->ImagenActual, "c07");
    EXPECT_EQ(otro->Z, 10);
    EXPECT_EQ(perfil->Z, 11);
    EXPECT_FALSE(otro->Visible);
}

TEST(CocheModelo, TheArrivalIsSilentWithoutSoundOnAServerOrMinimised) {
    struct Caso {
        const char* que;
        // A lambda without captures converts to a plain function pointer, which keeps the case
        // table a simple aggregate.
        void (*poner)(OpcionesCarrera&);
    };
    for (const Caso& k : {Caso{"sound off", [](OpcionesCarrera& o) { o.Sonidos = false; }},
                          Caso{"dedicated server", [](OpcionesCarrera& o) { o.ServidorDedicado = true; }},
                          Caso{"minimised", [](OpcionesCarrera& o) { o.Minimizado = true; }}}) {
        // A fresh world for each case: an option switched by the case before would otherwise
        // silence this one as well.
        MundoCoche m;
        k.poner(m.opciones);
        m.Crear(7, false, false, "Remoto");
        EXPECT_TRUE(m.sesion.efectos.empty()) << k.que;
    }
}

TEST(CocheModelo, RemovalClearsTheTableAndMarksTheCarAndItsChildrenDead) {
    MundoCoche m;
    TCoche* c = m.Crear(4);
    // Counted while the car and its children are still in the engine; they make up the eight
    // sprites that the Dead pass below takes away.
    const int sprites = m.motor.AllCount();
    c->RetirarCoche();
    EXPECT_EQ(CochesPorID[4], nullptr);
    // The car can still be read here because RetirarCoche only marks it. After m.motor.Dead() the
    // pointer c must not be used.
    EXPECT_TRUE(c->IsDead());
    EXPECT_TRUE(c->PingCoche->IsDead() && c->Sombra->IsDead() && c->Mecanicos->IsDead());
    m.motor.Dead();
    EXPECT_EQ(m.motor.AllCount(), sprites - 8);
}

TEST(CocheModelo, ACarWithoutItsWorldIsNeverPlacedOrMoved) {
    MotorSprites motor;
    // The empty EntornoCoche gives the car no circuit or session, so placing it, restarting it in
    // the pits and stepping it must leave its state alone: X stays 0 even at speed 1000.
    TCoche* c = new TCoche(motor, EntornoCoche{}, 4, 0, "Solo", "", "", true, false, 0, 0);
    c->ColocarEnSalida(true);
    c->ReiniciarEnBox();
    c->Velocidad = 1000;
    motor.Move(30);
    EXPECT_EQ(c->EstadoRedCoche, RedNoColocado);
    EXPECT_DOUBLE_EQ(c->X, 0);
    c->RetirarCoche();
    EXPECT_EQ(CochesPorID[4], nullptr);
}

TEST(CocheModelo, AFreedCarLeavesTheTable) {
    MundoCoche m;
    TCoche* c = m.Crear(5);
    c->Dead();  // freed by the engine without going through RetirarCoche
    m.motor.Dead();
    // The slot has to be emptied on this path too, or the table would go on pointing at freed
    // memory.
    EXPECT_EQ(CochesPorID[5], nullptr);
}

TEST(CocheModelo, PositionIsThePlaceInTheRaceOrderOrOne) {
    MundoCoche m;
    TCoche* a = m.Crear(1);
    TCoche* b = m.Crear(2);
    EXPECT_EQ(a->PosicionCarrera(), 1);
    EXPECT_EQ(b->PosicionCarrera(), 2);
    // A car that is not in the list gets position 1, rather than 0 or the 2 it had before.
    m.sesion.ListaCoches.clear();
    EXPECT_EQ(b->PosicionCarrera(), 1);
}

namespace {

// A session with drivers whose best practice laps are given.
struct Pilotos {
    MundoCoche m;
    // The best time and the list of laps are set separately, so a driver can be made with no lap
    // record to hand over. The first split is a third of the lap: a best of 1.5 minutes gives 30
    // s.
    TCoche* Piloto(int id, const std::string& nombre, double mejor, bool conVuelta) {
        TCoche* c = m.Crear(id, true, false, nombre, id);
        c->MejorVueltaPractica = mejor;
        if (conVuelta) {
            TTiemposCarrera t;
            t.TiempoVuelta = mejor;
            t.TiempoParcial1 = mejor / 3;
            t.VelocidadVuelta = 250;
            t.Ruedas = 1;
            c->ListaVueltasPractica.push_back(t);
        }
        return c;
    }
};

// Deriving from Pilotos lets a TEST_F body use m and Piloto directly. The table test below uses
// plain TEST instead and builds a new Pilotos for each case.
struct VueltaRapida : ::testing::Test, Pilotos {};

}  // namespace

// The session's fastest lap when its holder leaves: it passes to the best
// of the others with that lap's record, or is cleared, and never back to
// the leaving car on a tie.
TEST(VueltaRapidaSesion, WhenItsHolderLeavesItPassesToTheNextBestOrIsCleared) {
    struct Piloto_ {
        const char* nombre;
        double mejor;
        bool conVuelta;
    };
    // With laps of 1, 1.5 and 2 minutes, ANA leaving hands the record to BEA at 1.5. In the tie
    // BEA holds it and leaves, so ANA takes over with the same time.
    const struct {
        const char* caso;
        std::vector<Piloto_> pilotos;
        int sale;  // index of the car that leaves
        const char* titular;
        const char* esperado;
        double tiempo;
    } casos[] = {
        {"the only car", {{"ANA", kMin, true}}, 0, "ANA", "ANA", kMin},
        {"the next best takes it", {{"ANA", kMin, true}, {"BEA", 1.5 * kMin, true}, {"CAL", 2 * kMin, true}}, 0, "ANA",
         "BEA", 1.5 * kMin},
        {"a next car without a lap", {{"ANA", kMin, true}, {"BEA", kNo, false}}, 0, "ANA", "", kNo},
        {"a tie", {{"ANA", kMin, true}, {"BEA", kMin, true}}, 1, "BEA", "ANA", kMin},
    };
    for (const auto& c : casos) {
        Pilotos f;
        f.m.sesion.TipoSesion = 2;
        std::vector<TCoche*> coches;
        for (size_t i = 0; i < c.pilotos.size(); ++i)
            coches.push_back(f.Piloto(static_cast<int>(i) + 1, c.pilotos[i].nombre, c.pilotos[i].mejor, c.pilotos[i].conVuelta));
        // The holder is stored by name, and creation puts names in capitals, so the table spells
        // them that way to match.
        f.m.sesion.VueltaRapidaSesion.Piloto = c.titular;
        f.m.sesion.VueltaRapidaSesion.TiempoVuelta = kMin;
        coches[c.sale]->RetirarCoche();
        const TVuelta& v = f.m.sesion.VueltaRapidaSesion;
        EXPECT_EQ(v.Piloto, c.esperado) << c.caso;
        EXPECT_DOUBLE_EQ(v.TiempoVuelta, c.tiempo) << c.caso;
        // Wrapped in std::string because == between two const char* would compare addresses, not
        // text.
        if (std::string(c.esperado) == "BEA") {  // a lap record taken over whole
            EXPECT_DOUBLE_EQ(v.TiempoParcial1, c.tiempo / 3) << c.caso;
            EXPECT_DOUBLE_EQ(v.VelocidadVuelta, 250) << c.caso;
            EXPECT_EQ(v.Ruedas, 1) << c.caso;
        }
    }
}

TEST_F(VueltaRapida, InARaceTheListIsSortedByPositionAfterwards) {
    m.sesion.TipoSesion = 4;
    m.sesion.InicioCarrera = 1;
    TCoche* a = Piloto(1, "ANA", kNo, false);
    TCoche* b = Piloto(2, "BEA", kNo, false);
    TCoche* c = Piloto(3, "CAL", kNo, false);
    a->MejorVueltaCarrera = kMin;
    b->Vueltas = 1;
    c->Vueltas = 3;
    m.sesion.VueltaRapidaSesion.Piloto = "ANA";
    a->RetirarCoche();
    // The cars were created in the order a, b, c, so c can only be in front through sorting: its
    // three laps beat the one of b.
    EXPECT_EQ(m.sesion.ListaCoches.front(), c);
}

TEST(CocheModelo, TheCameraFallsBackToThePlayersCar) {
    MundoCoche m;
    TCoche* yo = m.Crear(1);
    TCoche* otro = m.Crear(2);
    m.sesion.CocheJugador = yo;
    m.sesion.SpriteCamara = otro;
    // The camera is on the car that leaves; if it stayed there it would point at a sprite the
    // engine is about to free.
    otro->RetirarCoche();
    EXPECT_EQ(m.sesion.SpriteCamara, yo);
}

TEST(CocheModelo, WheelPoints) {
    MundoCoche m;  // 400 x 80 pixels
    TCoche* c = m.Crear(1);
    c->Width = 32;  // d = 10, s = 8 narrow, 16 wide
    c->CentroX = 100;
    c->CentroY = 40;
    c->CosRumbo = 1;
    c->SenRumbo = 0;
    // A wheel lies d along the heading and s across it, less 2 on each coordinate: x = 100 + 10 -
    // 2 = 108 and, on the left, y = 40 - 8 - 2 = 30. The argument picks s: true gives 8, false
    // gives 16.
    EXPECT_EQ(c->RuedaDelanteraIzquierdaX(true), 108);
    EXPECT_EQ(c->RuedaDelanteraIzquierdaY(true), 30);
    EXPECT_EQ(c->RuedaDelanteraDerechaY(true), 46);
    EXPECT_EQ(c->RuedaTraseraIzquierdaX(false), 88);
    EXPECT_EQ(c->RuedaTraseraDerechaY(false), 54);
    c->CosRumbo = 0;
    c->SenRumbo = 1;  // facing down the screen: left is +x
    EXPECT_EQ(c->RuedaDelanteraIzquierdaX(true), 106);
    EXPECT_EQ(c->RuedaDelanteraIzquierdaY(true), 48);
    c->Trompo = true;  // the right pair loses its side offset
    // With its side offset this wheel would be at 100 - 8 - 2 = 90; without it, x is 100 - 2 = 98.
    EXPECT_EQ(c->RuedaDelanteraDerechaX(true), 98);
    EXPECT_EQ(c->RuedaDelanteraIzquierdaX(true), 106);
    c->Trompo = false;
    c->EsMoto = true;
    // A motorcycle has no side offset at all, so left and right, narrow and wide, give the same
    // 98.
    for (bool e : {true, false}) {
        EXPECT_EQ(c->RuedaDelanteraIzquierdaX(e), 98);
        EXPECT_EQ(c->RuedaTraseraDerechaX(e), 98);
    }
    c->EsMoto = false;
    c->CentroX = 2;
    c->CentroY = 500;  // beyond the picture: clamped to 0 and height - 4
    // Unclamped, the point would be x = 2 - 16 - 2 = -16 and y = 500 - 10 - 2 = 488, in a picture
    // 80 pixels high.
    EXPECT_EQ(c->RuedaTraseraDerechaX(false), 0);
    EXPECT_EQ(c->RuedaTraseraDerechaY(false), 76);
}

TEST(CocheModelo, ClearingLapRecordsPerSessionKind) {
    MundoCoche m;
    TCoche* c = m.Crear(1);
    // Run again before each clearing call, so a field emptied by the previous call cannot pass as
    // cleared by the next.
    auto llenar = [&] {
        c->Vueltas = 5;
        c->VueltasSesion = 4;
        c->MejorVueltaPractica = c->MejorVueltaClasificacion = c->MejorVueltaCarrera = kMin;
        c->MejoresSectoresCarrera = {kMin, kMin, kMin};
        c->ListaVueltasPractica.resize(2);
        c->ListaVueltasCarrera.resize(3);
        c->EstrategiaGuardada = true;
        c->TiempoEstrategia = kMin;
        c->TiempoSalida = kMin;
        c->Retirado = c->EstadoEspecial = true;
    };
    llenar();
    c->BorrarVueltasPractica();
    EXPECT_TRUE(c->ListaVueltasPractica.empty());
    EXPECT_EQ(c->Vueltas, 0);
    EXPECT_EQ(c->VueltasSesion, 0);
    EXPECT_DOUBLE_EQ(c->MejorVueltaPractica, kNo);
    // The race best has to survive a practice clear.
    EXPECT_DOUBLE_EQ(c->MejorVueltaCarrera, kMin);
    EXPECT_FALSE(c->EstrategiaGuardada);
    EXPECT_FALSE(c->Retirado);
    llenar();
    c->BorrarVueltasCarrera();
    EXPECT_TRUE(c->ListaVueltasCarrera.empty());
    EXPECT_EQ(c->VueltasSesion, 4);  // the race keeps the session's lap counter
    // Unlike the practice clear above, the race clear leaves the saved strategy in place.
    EXPECT_TRUE(c->EstrategiaGuardada);
    EXPECT_DOUBLE_EQ(c->MejoresSectoresCarrera[1], kNo);
    EXPECT_DOUBLE_EQ(c->TiempoSalida, kNo);
    llenar();
    c->EstadoRedCoche = RedFuera;  // a car out of the session stays retired
    c->BorrarVueltasClasificacion();
    EXPECT_TRUE(c->Retirado);
    EXPECT_DOUBLE_EQ(c->MejorVueltaClasificacion, kNo);
}

TEST(CocheModelo, StrategySnapshotKeepsTheBestQualifyingLap) {
    MundoCoche m;
    m.opciones.Estrategia = true;
    m.sesion.TipoSesion = 3;
    TCoche* c = m.Crear(1);
    c->MejorVueltaClasificacion = 2 * kMin;
    c->DesgasteRuedas = {10, 11, 12, 13};
    c->SetUpRuedas = 1;
    c->GuardarDatosEstrategia();
    EXPECT_TRUE(c->EstrategiaGuardada);
    EXPECT_EQ(c->RuedasEstrategia, 1);
    // The new wear makes an overwrite visible: the best lap still equals the saved two minutes, so
    // the stored 10 has to remain.
    c->DesgasteRuedas = {50, 50, 50, 50};
    c->GuardarDatosEstrategia();  // not faster: nothing changes
    EXPECT_DOUBLE_EQ(c->DesgasteGuardado[0], 10);
    m.sesion.TipoSesion = 2;
    // One minute does beat the saved two, so the session type is the one reason left to refuse it.
    c->MejorVueltaClasificacion = kMin;
    c->GuardarDatosEstrategia();  // practice: no snapshot
    EXPECT_DOUBLE_EQ(c->TiempoEstrategia, 2 * kMin);
}

TEST(CocheModelo, SoundGates) {
    MundoCoche m;
    TCoche* bot = m.Crear(1, true, true);
    TCoche* humano = m.Crear(2, true, false);
    bot->ReproducirSonidoCoche(SonDerrape);
    EXPECT_TRUE(m.sonidos.empty());  // a bot the camera does not follow is silent
    bot->Seguido = true;
    bot->ReproducirSonidoCoche(SonDerrape);
    EXPECT_EQ(m.sonidos, std::vector<std::string>{"+1"});
    // Creating the cars has already recorded arrival effects, which would hide whether the voice
    // call adds one.
    m.sesion.efectos.clear();
    bot->ReproducirSonido(41);
    EXPECT_TRUE(m.sesion.efectos.empty());  // never a voice for a bot
    EXPECT_EQ(m.sesion.paneles, 0);
    m.opciones.Sonidos = false;
    humano->ReproducirSonido(41);
    EXPECT_TRUE(m.sesion.efectos.empty());
    EXPECT_EQ(m.sesion.paneles, 1);  // the radio banner shows with sound off
}
