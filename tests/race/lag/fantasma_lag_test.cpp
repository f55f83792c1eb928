// The motion of a silent remote car: drift, decay, the racing line, hidden.
#include "race/lag/fantasma_lag.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/coche/coche.h"
#include "engine/coche/constantes_fisica.h"
#include "engine/vueltas/datos_fantasma.h"
#include "engine/vueltas/vuelta_fotograma.h"

namespace {

// `n` points of a ring of radius 500 about (1000, 1000), or of a straight
// line 4 px apart, with a frame interval of `intervalo` ms.
TDatosFantasma Linea(int n, int intervalo, bool recta = false) {
    TDatosFantasma f;
    f.Precision = static_cast<int16_t>(intervalo);
    for (int i = 0; i < n; ++i) {
        TEstadoFotograma e;
        const double a = 2 * M_PI * i / n;
        e.X = recta ? 10 + 4 * i : 1000 + 500 * std::cos(a);
        e.Y = recta ? 100 : 1000 + 500 * std::sin(a);
        e.Rumbo = e.RumboPreciso = 90;
        e.Direccion = 2;
        f.Fotogramas.push_back(CodificarFotograma(e, TEscalasFotograma{}));
    }
    return f;
}

struct Caso : ::testing::Test {
    plat::SpriteEngine motor;
    TCoche* coche = new TCoche(motor, EntornoCoche{}, 3, 0, "REM", "", "", false, false, 0, 0);
    SeguimientoLAG g;
    ConstantesLag k;
    TDatosFantasma anillo = Linea(100, 50);
    double dx = 0, dy = 0;
    void SetUp() override {
        coche->Velocidad = 5000;
        Sobre(0);
    }
    // The car on point i of the ring.
    void Sobre(int i) {
        coche->X = FotogramaX(anillo.Fotogramas[static_cast<size_t>(i)]);
        coche->Y = FotogramaY(anillo.Fotogramas[static_cast<size_t>(i)]);
    }
    void Mover(int lag, const TDatosFantasma* l) { MoverFantasmaLAG(*coche, g, l, k, lag, dx, dy); }
};

TEST_F(Caso, EachStateChangesAtItsThreshold) {
    g.Recibido(0.5, -0.25, 100);
    // Drifting at the received velocity while silent up to twice the batch span.
    coche->TiempoSinTrama = 200;
    Mover(30, &anillo);
    EXPECT_EQ(g.EstadoLAG, LagDeriva);
    EXPECT_DOUBLE_EQ(dx, 15);
    EXPECT_DOUBLE_EQ(dy, -7.5);
    coche->TiempoSinTrama = 201;
    Mover(30, &anillo);
    EXPECT_EQ(g.EstadoLAG, LagFrenando);

    // Decaying up to MaxLAGmrVelocidad, then onto the line nearby.
    coche->TiempoSinTrama = 600;
    Mover(30, &anillo);
    EXPECT_EQ(g.EstadoLAG, LagFrenando);
    coche->TiempoSinTrama = 601;
    Mover(30, &anillo);
    EXPECT_EQ(g.EstadoLAG, LagTrazada);
    EXPECT_EQ(g.AcumFantasmaLAG, 50 - 30);

    // Following the line until MaxLAGmrFantasma of silence.
    coche->TiempoSinTrama = 14999;
    Mover(30, &anillo);
    EXPECT_EQ(g.EstadoLAG, LagTrazada);
    EXPECT_TRUE(coche->Visible);
    coche->TiempoSinTrama = 15000;
    Mover(30, &anillo);
    EXPECT_EQ(g.EstadoLAG, LagOculto);
    Mover(30, &anillo);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);
    EXPECT_FALSE(coche->Visible);

    // A new movement brings it back.
    g.Recibido(0, 0, 60);
    coche->TiempoSinTrama = 0;
    Mover(30, &anillo);
    EXPECT_TRUE(coche->Visible);
    EXPECT_EQ(g.EstadoLAG, LagDeriva);
}

TEST_F(Caso, FarFromTheLineOrWithoutOneTheCarIsHidden) {
    struct Fila {
        const char* que;
        bool lejos;
        TDatosFantasma linea;
        bool nula;
    } filas[] = {
        {"211 px away", true, Linea(100, 50), false},
        {"no ghost", false, {}, true},
        {"no frames", false, TDatosFantasma{}, false},
        {"zero interval", false, Linea(100, 0), false},
    };
    for (auto& f : filas) {
        SCOPED_TRACE(f.que);
        g = {};
        g.EstadoLAG = LagFrenando;
        coche->TiempoLAG = 0;
        Sobre(0);
        if (f.lejos) coche->X += 211;
        coche->TiempoSinTrama = 601;
        Mover(30, f.nula ? nullptr : &f.linea);
        EXPECT_EQ(g.EstadoLAG, LagOculto);
        EXPECT_EQ(coche->TiempoLAG, 1000);  // no collisions for a second
    }
    // 210 px is still near enough.
    g = {};
    g.EstadoLAG = LagFrenando;
    Sobre(0);
    coche->X += 210;
    coche->TiempoSinTrama = 601;
    Mover(30, &anillo);
    EXPECT_EQ(g.EstadoLAG, LagTrazada);
}

