#include "engine/coche/conductor_ia.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "tests/engine/coche_fixture.h"

namespace {

// A straight of asphalt 800 x 128 pixels (rows 4..35 of cells) between grass
// and walls, with a pit lane ("e") in columns 150..170 of rows 30..35.
std::vector<std::string> FilasPista() {
    std::vector<std::string> f;
    f.push_back(std::string(200, 'i'));
    for (int i = 0; i < 3; ++i) f.push_back("i" + std::string(198, 'g') + "i");
    for (int i = 0; i < 32; ++i) f.push_back("i" + std::string(198, 'a') + "i");
    for (int i = 0; i < 3; ++i) f.push_back("i" + std::string(198, 'g') + "i");
    f.push_back(std::string(200, 'i'));
    for (int y = 30; y < 36; ++y)
        for (int x = 150; x <= 170; ++x) f[static_cast<size_t>(y)][static_cast<size_t>(x)] = 'e';
    return f;
}

// What a recorded frame says at one place of the line.
struct Grabado {
    double velocidad = 4000;  // of a top speed of 9000
    double acelerador = 128, freno = 0, derecha = 0, izquierda = 0;
    bool drs = false, kers = false, tieneKers = false;
};

TFotogramaVuelta FrameEn(double x, double y, const Grabado& g = {}) {
    TEstadoFotograma e;
    e.X = x;
    e.Y = y;
    e.Velocidad = g.velocidad;
    e.Acelerador = g.acelerador;
    e.Freno = g.freno;
    e.GiroDerecha = g.derecha;
    e.GiroIzquierda = g.izquierda;
    e.DRSAbierto = g.drs;
    e.KersPulsado = g.kers;
    e.TieneKers = g.tieneKers;
    return CodificarFotograma(e, TEscalasFotograma{9000, 20000, 4096, 18000, false});
}

// Frames every 50 pixels along the middle of the straight (centre y 80), and
// a short pit line.
TDatosIA LineasRecta() {
    TDatosIA ia;
    ia.Precision = 90;
    ia.VelocidadTope = 9000;
    for (int i = 0; i < 16; ++i) ia.Trazada.push_back(FrameEn(50 * i, 64));
    for (int i = 0; i < 4; ++i) ia.TrazadaBoxes.push_back(FrameEn(600 + 20 * i, 120));
    ia.IndiceEntradaBoxes = 11;
    ia.IndiceSalidaBoxes = 14;
    return ia;
}

struct ConductorIA : ::testing::Test {
    MundoCoche m{FilasPista()};
    TCoche* coche = nullptr;
    TBotIA bot;
    TDatosIA ia;

    void SetUp() override {
        m.sesion.TipoSesion = 2;
        m.sesion.FaseCarrera = 3;
        m.sesion.VueltasCarrera = 10;
        coche = m.Crear(1, true, true, "BOT");
        ia = LineasRecta();
        Poner(100, 80, 0);
        coche->EstadoRedCoche = RedConduciendo;
        coche->FactorTraccion = 10;
        coche->Gasolina = 50;
        coche->AvisoGasolina = 2;
    }
    // The car's centre at (x, y) heading `rumbo` degrees.
    void Poner(double x, double y, double rumbo) {
        coche->X = x - coche->MitadImagen;
        coche->Y = y - coche->MitadImagen;
        coche->CentroX = x;
        coche->CentroY = y;
        coche->Rumbo = coche->RumboPreciso = rumbo;
        coche->CosAvance = std::cos(rumbo * M_PI / 180);
        coche->SenAvance = std::sin(rumbo * M_PI / 180);
    }
    bool Conducir(int lag = 30) { return ConducirIA(*coche, bot, ia, lag); }
};

TEST_F(ConductorIA, DoesNothingWithoutBothLines) {
    for (bool sinBoxes : {true, false}) {
        TDatosIA incompleta = ia;
        (sinBoxes ? incompleta.TrazadaBoxes : incompleta.Trazada).clear();
        coche->Acelerador = coche->Freno = coche->GiroIzquierda = coche->GiroDerecha = 50;
        EXPECT_TRUE(ConducirIA(*coche, bot, incompleta, 30));
        EXPECT_EQ(coche->Acelerador + coche->Freno + coche->GiroIzquierda + coche->GiroDerecha, 0);
        EXPECT_EQ(coche->IndiceTrazada, 0);
    }
}

TEST_F(ConductorIA, FollowsTheNearestFrameAheadAndAccelerates) {
    EXPECT_TRUE(Conducir());
    // The front point (116, 79) is on frame 2 (centre 116, 80).
    EXPECT_EQ(coche->IndiceTrazada, 2);
    EXPECT_EQ(coche->IndiceAnticipacion, 2);
    EXPECT_EQ(bot.IndicePasado, 2);
    // Slower than half the recorded speed: throttle up by the traction factor.
    EXPECT_DOUBLE_EQ(coche->Acelerador, 10);
    EXPECT_EQ(coche->Freno, 0);
    EXPECT_EQ(bot.ModoEvasion, 0);
    EXPECT_TRUE(Conducir(60));
    EXPECT_DOUBLE_EQ(coche->Acelerador, 30);
}

TEST_F(ConductorIA, WaitsForTheStartAndReactsLate) {
    coche->EstadoRedCoche = RedEsperando;
    EXPECT_TRUE(Conducir());
    EXPECT_EQ(coche->Acelerador, 0);

    // At the lights each call draws a new delay: a short frame never gets through.
    coche->EstadoRedCoche = RedSemaforo;
    for (int i = 0; i < 20; ++i) {
        Conducir(1);
        EXPECT_GE(bot.RetrasoReaccion, -1);
        EXPECT_LE(bot.RetrasoReaccion, 498);
    }
    coche->EstadoRedCoche = RedConduciendo;
    bot.RetrasoReaccion = 100;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Conducir());
        EXPECT_EQ(coche->Acelerador, 0) << i;
    }
    EXPECT_TRUE(Conducir());
    EXPECT_GT(coche->Acelerador, 0);
}

