#include <gtest/gtest.h>

#include "tests/engine/pista_fixture.h"

namespace {

// Finish line at column 20, split 1 at 60, split 2 at 100, track limits at
// 140, a penalty area at 160; front wheels on a band at 4 x column + 4.
constexpr double kFuera = 40, kMeta = 84, kParcial1 = 244, kParcial2 = 404, kLimites = 564, kArea = 644;

std::vector<std::string> Circuito() { return FilasFranjas('a', {{20, 'm'}, {60, 'q'}, {100, 't'}, {140, 'l'}, {160, '4'}}); }

constexpr int kVozDescalificacion = 11, kVozDireccionEquivocada = 12;

struct Cronometraje : ::testing::Test {
    MundoPista p{Circuito(), 4};
    TCoche* c = p.coche;
    void SetUp() override { p.sesion.InicioCarrera = p.reloj.Now(); }
    // Over a line: a step beside it, then a step on it after `ms`.
    void Cruzar(double x, int ms) {
        p.En(x - 40 > 0 ? x - 40 : x + 40);
        p.En(x, ms);
    }
};

double Segundos(double t) { return t * 86400; }

}  // namespace

TEST_F(Cronometraje, LinesInOrderGiveTheLapAndItsSectorsFromTheClock) {
    Cruzar(kMeta, 30);
    EXPECT_EQ(c->TramoActual, 1);
    EXPECT_EQ(c->Vueltas, 1);
    struct Vuelta {
        int parcial1, sector2, sector3;  // ms
    };
    for (const Vuelta& v : {Vuelta{20000, 25000, 30500}, Vuelta{19000, 24000, 29999}}) {
        Cruzar(kParcial1, v.parcial1);
        EXPECT_EQ(c->TramoActual, 2);
        Cruzar(kParcial2, v.sector2);
        EXPECT_EQ(c->TramoActual, 0);
        Cruzar(kMeta, v.sector3);
        ASSERT_FALSE(p.sesion.vueltas.empty());
        // Each crossing is one step after the step beside the line.
        const double extra = 0.030;
        EXPECT_NEAR(Segundos(c->TiempoParcial1), v.parcial1 / 1000.0 + extra, 1e-6);
        EXPECT_NEAR(Segundos(c->TiempoSector2), v.sector2 / 1000.0 + extra, 1e-6);
        EXPECT_NEAR(Segundos(c->TiempoSector3), v.sector3 / 1000.0 + extra, 1e-6);
        EXPECT_NEAR(c->TiempoVuelta, c->TiempoParcial1 + c->TiempoSector2 + c->TiempoSector3, 1e-9);
        EXPECT_NEAR(p.sesion.vueltas.back().TiempoVuelta, c->TiempoVuelta, 1e-12);
    }
    ASSERT_EQ(c->ListaVueltasCarrera.size(), 2u);
    EXPECT_EQ(c->ListaVueltasCarrera[0].Vuelta, 1);
    EXPECT_EQ(c->ListaVueltasCarrera[1].Posicion, 1);
    EXPECT_NEAR(c->MejorVueltaPropia.TiempoVuelta, c->ListaVueltasCarrera[1].TiempoVuelta, 1e-12);
    EXPECT_EQ(p.sesion.Cuenta(9), 0);
}

TEST(CronometrajePracticas, TheOutLapHasNoTimeAndTheNextLapIsTimed) {
    MundoPista p{Circuito(), 2};
    for (int vuelta = 0; vuelta < 2; ++vuelta)
        for (double x : {kMeta, kParcial1, kParcial2}) {
            p.En(x - 40);
            p.En(x, 10000);
        }
    p.En(kMeta - 40);
    p.En(kMeta, 10000);
    ASSERT_EQ(p.coche->ListaVueltasPractica.size(), 2u);
    EXPECT_EQ(p.coche->ListaVueltasPractica[0].TiempoVuelta, SinTiempo);
    EXPECT_EQ(p.coche->ListaVueltasPractica[0].TiempoParcial1, SinTiempo);
    EXPECT_EQ(p.coche->ListaVueltasPractica[0].VelocidadVuelta, 0);
    EXPECT_NEAR(Segundos(p.coche->ListaVueltasPractica[1].TiempoVuelta), 3 * 10.03, 1e-6);
}

TEST_F(Cronometraje, AMissedLineDisqualifies) {
    struct Caso {
        std::vector<double> lineas;
    };
    // Split 2 straight after the finish; split 1 twice; the finish after split 1.
    for (const Caso& k : {Caso{{kMeta, kParcial2}}, Caso{{kMeta, kParcial1, kParcial2, kParcial1}},
                          Caso{{kMeta, kParcial1, kMeta}}}) {
        MundoPista q{Circuito(), 4};
        q.sesion.InicioCarrera = q.reloj.Now();
        for (double x : k.lineas) {
            q.En(x - 40);
            q.En(x, 5000);
        }
        EXPECT_EQ(q.sesion.Cuenta(9), 1);
        EXPECT_EQ(q.coche->EstadoCoche, CocheDescalificado);
        EXPECT_TRUE(q.coche->Retirado);
        EXPECT_EQ(q.sesion.Voces(kVozDescalificacion), 1);
    }
}

