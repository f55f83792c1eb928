#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/engine/coche_fixture.h"

namespace {

// A session whose lag compensation moves cars by a fixed amount.
class SesionDeriva : public SesionPrueba {
public:
    void MoverFantasmaLAG(TCoche&, int, double& dx, double& dy) override {
        dx = 2;
        dy = -1;
        ++movimientos;
    }
    void BuscarPuntoFantasmaLAG(TCoche&) override { ++busquedas; }
    int movimientos = 0, busquedas = 0;
};

struct Paso : ::testing::Test {
    MundoCoche m;
    TCoche* coche = nullptr;
    void SetUp() override {
        m.sesion.TipoSesion = 2;
        m.sesion.FaseCarrera = 3;
        coche = m.Crear(1);
        coche->ColocarEnSalida(false);
    }
};

}  // namespace

TEST_F(Paso, TheProfileCarIsNeverMoved) {
    TCoche* perfil = m.Crear(0);
    perfil->ColocarEnSalida(true);
    perfil->Velocidad = 5000;
    const double x = perfil->X;
    perfil->Mover(30);
    EXPECT_DOUBLE_EQ(perfil->X, x);
    EXPECT_DOUBLE_EQ(perfil->Velocidad, 5000);
}

TEST_F(Paso, ThirtyMillisecondsAtSpeed512MoveOnePixelAlongTheHeading) {
    struct Caso {
        double rumbo, dx, dy;
    };
    for (const Caso& c : {Caso{0, 1, 0}, Caso{90, 0, 1}, Caso{180, -1, 0}, Caso{270, 0, -1}}) {
        coche->ColocarEnSalida(false);
        coche->Deceleracion = 0;  // keep the speed as it is
        coche->Velocidad = 512;
        coche->Rumbo = c.rumbo;
        const double x = coche->X, y = coche->Y;
        coche->Mover(30);
        EXPECT_NEAR(coche->X - x, c.dx, 1e-9) << c.rumbo;
        EXPECT_NEAR(coche->Y - y, c.dy, 1e-9) << c.rumbo;
        EXPECT_DOUBLE_EQ(coche->XAnterior, x);
        EXPECT_DOUBLE_EQ(coche->CentroX, coche->X + coche->MitadImagen);
    }
}

// Two cars on the same circuit, one stepped in 30 ms steps and the other in
// twice as many 15 ms steps.
struct PasoPartido : ::testing::Test {
    MundoCoche m1{FilasAnillo(300, 100, 30)}, m2{FilasAnillo(300, 100, 30)};
    TCoche *a = nullptr, *b = nullptr;
    void SetUp() override {
        for (MundoCoche* m : {&m1, &m2}) {
            m->sesion.TipoSesion = 2;
            m->sesion.FaseCarrera = 3;
        }
        a = m1.Crear(2);
        b = m2.Crear(2);
        for (TCoche* c : {a, b}) {
            c->ColocarEnSalida(true);
            c->X = c->Y = 200;
        }
    }
    void Avanzar(int pasos) {
        for (int i = 0; i < pasos; ++i) {
            a->Mover(30);
            b->Mover(15);
            b->Mover(15);
        }
    }
};

TEST_F(PasoPartido, CruisingAndSteeringScaleExactly) {
    for (TCoche* c : {a, b}) {
        c->Deceleracion = 0;
        c->Velocidad = 2000;  // between the slow-steer speed and the block's: a fixed steering rate
        c->GiroDerecha = 64;
    }
    Avanzar(10);
    EXPECT_DOUBLE_EQ(a->Velocidad, b->Velocidad);
    EXPECT_NEAR(a->Rumbo, 18.75, 1e-9);  // 3.75 x 64/128 per step
    EXPECT_NEAR(b->Rumbo, 18.75, 1e-9);
    EXPECT_NEAR(a->X, b->X, 0.5);
    EXPECT_NEAR(a->Y, b->Y, 0.5);
}

TEST_F(PasoPartido, AcceleratingScalesWithinRounding) {
    for (TCoche* c : {a, b}) {
        c->Acelerador = 128;
        c->FactorTraccion = 0;  // no wheel spin, whose amount is rounded per step
    }
    // Below a tenth of the top speed the gain per step is constant; only the
    // fuel burnt between the half steps makes the car a little lighter.
    Avanzar(10);
    EXPECT_GT(a->Velocidad, 400);
    EXPECT_NEAR(a->Velocidad, b->Velocidad, 0.01);
    EXPECT_NEAR(a->Gasolina, b->Gasolina, 1e-9);
    Avanzar(30);
    EXPECT_NEAR(a->Velocidad, b->Velocidad, a->Velocidad * 0.002);
    // The speed gained in a step moves the car in that same step, so a half
    // step moves a quarter of the gain less: a / (4 x 512) pixels per 30 ms.
    EXPECT_NEAR(a->X, b->X, 40 * a->Aceleracion / 2048.0);
}