TEST_F(ConductorIA, OutOfFuelRetiresTheCarToItsBox) {
    m.sesion.TipoSesion = 4;
    coche->Gasolina = 0;
    m.opciones.Gasolina = false;
    EXPECT_TRUE(Conducir());
    m.opciones.Gasolina = true;
    EXPECT_FALSE(Conducir());
    EXPECT_TRUE(coche->Retirado);
    EXPECT_TRUE(coche->EstadoEspecial);
    EXPECT_EQ(coche->EstadoCoche, CocheSinGasolina);
    EXPECT_EQ(coche->EstadoRedCoche, RedNoColocado);
}

TEST_F(ConductorIA, LookaheadByTheBrakingEstimate) {
    // No water, 60 litres and no extra pace: B = 480, F = 1568.
    coche->Gasolina = 60;
    coche->Velocidad = 2000;
    ia.Precision = 10;
    Conducir();
    // trunc(2000 / (1568 x 8) x 180 / 10) = 2 frames ahead of the followed one.
    EXPECT_EQ(coche->IndiceAnticipacion, (coche->IndiceTrazada + 2) % 16);

    // Far more fuel and water only shorten F down to 205.
    coche->Gasolina = 150;
    coche->EfectoAgua = 20;
    coche->Velocidad = 800;
    Conducir();
    EXPECT_EQ(coche->IndiceAnticipacion, (coche->IndiceTrazada + 8) % 16);  // 800 / 1640 x 18 = 8.8
}

TEST_F(ConductorIA, ReversingNearTheStartLooksBackAroundTheLap) {
    Poner(20, 80, 0);
    coche->Velocidad = -3000;
    ia.Precision = 10;
    Conducir();
    EXPECT_GE(coche->IndiceAnticipacion, 0);
    EXPECT_LT(coche->IndiceAnticipacion, 16);
}

struct CasoPedal {
    const char* nombre;
    double velocidad;
    Grabado grabado;
    std::function<void(TBotIA&, TCoche&)> cambio;
    bool acelera, frena;
};

struct Pedales : ConductorIA, ::testing::WithParamInterface<CasoPedal> {};

TEST_P(Pedales, FromTheRecordedLap) {
    const CasoPedal& c = GetParam();
    for (int i = 0; i < 16; ++i) ia.Trazada[static_cast<size_t>(i)] = FrameEn(50 * i, 64, c.grabado);
    coche->Velocidad = c.velocidad;
    if (c.cambio) c.cambio(bot, *coche);
    Conducir();
    EXPECT_EQ(coche->Acelerador > 0, c.acelera);
    EXPECT_EQ(coche->Freno > 0, c.frena);
}