TEST_F(Cronometraje, GoingBackOverALineIsAnnouncedOnce) {
    Cruzar(kMeta, 30);
    Cruzar(kParcial1, 10000);
    EXPECT_EQ(c->SentidoContrario, -1);
    // Back over split 1 within 5 s: nothing; after 6 s: the voice, once.
    p.En(kParcial1 - 40, 1000);
    p.En(kParcial1, 1000);
    EXPECT_EQ(p.sesion.Voces(kVozDireccionEquivocada), 0);
    p.En(kParcial1 - 40, 4000);
    p.En(kParcial1, 1000);
    EXPECT_EQ(p.sesion.Voces(kVozDireccionEquivocada), 1);
    EXPECT_EQ(c->SentidoContrario, 1);
    p.En(kParcial1 - 40, 4000);
    p.En(kParcial1, 4000);
    EXPECT_EQ(p.sesion.Voces(kVozDireccionEquivocada), 1);
    EXPECT_EQ(c->TramoActual, 2);
}

TEST_F(Cronometraje, TrackLimitsWarnOncePerLapThenPenaliseAtTheNextLine) {
    Cruzar(kMeta, 30);
    Cruzar(kParcial1, 10000);
    for (int i = 0; i < 3; ++i) p.En(kLimites);
    EXPECT_EQ(p.sesion.Cuenta(11), 1);
    EXPECT_TRUE(c->VueltaInvalida);
    EXPECT_EQ(c->DriveThrough, 0);
    // No best sector 2 yet: the car cannot show it gave the time back.
    Cruzar(kParcial2, 10000);
    EXPECT_EQ(p.sesion.Cuenta(2), 1);
    EXPECT_EQ(c->DriveThrough, 1);
    EXPECT_EQ(c->PlanParada, 4);
    EXPECT_FALSE(c->AvisoLimitesPista);
}

TEST_F(Cronometraje, AWarnedSectorWellOffTheBestIsNotPenalised) {
    c->MejoresSectoresCarrera[1] = 5 * UnSegundo;
    Cruzar(kMeta, 30);
    Cruzar(kParcial1, 10000);
    p.En(kLimites);
    Cruzar(kParcial2, 10000);  // 10 s against a best of 5 s
    EXPECT_EQ(p.sesion.Cuenta(2), 0);
    EXPECT_EQ(c->DriveThrough, 0);
}

TEST_F(Cronometraje, APenaltyAreaGivesOneDriveThroughAndASecondPenaltyDisqualifies) {
    Cruzar(kMeta, 30);
    p.En(kArea);
    p.En(kArea);
    EXPECT_EQ(p.sesion.Cuenta(2), 1);
    EXPECT_EQ(c->DriveThrough, 1);
    EXPECT_EQ(c->Penalizaciones, 1);
    EXPECT_EQ(c->EstadoCoche, CocheEnCarrera);
    c->DriveThrough = 2;
    p.En(kArea);
    EXPECT_EQ(p.sesion.Cuenta(8), 1);
    EXPECT_EQ(c->EstadoCoche, CocheDescalificado);
}

TEST(CronometrajeDriveThrough, EscalatesInARaceAndClearsInPractice) {
    struct Caso {
        int tipo;
        std::vector<int16_t> porVuelta;  // DriveThrough after each lap line
        bool descalificado;
    };
    for (const Caso& k : {Caso{4, {2}, true}, Caso{2, {0, 0}, false}, Caso{3, {0, 0}, false}}) {
        MundoPista p{Circuito(), k.tipo};
        p.sesion.InicioCarrera = p.reloj.Now();
        p.En(kMeta - 40);
        p.En(kMeta);
        p.coche->Penalizar(3, true, true);
        ASSERT_EQ(p.coche->DriveThrough, 1);
        for (int16_t esperado : k.porVuelta) {
            for (double x : {kParcial1, kParcial2, kMeta}) {
                p.En(x - 40);
                p.En(x, 5000);
            }
            EXPECT_EQ(p.coche->DriveThrough, esperado) << k.tipo;
        }
        for (double x : {kParcial1, kParcial2, kMeta}) {
            p.En(x - 40);
            p.En(x, 5000);
        }
        EXPECT_EQ(p.coche->EstadoCoche == CocheDescalificado, k.descalificado) << k.tipo;
        EXPECT_EQ(p.sesion.Cuenta(7), k.descalificado ? 1 : 0) << k.tipo;
        if (!k.descalificado) {
            EXPECT_EQ(p.coche->PlanParada, 1) << k.tipo;
        }
    }
}

TEST(CronometrajeFueraDePista, ThirtySecondsOnTheGrassRetireTheCarExceptInATimeTrial) {
    for (int tipo : {4, 1}) {
        MundoPista p{FilasFranjas('g', {}), tipo};
        for (int i = 0; i < 31; ++i) {
            p.Poner(kMeta);
            p.Paso(1000, 1000);
        }
        EXPECT_EQ(p.coche->EstadoCoche == CocheRetirado, tipo == 4) << tipo;
        EXPECT_EQ(p.sesion.Cuenta(12), tipo == 4 ? 1 : 0) << tipo;
        EXPECT_TRUE(tipo == 4 || p.coche->EnApuros);
    }
}
