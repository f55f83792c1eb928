// The four gap texts as the boards, the ticker and the grid table show them.
#include "race/informacion/textos_diferencia.h"

#include <gtest/gtest.h>

#include "engine/coche/coche.h"
#include "engine/comun/tipos.h"

namespace {

constexpr double S = 1.0 / 86400;  // one second as a day fraction

struct Pareja {
    plat::SpriteEngine motor;
    TCoche* lider = new TCoche(motor, EntornoCoche{}, 1, 0, "LID", "", "", false, true, 0, 0);
    TCoche* coche = new TCoche(motor, EntornoCoche{}, 2, 0, "SEG", "", "", false, true, 0, 0);
    std::vector<TCoche*> lista{lider, coche};
    SesionTextos sesion;

    Pareja() {
        sesion.Coches = &lista;
        sesion.InicioCarrera = 1;
        sesion.VueltasCarrera = 40;
        // The leader has just crossed the finish line for the fifth time on
        // 90 s laps: split 1 at 390 s, split 2 at 420 s, the line at 450 s.
        Cruces(*lider, 5, 1, 450, 360, 390, 420);
    }
    static void Cruces(TCoche& c, int vueltas, int tramo, double ultimo, double meta, double p1, double p2) {
        c.Vueltas = static_cast<int16_t>(vueltas);
        c.TramoActual = static_cast<int16_t>(tramo);
        c.UltimoTiempoLinea = ultimo * S;
        c.TiempoLineaMeta = meta * S;
        c.TiempoLineaParcial1 = p1 * S;
        c.TiempoLineaParcial2 = p2 * S;
    }
};

// Races (sessions 4 and 5 alike): the second car by its distance in thirds
// of a lap behind the leader.
struct CasoCarrera {
    int delta;
    int vueltas, tramo;
    double ultimo;  // its last crossing, s
    const char *lider, *parrilla, *anterior, *coche;
};

TEST(TextosDiferencia, RaceGapsByThirdsOfALapBehind) {
    const CasoCarrera casos[] = {
        // Same line as the leader: the two crossings of that line.
        {0, 5, 1, 450.2, " +0:00.200", "+0.200", "+0.200", "0.200"},
        // Two thirds behind: the leader's time at split 1, where the car is.
        {2, 4, 2, 391.5, " +0:01.500", "+1.500", "+1.500", "1.500"},
        // Exactly one lap behind at the same line is still a time.
        {3, 4, 1, 452.0, " +0:02.000", "+2.000", "+2.000", "2.000"},
        {4, 3, 0, 300.0, " a 01 LAPS", "+1 LAP", "+1 LAP", "1 LAP"},
        // Two laps: the grid and ticker texts keep the singular.
        {6, 3, 1, 270.0, " a 02 LAPS", "+2 LAP", "+2 LAP", "2 LAP"},
        {7, 2, 0, 210.0, " a 02 LAPS", "+2 LAPS", "+2 LAPS", "2 LAP"},
    };
    for (int tipo : {4, 5}) {
        for (const CasoCarrera& k : casos) {
            SCOPED_TRACE("session " + std::to_string(tipo) + ", delta " + std::to_string(k.delta));
            Pareja p;
            p.sesion.TipoSesion = tipo;
            Pareja::Cruces(*p.coche, k.vueltas, k.tramo, k.ultimo, 0, 0, 0);
            ASSERT_EQ(ProgresoTercios(*p.lider) - ProgresoTercios(*p.coche), k.delta);
            EXPECT_EQ(TextoDiferenciaLider(p.sesion, *p.coche, 2), k.lider);
            EXPECT_EQ(TextoTiempoParrilla(p.sesion, *p.coche, 2), k.parrilla);
            EXPECT_EQ(TextoDiferenciaAnterior(p.sesion, *p.coche, 2), k.anterior);
            EXPECT_EQ(TextoDiferenciaCoche(p.sesion, *p.coche, 2, 0), k.coche);
        }
    }
}

TEST(TextosDiferencia, TheLeaderShowsItsLapEachItsOwnWay) {
    Pareja p;
    p.sesion.TipoSesion = 4;
    p.lider->Vueltas = 12;
    EXPECT_EQ(TextoDiferenciaLider(p.sesion, *p.lider, 1), "11/40 LAPS");
    EXPECT_EQ(TextoDiferenciaAnterior(p.sesion, *p.lider, 1), "LAP 12");
    EXPECT_EQ(TextoTiempoParrilla(p.sesion, *p.lider, 1), "LAP 11");
    EXPECT_EQ(TextoDiferenciaCoche(p.sesion, *p.lider, 1, 0), "Lap 11");
    // Before its first crossing the leader has no lap to take one from.
    p.lider->Vueltas = 0;
    EXPECT_EQ(TextoDiferenciaLider(p.sesion, *p.lider, 1), "00/40 LAPS");
    EXPECT_EQ(TextoTiempoParrilla(p.sesion, *p.lider, 1), "LAP 0");
}

TEST(TextosDiferencia, ACarAheadOfTheLeaderAtTheLineReadsMinus) {
    Pareja p;
    p.sesion.TipoSesion = 4;
    Pareja::Cruces(*p.coche, 5, 1, 449.8, 0, 0, 0);
    EXPECT_EQ(TextoDiferenciaLider(p.sesion, *p.coche, 2), " -0:00.200");
}

TEST(TextosDiferencia, BeforeTheStartRetiredAndInThePits) {
    Pareja p;
    p.sesion.TipoSesion = 4;
    Pareja::Cruces(*p.coche, 4, 2, 391.5, 0, 0, 0);
    p.coche->MejorVueltaClasificacion = 83.456 * S;

    p.sesion.InicioCarrera = 0;
    EXPECT_EQ(TextoTiempoParrilla(p.sesion, *p.coche, 2), "1:23.456");
    EXPECT_EQ(TextoDiferenciaAnterior(p.sesion, *p.coche, 2), "");
    EXPECT_EQ(TextoDiferenciaAnterior(p.sesion, *p.lider, 1), "");

    p.sesion.InicioCarrera = 1;
    // Driving down the pit lane is no stop: the other programs cannot see
    // it, so the gap shows on every one.
    p.coche->EnBoxes = true;
    EXPECT_EQ(TextoDiferenciaAnterior(p.sesion, *p.coche, 2), "+1.500");
    p.coche->ParadaEnCurso = true;
    EXPECT_EQ(TextoDiferenciaAnterior(p.sesion, *p.coche, 2), "");
    p.sesion.TipoSesion = 5;  // the finish period shows cars in the pits too
    EXPECT_EQ(TextoDiferenciaAnterior(p.sesion, *p.coche, 2), "+1.500");

    p.coche->Retirado = true;
    EXPECT_EQ(TextoTiempoParrilla(p.sesion, *p.coche, 2), "Out");
    EXPECT_EQ(TextoDiferenciaAnterior(p.sesion, *p.coche, 2), "  OUT");
    EXPECT_EQ(TextoDiferenciaCoche(p.sesion, *p.coche, 2, 0), "Out");

    // A car without a crossing yet shows no gap to the car ahead.
    p.coche->Retirado = false;
    p.coche->UltimoTiempoLinea = SinTiempo;
    EXPECT_EQ(TextoDiferenciaAnterior(p.sesion, *p.coche, 2), "");
}

// A gap needs both crossings it is made of: a car or a reference that never
// crossed the line in question (a time never set) shows no gap, never the
// difference to the no-time value.
TEST(TextosDiferencia, NoGapFromACrossingNeverTaken) {
    constexpr double N = -1;  // no crossing
    struct Caso {
        const char* que;
        int vueltas, tramo;
        double ultimo;  // the car's last crossing, s
        int liderVueltas, liderTramo;
        double liderUltimo, liderMeta, liderP1, liderP2;
    } casos[] = {
        // The leader past the line, the car still on the grid.
        {"the car never crossed a line", 0, 0, N, 1, 1, 100, N, N, N},
        {"the leader never crossed the line the car is at", 4, 2, 391.5, 5, 1, 450, 360, N, 420},
        {"the leader's crossing at the same line missing", 5, 1, 452, 5, 1, N, 360, 390, 420},
        {"neither crossed", 0, 0, N, 0, 0, N, N, N, N},
    };
    auto t = [](double v) { return v < 0 ? SinTiempo : v * S; };
    for (int tipo : {4, 5}) {
        for (const Caso& k : casos) {
            SCOPED_TRACE(std::string(k.que) + ", session " + std::to_string(tipo));
            Pareja p;
            p.sesion.TipoSesion = tipo;
            Pareja::Cruces(*p.lider, k.liderVueltas, k.liderTramo, 0, 0, 0, 0);
            p.lider->UltimoTiempoLinea = t(k.liderUltimo);
            p.lider->TiempoLineaMeta = t(k.liderMeta);
            p.lider->TiempoLineaParcial1 = t(k.liderP1);
            p.lider->TiempoLineaParcial2 = t(k.liderP2);
            Pareja::Cruces(*p.coche, k.vueltas, k.tramo, 0, 0, 0, 0);
            p.coche->UltimoTiempoLinea = t(k.ultimo);
            ASSERT_LT(ProgresoTercios(*p.lider) - ProgresoTercios(*p.coche), 4);
            EXPECT_EQ(TextoDiferenciaLider(p.sesion, *p.coche, 2), "");
            EXPECT_EQ(TextoTiempoParrilla(p.sesion, *p.coche, 2), "");
            EXPECT_EQ(TextoDiferenciaAnterior(p.sesion, *p.coche, 2), "");
            EXPECT_EQ(TextoDiferenciaCoche(p.sesion, *p.coche, 2, 0), "");
        }
    }
}

// Timed sessions: a first car without a lap gives the second no gap.
TEST(TextosDiferencia, NoGapToAFirstCarWithoutALap) {
    for (int tipo : {1, 2, 3}) {
        SCOPED_TRACE(tipo);
        Pareja p;
        p.sesion.TipoSesion = tipo;
        p.coche->MejorVueltaPractica = p.coche->MejorVueltaClasificacion = 84 * S;
        EXPECT_EQ(TextoDiferenciaAnterior(p.sesion, *p.coche, 2), "");
        EXPECT_EQ(TextoDiferenciaCoche(p.sesion, *p.coche, 2, 0), "");
    }
}

// Time trial, practice and qualifying: best laps and their gaps.
TEST(TextosDiferencia, TimedSessionsShowBestLaps) {
    struct Caso {
        int tipo;
        const char *lider, *parrilla, *anterior, *coche, *liderPrimero;
    } casos[] = {
        {1, "1:24.000  11", "1:24.000", "+1.000", "1.000", "1:23.000"},
        {2, "1:24.000  11/15", "1:24.000", "+1.000", "1.000", "1:23.000"},
        {3, "1:25.500  11/12", "1:25.500", "+0.500", "0.500", "1:25.000"},
        {0, "", "", "", "", ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.tipo);
        Pareja p;
        p.sesion.TipoSesion = k.tipo;
        p.sesion.VueltasPractica = 15;
        p.sesion.VueltasClasificacion = 12;
        p.lider->MejorVueltaPractica = 83 * S;
        p.coche->MejorVueltaPractica = 84 * S;
        p.lider->MejorVueltaClasificacion = 85 * S;
        p.coche->MejorVueltaClasificacion = 85.5 * S;
        p.coche->Vueltas = 12;
        EXPECT_EQ(TextoDiferenciaLider(p.sesion, *p.coche, 2), k.lider);
        EXPECT_EQ(TextoTiempoParrilla(p.sesion, *p.coche, 2), k.parrilla);
        EXPECT_EQ(TextoDiferenciaAnterior(p.sesion, *p.coche, 2), k.anterior);
        EXPECT_EQ(TextoDiferenciaCoche(p.sesion, *p.coche, 2, 0), k.coche);
        EXPECT_EQ(TextoDiferenciaCoche(p.sesion, *p.lider, 1, 0), k.liderPrimero);
        EXPECT_EQ(TextoDiferenciaAnterior(p.sesion, *p.lider, 1), "");
        // Without a lap of its own a car shows no gap.
        p.coche->MejorVueltaPractica = p.coche->MejorVueltaClasificacion = SinTiempo;
        EXPECT_EQ(TextoDiferenciaAnterior(p.sesion, *p.coche, 2), "");
        if (k.tipo != 0) {
            EXPECT_EQ(TextoTiempoParrilla(p.sesion, *p.coche, 2), "-:--.---");
        }
    }
}

}  // namespace