INSTANTIATE_TEST_SUITE_P(
    IA, Pedales,
    ::testing::Values(
        CasoPedal{"slow_accelerates", 1000, {}, nullptr, true, false},
        CasoPedal{"recorded_brake_when_fast", 3500, {4000, 0, 100}, nullptr, false, true},
        CasoPedal{"recorded_brake_when_slow_is_ignored", 2000, {4000, 0, 100}, nullptr, true, false},
        CasoPedal{"recorded_throttle", 3000, {4000, 128}, nullptr, true, false},
        CasoPedal{"recorded_lift", 3000, {4000, 0}, nullptr, false, false},
        CasoPedal{"car_close_ahead", 3000, {}, [](TBotIA&, TCoche& c) { c.RadarFrente1 = true; }, false, true},
        CasoPedal{"car_ahead_slow_enough", 2000, {}, [](TBotIA&, TCoche& c) { c.RadarFrente1 = true; }, true, false},
        CasoPedal{"second_radar_lifts", 3000, {}, [](TBotIA&, TCoche& c) { c.RadarFrente2 = true; }, false, false},
        CasoPedal{"car_standing_in_the_way", 2000, {}, [](TBotIA&, TCoche& c) { c.RadarParado = true; }, false, true},
        CasoPedal{"car_standing_in_the_way_at_a_walk", 800, {}, [](TBotIA&, TCoche& c) { c.RadarParado = true; }, true,
                  false},
        CasoPedal{"sliding_lifts", 1000, {}, [](TBotIA&, TCoche& c) { c.Patinaje = 200; }, false, false},
        CasoPedal{"start_countdown_holds_back", 3000, {},
                  [](TBotIA&, TCoche& c) { c.Entorno.Sesion->CuentaAtrasSalida = 3000; }, false, false}),
    [](const ::testing::TestParamInfo<CasoPedal>& i) { return std::string(i.param.nombre); });

TEST_F(ConductorIA, FarFromTheLineItDrivesBackToIt) {
    // 40 pixels off the line (limit 64 by default is the distance of the
    // front point; move it out of reach).
    m.fisica.MaxDistanciaFantasmaIA = 10;
    Poner(100, 100, 0);
    // The first call finds the frame; the throttle waits for a call that
    // starts on it.
    Conducir();
    EXPECT_EQ(coche->Acelerador, 0);
    Conducir();
    EXPECT_GT(coche->Acelerador, 0);
    // The recorded heading (0) is reached by the steering alone when near; far
    // away the car steers by the distances of its front points: the line lies left.
    EXPECT_EQ(coche->GiroIzquierda, 128);
    EXPECT_EQ(coche->GiroDerecha, 0);
}

TEST_F(ConductorIA, SteersTowardsTheRecordedHeading) {
    // Heading 20 degrees to the right of the line, on it.
    Poner(100, 80, 20);
    Conducir();
    EXPECT_EQ(coche->GiroIzquierda, 128);
    EXPECT_EQ(coche->GiroDerecha, 0);
    Poner(100, 80, 340);
    bot = TBotIA{};
    Conducir();
    EXPECT_EQ(coche->GiroDerecha, 128);
    EXPECT_EQ(coche->GiroIzquierda, 0);
}

// A car standing in the way is gone round on the side away from it,
// whatever the recorded line says.
TEST_F(ConductorIA, ACarStandingInTheWayIsGoneRoundOnTheSideAwayFromIt) {
    for (const bool derecha : {true, false}) {
        Poner(100, 80, 20);
        bot = TBotIA{};
        coche->Velocidad = 800;
        coche->RadarParado = true;
        coche->ParadoPorDerecha = derecha;
        Conducir();
        EXPECT_EQ(coche->GiroDerecha, derecha ? 128 : 0) << derecha;
        EXPECT_EQ(coche->GiroIzquierda, derecha ? 0 : 128) << derecha;
    }
}

TEST_F(ConductorIA, AWallCloseOnTheRightTurnsItLeftAndDoubles) {
    // Near the lower edge: the right probes find grass.
    Poner(100, 138, 0);
    for (int i = 0; i < 16; ++i) ia.Trazada[static_cast<size_t>(i)] = FrameEn(50 * i, 122);
    Conducir();
    EXPECT_EQ(bot.ModoEvasion, 1);
    EXPECT_EQ(coche->GiroIzquierda, 256);
    EXPECT_EQ(coche->GiroDerecha, 0);
}

TEST_F(ConductorIA, IsPulledTowardsTheLineWhenFastAndNearAnEdge) {
    Poner(100, 136, 0);
    coche->Velocidad = 3000;
    const double x = coche->X, y = coche->Y;
    Conducir();
    // At most two pixels a step in each axis, towards the frame reached.
    EXPECT_NE(coche->Y, y);
    EXPECT_LE(std::fabs(coche->X - x), 2.0);
    EXPECT_LE(std::fabs(coche->Y - y), 2.0);
    EXPECT_LT(coche->Y, y);
    EXPECT_DOUBLE_EQ(coche->CentroY, coche->Y + coche->MitadImagen);

    // All probes clear: no pull.
    Poner(100, 80, 0);
    const double y2 = coche->Y;
    Conducir();
    EXPECT_DOUBLE_EQ(coche->Y, y2);
}