TEST_F(Caso, TheDriftDecaysByFourFifthsAFrame) {
    g.Recibido(1, 2, 100);
    g.EstadoLAG = LagFrenando;
    coche->TiempoSinTrama = 300;
    for (int i = 0; i < 6; ++i) {
        Mover(10, &anillo);
        EXPECT_NEAR(dx, 10 * std::pow(0.8, i), 1e-9);
        EXPECT_NEAR(dy, 20 * std::pow(0.8, i), 1e-9);
    }
}

TEST_F(Caso, APaceOfTwoStepsEveryTwoIntervals) {
    g.EstadoLAG = LagTrazada;
    g.RitmoFantasmaLAG = 2;
    g.IndiceFantasmaLAG = 0;
    coche->TiempoSinTrama = 1000;
    std::vector<int> pasos;
    for (int t = 10; t <= 400; t += 10) {
        const int antes = g.IndiceFantasmaLAG;
        Mover(10, &anillo);
        if (g.IndiceFantasmaLAG != antes) pasos.push_back(t);
        coche->X += dx;
        coche->Y += dy;
    }
    EXPECT_EQ(pasos, (std::vector<int>{100, 200, 300, 400}));
    // The car took the point's heading and steering.
    EXPECT_NEAR(coche->RumboPreciso, 90, 6);
    EXPECT_EQ(coche->Direccion, 2);
}

TEST_F(Caso, ASlowCarStaysVisibleAndStill) {
    g.EstadoLAG = LagTrazada;
    coche->Velocidad = 799;
    coche->TiempoSinTrama = 1000;
    for (int i = 0; i < 20; ++i) {
        Mover(10, &anillo);
        EXPECT_EQ(dx, 0);
        EXPECT_EQ(dy, 0);
    }
    EXPECT_EQ(g.IndiceFantasmaLAG, 0);
    EXPECT_TRUE(coche->Visible);
    EXPECT_EQ(g.EstadoLAG, LagTrazada);
}

TEST_F(Caso, AnIndexPastTheEndStartsAgainFromTheFirstPoint) {
    Sobre(3);
    g.IndiceFantasmaLAG = 500;
    BuscarPuntoFantasmaLAG(*coche, g, &anillo, 1000);
    EXPECT_EQ(g.IndiceFantasmaLAG, 3);
    EXPECT_EQ(coche->PingCoche->X, FotogramaX(anillo.Fotogramas[3]));

    Sobre(0);
    g.IndiceFantasmaLAG = 500;
    g.EstadoLAG = LagTrazada;
    g.AcumFantasmaLAG = 49;
    g.RitmoFantasmaLAG = 1;
    coche->TiempoSinTrama = 1000;
    Mover(10, &anillo);
    EXPECT_EQ(g.IndiceFantasmaLAG, 1);
    EXPECT_GT(std::hypot(dx, dy), 0);
}

TEST_F(Caso, TheNearestPointWalkAndThePace) {
    // Forward and backward through the wrap.
    Sobre(98);
    g.IndiceFantasmaLAG = 2;
    BuscarPuntoFantasmaLAG(*coche, g, &anillo, 1000);
    EXPECT_EQ(g.IndiceFantasmaLAG, 98);
    // The pace averages the ticks per interval held to 0.5..4: 100 ms for
    // one point at 50 ms is 2, averaged with the previous 1.
    g.RitmoFantasmaLAG = 1;
    g.TickFantasmaLAG = 1000;
    Sobre(99);
    BuscarPuntoFantasmaLAG(*coche, g, &anillo, 1100);
    EXPECT_DOUBLE_EQ(g.RitmoFantasmaLAG, 1.5);
    Sobre(0);
    BuscarPuntoFantasmaLAG(*coche, g, &anillo, 1100 + 5000);
    EXPECT_DOUBLE_EQ(g.RitmoFantasmaLAG, (4 + 1.5) / 2);
    EXPECT_EQ(g.TickFantasmaLAG, 6100u);
    // A local car keeps the pace 1.
    coche->Local = true;
    Sobre(5);
    BuscarPuntoFantasmaLAG(*coche, g, &anillo, 7000);
    EXPECT_EQ(g.RitmoFantasmaLAG, 1);

    // At most 300 points a call along a long straight line.
    const TDatosFantasma recta = Linea(1000, 50, true);
    coche->X = FotogramaX(recta.Fotogramas[900]);
    coche->Y = 100;
    g.IndiceFantasmaLAG = 0;
    BuscarPuntoFantasmaLAG(*coche, g, &recta, 8000);
    EXPECT_EQ(g.IndiceFantasmaLAG, 300);
    // No usable line: nothing moves.
    const TDatosFantasma sinIntervalo = Linea(10, 0);
    g.IndiceFantasmaLAG = 7;
    BuscarPuntoFantasmaLAG(*coche, g, &sinIntervalo, 9000);
    EXPECT_EQ(g.IndiceFantasmaLAG, 7);
}

}  // namespace