TEST_F(Paso, GearsAndEngineSpeed) {
    const int paso = coche->PasoMarcha;
    ASSERT_EQ(paso, 919);
    struct Caso {
        double velocidad;
        int marcha;
    };
    const Caso casos[] = {{0, 1}, {paso - 1.0, 1}, {2.0 * paso, 2}, {3.0 * paso - 1, 2}, {3.0 * paso, 3},
                          {7.0 * paso, 7}, {20.0 * paso, 7}, {-1, -1}};
    for (const Caso& c : casos) {
        coche->Marcha = static_cast<int16_t>(c.marcha);  // no shift, no neutral period
        coche->TiempoCambio = 0;
        coche->Velocidad = c.velocidad;
        coche->Mover(30);
        EXPECT_EQ(coche->Marcha, c.marcha) << c.velocidad;
        if (c.marcha < 0 || c.marcha == 1) {
            EXPECT_GE(coche->Revoluciones, 6500);
            EXPECT_LT(coche->Revoluciones, 6500 + 150 + 12000 * std::abs(c.velocidad) / (2 * paso) + 1);
        }
    }
    coche->Marcha = 3;
    coche->Velocidad = 3.0 * paso;
    coche->Mover(30);
    EXPECT_EQ(coche->Revoluciones, 13875);  // 3/4 of 18500
}

TEST_F(Paso, AnUpShiftSilencesTheRevFormulaWhileTheRevsFall) {
    const int paso = coche->PasoMarcha;
    coche->Marcha = 2;
    coche->Revoluciones = 15000;
    coche->Velocidad = 3.0 * paso + 100;
    m.sonidos.clear();
    coche->Mover(30);
    EXPECT_EQ(coche->Marcha, 3);
    EXPECT_EQ(coche->TiempoCambio, 150);
    EXPECT_EQ(coche->Revoluciones, 15000);
    // The up-shift sounds once (the engine note's own sounds go on beside it).
    EXPECT_EQ(std::count(m.sonidos.begin(), m.sonidos.end(), "+7"), 1);
    EXPECT_EQ(std::count(m.sonidos.begin(), m.sonidos.end(), "+8"), 0);
    coche->Mover(30);
    EXPECT_EQ(coche->TiempoCambio, 120);
    EXPECT_EQ(coche->Revoluciones, 14300);
    for (int i = 0; i < 3; ++i) coche->Mover(30);
    EXPECT_EQ(coche->TiempoCambio, 30);
    coche->Mover(30);  // the period ends: the formula is back
    EXPECT_EQ(coche->TiempoCambio, 0);
    EXPECT_NE(coche->Revoluciones, 15000 - 5 * 700);
}

TEST_F(Paso, AGearSpanOfZeroDoesNotBreakTheStep) {
    coche->PasoMarcha = 0;
    coche->VelocidadTope = 0;
    coche->Velocidad = 3000;
    coche->Mover(30);
    EXPECT_EQ(coche->Marcha, 7);
    coche->Velocidad = -200;
    coche->Mover(30);
    EXPECT_EQ(coche->Marcha, -1);
    EXPECT_TRUE(std::isfinite(coche->X));
}

TEST_F(Paso, WaitingBotEntersWhenItsDelayRunsOut) {
    struct Caso {
        int tipo;
        bool entra;
        uint8_t estado;
    };
    for (const Caso& c : {Caso{4, true, RedEsperando}, Caso{2, true, RedConduciendo}, Caso{0, false, RedNoColocado},
                          Caso{5, false, RedNoColocado}}) {
        MundoCoche mundo;
        mundo.circuito.nombreIA = "prueba";
        mundo.sesion.TipoSesion = c.tipo;
        mundo.opciones.Repeticion = true;
        TCoche* bot = mundo.Crear(3, true, true);
        bot->RetrasoSalida = 40;
        bot->Mover(30);
        EXPECT_EQ(bot->EstadoRedCoche, RedNoColocado);
        bot->Mover(30);
        EXPECT_EQ(bot->EstadoRedCoche, c.estado) << "kind " << c.tipo;
        EXPECT_EQ(mundo.sesion.parrillas, c.entra ? 1 : 0);
        if (c.entra) {
            EXPECT_EQ(bot->RetrasoSalida, 0);
            const auto& ultima = mundo.red.acumuladas.back();
            EXPECT_TRUE(ultima.todos);
            EXPECT_FALSE(ultima.descartable);
            EXPECT_EQ(ultima.texto.substr(0, 1), "\x05");
            ASSERT_FALSE(mundo.sesion.repeticion.empty()) << "the replay sees the bot enter";
            EXPECT_EQ(mundo.sesion.repeticion.back(), ultima.texto);
        }
    }
}