TEST_F(ConductorIA, ThePitLaneUnderTheFrontTakesThePitLine) {
    // The front point enters the "e" cells at x 600..680, y 120..143.
    Poner(590, 124, 0);
    coche->Velocidad = 4000;
    Conducir();
    EXPECT_TRUE(coche->ColocadoEnBox);
    EXPECT_EQ(coche->Freno, 128);

    // Slower than the pit limit it goes in without the full brake.
    coche->ColocadoEnBox = false;
    coche->Velocidad = 1000;
    coche->IndiceTrazada = 0;
    Conducir();
    EXPECT_TRUE(coche->ColocadoEnBox);
    EXPECT_LT(coche->Freno, 128);
}

// The racing line is longer than the pit line and leaves it past the pit
// line's last index: a bot that has driven there and takes the pit line must
// keep it, not be thrown back onto the racing line by the frame it reached.
TEST_F(ConductorIA, ABotThatTakesThePitLineKeepsIt) {
    ASSERT_GT(ia.IndiceEntradaBoxes, static_cast<int>(ia.TrazadaBoxes.size()));
    coche->DriveThrough = 1;
    // Down the line a frame at a time, the driver keeping its own indices.
    for (double x = 100; x <= 560 && !coche->ColocadoEnBox; x += 10) {
        Poner(x, 80, 0);
        ASSERT_TRUE(Conducir());
    }
    ASSERT_TRUE(coche->ColocadoEnBox) << "never took the pit line, at (" << coche->CentroX << ", " << coche->CentroY << ")";
    ASSERT_TRUE(Conducir());
    EXPECT_TRUE(coche->ColocadoEnBox) << "off the pit line one call after taking it";
    EXPECT_LT(coche->IndiceTrazada, static_cast<int>(ia.TrazadaBoxes.size()));
}

// Pushed off its line towards the pit lane's mouth, a bot that does not mean
// to stop must already be at the lane's limit when its nose gets in; braking
// only then earns a speeding drive-through.
struct CasoCarrilDelante {
    const char* nombre;
    double x, y, rumbo, velocidad;
    bool frenaAFondo;
    bool lineaBoxes = false;  // following its pit line already
};

struct CarrilDelante : ConductorIA, ::testing::WithParamInterface<CasoCarrilDelante> {};

TEST_P(CarrilDelante, BrakesBeforeTheLaneNotInIt) {
    const CasoCarrilDelante& k = GetParam();
    // The line runs down the middle of the straight; the lane lies ahead of
    // the car at x 600..680, y 120..143.
    Poner(k.x, k.y, k.rumbo);
    coche->Velocidad = k.velocidad;
    coche->ColocadoEnBox = k.lineaBoxes;
    Conducir();
    EXPECT_EQ(coche->ColocadoEnBox, k.lineaBoxes) << "not in the lane yet";
    EXPECT_EQ(coche->Freno == 128, k.frenaAFondo) << coche->Freno;
}

INSTANTIATE_TEST_SUITE_P(
    ConductorIA, CarrilDelante,
    ::testing::Values(CasoCarrilDelante{"fast_a_car_length_before", 560, 128, 0, 4000, true},
                      CasoCarrilDelante{"very_fast_further_before", 480, 128, 0, 6000, true},
                      CasoCarrilDelante{"at_the_limit_goes_on", 560, 128, 0, 2400, false},
                      CasoCarrilDelante{"fast_but_far_away", 200, 128, 0, 4000, false},
                      CasoCarrilDelante{"fast_beside_the_lane_on_the_line", 560, 64, 0, 4000, false},
                      CasoCarrilDelante{"fast_heading_away", 560, 128, 180, 4000, false},
                      CasoCarrilDelante{"fast_on_its_pit_line", 560, 128, 0, 4000, true, true},
                      CasoCarrilDelante{"at_the_limit_on_its_pit_line", 560, 128, 0, 2400, false, true}),
    [](const ::testing::TestParamInfo<CasoCarrilDelante>& i) { return std::string(i.param.nombre); });

// A straight with a wide field of grass below it: room to be stuck off.
std::vector<std::string> FilasPistaConCampo() {
    std::vector<std::string> f = FilasPista();
    f.pop_back();
    for (int i = 0; i < 40; ++i) f.push_back("i" + std::string(198, 'g') + "i");
    f.push_back(std::string(200, 'i'));
    return f;
}

// Off the track for a while, every probe sees grass and they cancel out: the
// bot would drive on beside its line until it is retired. It heads for the
// line instead, whichever way it faces.
struct CasoFueraDePista {
    const char* nombre;
    double rumbo;
    int fueraMs;
    bool izquierda, derecha;
    double y = 240;  // the car's centre; the track's edge is at 143
};

struct FueraDePista : ::testing::TestWithParam<CasoFueraDePista> {};

TEST_P(FueraDePista, HeadsBackToItsLine) {
    const CasoFueraDePista& k = GetParam();
    MundoCoche m{FilasPistaConCampo()};
    m.sesion.TipoSesion = 4;
    m.sesion.FaseCarrera = 3;
    m.sesion.VueltasCarrera = 10;
    TCoche* c = m.Crear(1, true, true, "BOT");
    TBotIA bot;
    const TDatosIA ia = LineasRecta();
    // Below the line, slow on the grass.
    c->CentroX = 100;
    c->CentroY = k.y;
    c->X = c->CentroX - c->MitadImagen;
    c->Y = c->CentroY - c->MitadImagen;
    c->Rumbo = c->RumboPreciso = k.rumbo;
    c->CosAvance = std::cos(k.rumbo * M_PI / 180);
    c->SenAvance = std::sin(k.rumbo * M_PI / 180);
    c->EstadoRedCoche = RedConduciendo;
    c->FactorTraccion = 10;
    c->Gasolina = 50;
    c->Velocidad = 400;
    c->TiempoFueraDePista = k.fueraMs;
    ConducirIA(*c, bot, ia, 30);
    EXPECT_EQ(c->GiroIzquierda > 0, k.izquierda) << c->GiroIzquierda;
    EXPECT_EQ(c->GiroDerecha > 0, k.derecha) << c->GiroDerecha;
}

INSTANTIATE_TEST_SUITE_P(ConductorIA, FueraDePista,
                         ::testing::Values(CasoFueraDePista{"along_the_lap_line_on_the_left", 0, 6000, true, false},
                                           CasoFueraDePista{"the_wrong_way_line_on_the_right", 180, 6000, false, true},
                                           CasoFueraDePista{"facing_away_turns_round", 90, 6000, true, false},
                                           // Only the far probe on the track's side reaches the asphalt, neither
                                           // front probe is clear, and the line lies behind.
                                           CasoFueraDePista{"the_wrong_way_beside_the_track", 180, 6000, false, true, 166}),
                         [](const ::testing::TestParamInfo<CasoFueraDePista>& i) { return std::string(i.param.nombre); });

struct CasoParada {
    const char* nombre;
    std::function<void(MundoCoche&, TCoche&)> cambio;
    bool entra;
};

struct DeseoDeParar : ConductorIA, ::testing::WithParamInterface<CasoParada> {};

TEST_P(DeseoDeParar, AtThePitEntry) {
    // Just before the pit entry frame 11 (x 550).
    Poner(500, 80, 0);
    coche->IndiceTrazada = 9;
    GetParam().cambio(m, *coche);
    Conducir();
    EXPECT_EQ(coche->ColocadoEnBox, GetParam().entra);
}

INSTANTIATE_TEST_SUITE_P(
    IA, DeseoDeParar,
    ::testing::Values(
        CasoParada{"nothing_wrong", [](MundoCoche&, TCoche&) {}, false},
        CasoParada{"worn_tyre", [](MundoCoche&, TCoche& c) { c.DesgasteRuedas[2] = 300; }, true},
        CasoParada{"worn_tyre_with_tyres_off",
                   [](MundoCoche& m, TCoche& c) {
                       m.opciones.Ruedas = false;
                       c.DesgasteRuedas[2] = 300;
                   },
                   false},
        CasoParada{"worn_tyre_in_the_last_four_race_laps",
                   [](MundoCoche& m, TCoche& c) {
                       m.sesion.TipoSesion = 4;
                       c.Vueltas = 6;
                       c.DesgasteRuedas[2] = 300;
                   },
                   false},
        CasoParada{"fuel_warning", [](MundoCoche&, TCoche& c) { c.AvisoGasolina = 1; }, true},
        CasoParada{"low_fuel_in_the_last_two_race_laps",
                   [](MundoCoche& m, TCoche& c) {
                       m.sesion.TipoSesion = 4;
                       c.Vueltas = 8;
                       c.Gasolina = 5;
                   },
                   false},
        CasoParada{"qualifying_run_done",
                   [](MundoCoche& m, TCoche& c) {
                       m.sesion.TipoSesion = 3;
                       m.opciones.Estrategia = true;
                       c.MejorVueltaClasificacion = 0.001;
                   },
                   true},
        CasoParada{"engine_blown", [](MundoCoche&, TCoche& c) { c.MotorRoto = true; }, true},
        CasoParada{"drive_through", [](MundoCoche&, TCoche& c) { c.DriveThrough = 1; }, true}),
    [](const ::testing::TestParamInfo<CasoParada>& i) { return std::string(i.param.nombre); });