TEST_F(Paso, AnUnplacedCarAsksToBePlacedEveryFrame) {
    struct Caso {
        bool local, servidor;
        size_t tramas;
    };
    for (const Caso& c : {Caso{true, false, 3}, Caso{false, true, 3}, Caso{false, false, 0}}) {
        MundoCoche mundo;
        mundo.red.servidor = c.servidor;
        TCoche* car = mundo.Crear(12, c.local);
        for (int i = 0; i < 3; ++i) car->Mover(30);
        ASSERT_EQ(mundo.red.acumuladas.size(), c.tramas);
        for (const auto& s : mundo.red.acumuladas) {
            EXPECT_EQ(s.texto, "\x04\x0C");
            EXPECT_TRUE(s.descartable);
            EXPECT_FALSE(s.todos);
        }
    }
}

TEST_F(Paso, ARetiredCarWaitsExceptInAReplay) {
    coche->Retirado = true;
    coche->Deceleracion = 0;
    coche->Velocidad = 512;
    const double x = coche->X;
    coche->Mover(30);
    EXPECT_DOUBLE_EQ(coche->X, x);
    m.sesion.ModoJuego = 3;
    coche->Mover(30);
    EXPECT_NEAR(coche->X, x + 1, 1e-9);
}

// A local car is never silent, so it never carries the lag time; a remote
// car that has been silent for over 15 s does.
TEST_F(Paso, LagTimeOfLocalAndRemoteCars) {
    m.red.servidor = false;
    m.red.equipos = true;
    coche->TiempoLAG = 0;
    coche->Mover(30);
    EXPECT_EQ(coche->TiempoLAG, 0);
    m.red.servidor = true;
    coche->TiempoLAG = 700;
    coche->Mover(30);
    EXPECT_EQ(coche->TiempoLAG, 0);

    TCoche* remoto = m.Crear(9, false);
    remoto->ColocarEnSalida(false);
    remoto->TiempoSinTrama = 14990;
    remoto->Mover(30);
    // The tail of the same step counts the new lag time down.
    EXPECT_EQ(remoto->TiempoLAG, 3000 - 30);
}

TEST(PasoRemoto, FollowsTheLagMotionOutsideTheGridAndLights) {
    MundoCoche m;
    SesionDeriva sesion;
    sesion.TipoSesion = 2;
    m.entorno.Sesion = &sesion;
    TCoche* remoto = m.Crear(9, false);
    sesion.ListaCoches = {remoto};
    remoto->ColocarEnSalida(false);
    const double x = remoto->X, y = remoto->Y;
    for (int fase : {1, 2}) {
        sesion.FaseCarrera = fase;
        remoto->Mover(30);
    }
    EXPECT_EQ(sesion.movimientos, 0);
    sesion.FaseCarrera = 3;
    remoto->Velocidad = 4000;  // a remote car's speed moves nothing by itself
    remoto->Mover(30);
    EXPECT_EQ(sesion.movimientos, 1);
    EXPECT_EQ(sesion.busquedas, 0);  // the circuit has no reference line
    EXPECT_DOUBLE_EQ(remoto->X, x + 2);
    EXPECT_DOUBLE_EQ(remoto->Y, y - 1);
    EXPECT_DOUBLE_EQ(remoto->XAnterior, x);
    EXPECT_DOUBLE_EQ(remoto->Velocidad, 4000);
}

TEST(AngulosDelPaso, Normalisation) {
    struct Caso {
        double entrada, salida;
    };
    const Caso casos[] = {{359.6, -0.4}, {360.2, 0.2}, {-400, 320}, {-0.5, -0.5}, {720, 0}, {359, 359}, {1e12, 280}};
    for (const Caso& c : casos) EXPECT_NEAR(NormalizarGrados(c.entrada), c.salida, 1e-9) << c.entrada;
    EXPECT_EQ(NormalizarGrados(std::nan("")), 0);
}

TEST_F(Paso, DrawingAngleAndPictureFrame) {
    coche->Deceleracion = 0;
    coche->Rumbo = 0;
    coche->Mover(30);
    EXPECT_EQ(coche->Angle, 64);  // round(90 x 255 / 359)
    coche->Rumbo = 270;
    coche->Mover(30);
    EXPECT_EQ(coche->Angle, 0);  // round(360 x 255 / 359) = 256, kept as a byte
    coche->MaxDireccion = 7;
    coche->Mover(30);
    EXPECT_DOUBLE_EQ(coche->AnimPos, 7);  // centred frame: steering 0 plus the limit 7
    coche->Local = false;  // a remote car shows the frame its sub-frames give
    coche->Direccion = -9;
    coche->Mover(30);
    EXPECT_DOUBLE_EQ(coche->AnimPos, 0);
}

TEST_F(Paso, TheSpriteIsHeldInsideTheCircuitPicture) {
    coche->Deceleracion = 0;
    coche->X = 5000;
    coche->Y = -30;
    coche->Mover(30);
    EXPECT_DOUBLE_EQ(coche->X, m.circuito.Ancho() - coche->Width);
    EXPECT_DOUBLE_EQ(coche->Y, 0);
}