TEST_F(ConductorIA, LeavesThePitLineAtItsEndOntoTheExitFrame) {
    coche->ColocadoEnBox = true;
    coche->IndiceTrazada = 3;
    Poner(680 + 16, 136, 0);
    Conducir();
    // Past the last pit frame the racing line takes over at the exit frame.
    EXPECT_FALSE(coche->ColocadoEnBox);
    EXPECT_GE(coche->IndiceTrazada, 13);
    EXPECT_LT(coche->IndiceTrazada, 16);

    // Indices beyond the pit line send it to the frame before the exit.
    coche->ColocadoEnBox = true;
    coche->IndiceTrazada = 40;
    Poner(100, 80, 0);
    Conducir();
    EXPECT_FALSE(coche->ColocadoEnBox);
}

TEST_F(ConductorIA, PlansTheStopAtTheMechanics) {
    m.sesion.TipoSesion = 4;
    m.opciones.Ruedas = true;
    m.opciones.Gasolina = true;
    coche->Vueltas = 2;
    coche->ParadaEnCurso = true;
    coche->MotorRoto = true;  // wants to stop
    coche->SetUpConsumo = 4;
    coche->Gasolina = 10;
    coche->Mecanicos->X = 84;
    coche->Mecanicos->Y = 64;
    coche->Mecanicos->Width = coche->Mecanicos->Height = 32;
    Conducir();
    // Still rolling? no: standing at the mechanics, the rear nearer than the
    // front, so it creeps on; and it plans fuel and tyres.
    EXPECT_EQ(coche->PlanParada, 1);
    // need = 4 x (10 - 2 + 2) = 40; the stint cap is 35..69 and the free limit
    // 201: a cap of 44 or more takes need + 4 in one stint (44), a smaller one
    // splits the need in two stints (40 / 2 + 4 = 24). Nothing in between.
    EXPECT_TRUE(coche->GasolinaCarrera == 24 || coche->GasolinaCarrera == 44) << coche->GasolinaCarrera;
    EXPECT_TRUE(coche->RuedasParada == 1 || coche->RuedasParada == 2);

    // Enough fuel on board: tyres only.
    coche->Gasolina = 100;
    Conducir();
    EXPECT_EQ(coche->PlanParada, 3);
    EXPECT_EQ(coche->GasolinaCarrera, 81);

    // An imposed tyre is taken.
    m.opciones.BloqueoRuedas = 1;
    Conducir();
    EXPECT_EQ(coche->RuedasParada, 2);

    // A wet track asks for rain tyres.
    m.opciones.BloqueoRuedas = 201;
    m.sesion.NivelAgua = 60;
    Conducir();
    EXPECT_EQ(coche->RuedasParada, 3);
}

// The stint cap is drawn at each stop: whatever it is, the fuel planned is
// the whole need in one stint or half of it, never a figure in between.
TEST_F(ConductorIA, TheFuelPlanIsOneStintOrTwoEqualOnes) {
    m.sesion.TipoSesion = 4;
    m.opciones.Ruedas = true;
    m.opciones.Gasolina = true;
    coche->Vueltas = 2;
    coche->ParadaEnCurso = true;
    coche->MotorRoto = true;
    coche->SetUpConsumo = 4;
    coche->Mecanicos->X = 84;
    coche->Mecanicos->Y = 64;
    coche->Mecanicos->Width = coche->Mecanicos->Height = 32;
    std::set<double> vistos;
    for (uint32_t semilla = 1; semilla <= 40; ++semilla) {
        m.azar.SetSeed(semilla);
        coche->Gasolina = 10;
        Conducir();
        ASSERT_EQ(coche->PlanParada, 1) << "seed " << semilla;
        vistos.insert(coche->GasolinaCarrera);
    }
    EXPECT_EQ(vistos, (std::set<double>{24, 44}));
}

TEST_F(ConductorIA, AFuelOnlyStopLeavesOnceFilled) {
    coche->ParadaEnCurso = true;
    coche->MotorRoto = true;
    coche->ParadaIniciada = true;
    m.sesion.TipoSesion = 4;
    coche->PlanParada = 2;
    coche->GasolinaCarrera = 60;
    coche->Gasolina = 40;
    coche->Mecanicos->X = 84;
    coche->Mecanicos->Y = 64;
    coche->Mecanicos->Width = coche->Mecanicos->Height = 32;
    EXPECT_TRUE(Conducir());
    EXPECT_EQ(coche->Acelerador, 0);
    coche->Gasolina = 60;
    EXPECT_TRUE(Conducir());
    EXPECT_GT(coche->Acelerador, 0);
}

TEST_F(ConductorIA, DrsAndKersWhereTheLapUsedThem) {
    for (int i = 0; i < 16; ++i) ia.Trazada[static_cast<size_t>(i)] = FrameEn(50 * i, 64, {4000, 128, 0, 0, 0, true, true, true});
    coche->Velocidad = 1000;
    Conducir();
    EXPECT_TRUE(coche->TieneKers);
    EXPECT_TRUE(coche->KersPulsado);
    EXPECT_TRUE(coche->DRSAbierto);
    EXPECT_TRUE(coche->DRSUsado);

    // Not in a race, and only on a dry track.
    m.sesion.TipoSesion = 4;
    coche->DRSAbierto = false;
    Conducir();
    EXPECT_FALSE(coche->DRSAbierto);

    // Old frames without the aid byte: no KERS.
    for (auto& f : ia.Trazada) f.resize(LongitudFotogramaAntiguo);
    Conducir();
    EXPECT_FALSE(coche->TieneKers);
    EXPECT_FALSE(coche->KersPulsado);
}

TEST_F(ConductorIA, OpensDrsWhereTheRulesAllow) {
    m.sesion.HayDRS = true;
    coche->DRSActivado = true;
    coche->DRSDisponible = true;
    coche->Velocidad = 1000;
    Conducir();
    EXPECT_TRUE(coche->DRSAbierto);
    EXPECT_FALSE(coche->DRSDisponible);
    EXPECT_TRUE(coche->DRSUsado);
    // Braking closes it again.
    coche->Velocidad = 3500;
    for (int i = 0; i < 16; ++i) ia.Trazada[static_cast<size_t>(i)] = FrameEn(50 * i, 64, {4000, 0, 100});
    Conducir();
    EXPECT_FALSE(coche->DRSAbierto);
}

}  // namespace

namespace {

// A bot driven by the AI and moved by the car's own step round a ring of
// asphalt 120 pixels wide (centre line a rectangle from (100, 100) to
// (1096, 296) with cut corners), recorded clockwise.
struct VueltaAlAnillo : ::testing::Test {
    MundoCoche m{FilasAnillo(300, 100, 30)};
    TCoche* coche = nullptr;
    TBotIA bot;
    TDatosIA ia;

    static std::vector<std::pair<double, double>> Recorrido() {
        const std::pair<double, double> esquinas[] = {{160, 100}, {1036, 100}, {1096, 160}, {1096, 236},
                                                      {1036, 296}, {160, 296}, {100, 236}, {100, 160}};
        std::vector<std::pair<double, double>> puntos;
        for (size_t i = 0; i < 8; ++i) {
            auto [x0, y0] = esquinas[i];
            auto [x1, y1] = esquinas[(i + 1) % 8];
            const int pasos = std::max(1, static_cast<int>(std::hypot(x1 - x0, y1 - y0) / 30));
            for (int k = 0; k < pasos; ++k)
                puntos.push_back({x0 + (x1 - x0) * k / pasos, y0 + (y1 - y0) * k / pasos});
        }
        return puntos;
    }

    void SetUp() override {
        m.sesion.TipoSesion = 2;
        m.sesion.FaseCarrera = 3;
        coche = m.Crear(1);
        coche->ColocarEnSalida(true);  // the set-up blocks of a human car
        coche->Bot = true;
        ia.Precision = 90;
        ia.VelocidadTope = 9000;
        const auto puntos = Recorrido();
        for (size_t i = 0; i < puntos.size(); ++i) {
            auto [x, y] = puntos[i];
            auto [xs, ys] = puntos[(i + 1) % puntos.size()];
            TEstadoFotograma e;
            e.X = x - coche->MitadImagen;
            e.Y = y - coche->MitadImagen;
            double rumbo = std::atan2(ys - y, xs - x) * 180 / M_PI;
            e.Rumbo = e.RumboPreciso = rumbo < 0 ? rumbo + 360 : rumbo;
            // Slower where the line turns, braking on the last frames before
            // a turn, steering right (clockwise) through it.
            auto recta = [&](size_t j) {
                auto [a, b] = puntos[j % puntos.size()];
                auto [c, d] = puntos[(j + 1) % puntos.size()];
                return std::fabs(c - a) < 1e-6 || std::fabs(d - b) < 1e-6;
            };
            bool frena = false;
            for (size_t j = 1; j <= 10; ++j) frena = frena || (recta(i) && !recta(i + j));
            e.Velocidad = recta(i) && !frena ? 2600 : 1400;
            e.Acelerador = frena ? 0 : 128;
            e.Freno = frena ? 128 : 0;
            e.GiroDerecha = recta(i) ? 0 : 64;
            ia.Trazada.push_back(CodificarFotograma(e, TEscalasFotograma{9000, 20000, 4096, 18000, false}));
        }
        ia.TrazadaBoxes = {ia.Trazada[5], ia.Trazada[6]};
        ia.IndiceEntradaBoxes = 5;
        ia.IndiceSalidaBoxes = 6;

        coche->X = 300 - coche->MitadImagen;
        coche->Y = 100 - coche->MitadImagen;
        coche->CentroX = 300;
        coche->CentroY = 100;
        coche->Rumbo = coche->RumboPreciso = 0;
        coche->CosAvance = 1;
        coche->SenAvance = 0;
        coche->Velocidad = 0;
        coche->ColocadoEnBox = false;
        coche->IndiceTrazada = coche->IndiceAnticipacion = 0;
        coche->EstadoRedCoche = RedConduciendo;
        coche->Visible = true;
    }

    // Distance from the car's centre to the nearest recorded point.
    double FueraDeLinea() const {
        double d = 1e9;
        for (auto [x, y] : Recorrido()) d = std::min(d, std::hypot(coche->CentroX - x, coche->CentroY - y));
        return d;
    }
};

TEST_F(VueltaAlAnillo, TheBotDrivesRoundTheRingOnItsLine) {
    // The lap at the speeds the line recorded: every stretch between two
    // frames at the first frame's speed (a speed V covers V / 512 pixels a
    // 30 ms step).
    const TEscalasFotograma escalas{ia.VelocidadTope, 20000, 4096, 18000, false};
    double linea = 0;
    for (size_t i = 0; i < ia.Trazada.size(); ++i) {
        const TFotogramaVuelta& f = ia.Trazada[i];
        const TFotogramaVuelta& g = ia.Trazada[(i + 1) % ia.Trazada.size()];
        const double d = std::hypot(FotogramaX(g) - FotogramaX(f), FotogramaY(g) - FotogramaY(f));
        linea += d / (DecodificarFotograma(f, escalas).Velocidad / 512) * 0.030;
    }
    std::vector<int> vueltas;  // the step at which each lap began
    int anterior = coche->IndiceTrazada;
    for (int paso = 0; paso < 4000 && vueltas.size() < 5; ++paso) {
        ASSERT_TRUE(ConducirIA(*coche, bot, ia, 30));
        coche->Mover(30);
        if (coche->IndiceTrazada < anterior - static_cast<int>(ia.Trazada.size()) / 2) vueltas.push_back(paso);
        anterior = coche->IndiceTrazada;
        // Half the ring's width: the bot never leaves the asphalt.
        ASSERT_LT(FueraDeLinea(), 60) << "step " << paso << " at (" << coche->CentroX << ", " << coche->CentroY << ")";
    }
    // Lap after lap at one pace, at least the pace the line recorded (its
    // throttle is held down the straights, so it is quicker there), never by
    // cutting across the ring.
    ASSERT_EQ(vueltas.size(), 5u) << "a lap at the line's speeds takes " << linea << " s";
    const double primera = (vueltas[1] - vueltas[0]) * 0.030;
    for (size_t i = 1; i < vueltas.size(); ++i) {
        const double vuelta = (vueltas[i] - vueltas[i - 1]) * 0.030;
        EXPECT_LE(vuelta, linea) << "lap " << i;
        EXPECT_GT(vuelta, 0.6 * linea) << "lap " << i;
        EXPECT_NEAR(vuelta, primera, 0.03 * primera) << "lap " << i;
    }
    EXPECT_FALSE(coche->ColocadoEnBox);
}

}  // namespace
