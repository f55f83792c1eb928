// A completed lap: the day, week and best records with their ghost, pole
// and fastest race lap, the race finish with its winner, and the driver
// lists.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/comun/formato_tiempo.h"
#include "tests/race/sesion_muestra.h"

namespace pruebas {
namespace {

// Times are held as fractions of a day, so one second is 1/86400. Multiply by this to store a time
// in seconds and divide by it to read one back.
constexpr double kSegundo = 1.0 / 86400;

// Builds a lap of three equal sectors. The partials are cumulative while the sector times stand
// alone: 90 s gives partials of 30 and 60 and sectors of 30 each. Later checks rely on this when
// they expect a best first sector of a third of the lap.
TVuelta Vuelta(double segundos, bool penalizada = false) {
    TVuelta v;
    v.TiempoVuelta = segundos * kSegundo;
    v.TiempoParcial1 = segundos / 3 * kSegundo;
    v.TiempoParcial2 = 2 * segundos / 3 * kSegundo;
    v.TiempoSector2 = v.TiempoSector3 = segundos / 3 * kSegundo;
    v.VueltaPenalizada = penalizada;
    return v;
}

TEST(VueltaCompletada, TheDayRecordTakesAnEqualLapTheWeekAndBestOnlyAFasterOne) {
    SesionPrueba s(0);
    s.TipoSesion = SesionPracticas;
    TCoche& c = s.AgregarHumano("ANA");
    TPerfilCircuito& pc = c.Perfil.Circuito;
    struct Paso {
        const char* que;
        double segundos;
        bool infraccion, penalizada;
        const char* setUp;
        double hoy, semana, mejor;  // seconds expected after the lap
        int vocesRecord;            // personal-record voices heard so far
    } pasos[] = {
        {"an invalid lap over no records is none", 3700, false, false, "A", 0, 0, 0, 0},
        {"the first lap sets all three", 90, false, false, "A", 90, 90, 90, 1},
        {"a slower lap sets nothing", 91, false, false, "B", 90, 90, 90, 1},
        {"an equal lap is the day's again", 90, false, false, "C", 90, 90, 90, 1},
        {"a faster lap with an infraction sets nothing", 80, true, false, "D", 90, 90, 90, 1},
        {"a faster penalised lap sets nothing", 80, false, true, "E", 90, 90, 90, 1},
        {"a faster clean lap sets all three", 85, false, false, "F", 85, 85, 85, 2},
    };
    // The rows run on one car in one session, so each row starts from the records the previous
    // ones left. Moving or removing a row changes what the rest must expect.
    for (const Paso& p : pasos) {
        c.VueltaInvalida = p.infraccion;
        // Cleared before each lap, so the check at the end of the row sees only what this lap
        // raised.
        c.TiempoSenalInvalida = 0;
        c.ResumenSetUp = p.setUp;
        s.VueltaCompletada(Vuelta(p.segundos, p.penalizada), c);
        // A time at or over LimiteTiempoValido stands for no record and is read as 0, which lets
        // the table write an unset record as 0.
        auto seg = [](const RecordVuelta& r) { return r.Tiempo < LimiteTiempoValido ? r.Tiempo / kSegundo : 0.0; };
        EXPECT_NEAR(seg(pc.RecordHoy), p.hoy, 1e-6) << p.que;
        EXPECT_NEAR(seg(pc.RecordSemana), p.semana, 1e-6) << p.que;
        EXPECT_NEAR(seg(pc.RecordMejor), p.mejor, 1e-6) << p.que;
        EXPECT_EQ(s.Cuantos(23), p.vocesRecord) << p.que;
        EXPECT_EQ(c.TiempoSenalInvalida, p.infraccion || (p.penalizada && p.segundos <= 90) ? 2000 : 0) << p.que;
    }
    // The record keeps the car's ResumenSetUp in Desgaste, so the letter tells which row wrote it
    // last.
    EXPECT_EQ(pc.RecordHoy.Desgaste, "F");
    EXPECT_EQ(pc.VueltasDadas, 7) << "every lap counts, invalid ones too";
    EXPECT_EQ(c.Vueltas, 7);
}

// A faster lap after a clean one: with an infraction on it (a slipstream
// past its limit) or a penalty pending it counts for no session best, pole,
// best sector or circuit record offline. Online the other programs cannot
// learn of an infraction, so every program counts that lap alike; a pending
// penalty, which the car's frames carry, still counts for none.
TEST(VueltaCompletada, ALapThatBrokeTheRulesCountsForNoSessionRecord) {
    // Only reports itself as active; this is enough to make the session treat the race as online.
    struct EnLinea : TransporteCoche {
        bool Activo() const override { return true; }
    };
    struct Caso {
        const char* que;
        bool enLinea, infraccion, penalizada, cuenta;
    } casos[] = {
        {"a clean lap", false, false, false, true},
        {"an infraction, offline", false, true, false, false},
        {"a penalty, offline", false, false, true, false},
        {"an infraction, online", true, true, false, true},
        {"a penalty, online", true, false, true, false},
    };
    for (const Caso& k : casos) {
        // A circuit of the test's own, its record (100 s) the session's to write.
        auto circuito = CircuitoPropio();
        // 100 s is slower than both laps below, so the clean 90 s lap already replaces it and the
        // final value can only be 90 or 80.
        circuito->TiempoVueltaRapida = 100 * kSegundo;
        SesionPrueba s(*circuito, 0);
        s.CircuitoModificable(*circuito);
        EnLinea red;
        if (k.enLinea) s.Red = &red;
        s.TipoSesion = SesionClasificacion;
        s.Pantalla.VerOSD = false;
        TCoche& c = s.AgregarHumano("ANA");
        // The clean lap sets the 90 s baseline. It also uses up the first lap, on which no pole is
        // announced, so a pole voice counted at the end belongs to the second lap.
        s.VueltaCompletada(Vuelta(90), c);
        // The infraction is a mark on the car, whereas the penalty travels inside the lap. It is
        // set only now so that the baseline lap stays clean.
        c.VueltaInvalida = k.infraccion;
        s.VueltaCompletada(Vuelta(80, k.penalizada), c);
        const double esperado = (k.cuenta ? 80 : 90) * kSegundo;
        EXPECT_NEAR(c.MejorVueltaClasificacion, esperado, 1e-12) << k.que;
        EXPECT_NEAR(c.MejoresSectoresClasificacion[0], esperado / 3, 1e-12) << k.que;
        EXPECT_NEAR(s.VueltaRapidaSesion.TiempoVuelta, esperado, 1e-12) << k.que;
        EXPECT_NEAR(s.VueltaRapidaSesion.MejorSector1, esperado / 3, 1e-12) << k.que;
        EXPECT_NEAR(s.CircuitoActual().TiempoVueltaRapida, esperado, 1e-12) << k.que;
        EXPECT_EQ(s.Cuantos(13), k.cuenta ? 1 : 0) << k.que << ": the pole's voice";
        // The driver's own records never take it.
        EXPECT_NEAR(c.Perfil.Circuito.RecordMejor.Tiempo, (k.infraccion || k.penalizada ? 90 : 80) * kSegundo, 1e-12)
            << k.que;
    }
}

TEST(VueltaCompletada, AnEqualLapRenewsTheDaysRecordButNotTheWeeks) {
    SesionPrueba s(0);
    s.TipoSesion = SesionPracticas;
    TCoche& c = s.AgregarHumano("ANA");
    c.ResumenSetUp = "old";
    s.VueltaCompletada(Vuelta(90), c);
    // Both laps last 90 s, so the set-up text is the only thing that shows which of them a record
    // came from.
    c.ResumenSetUp = "new";
    s.VueltaCompletada(Vuelta(90), c);
    EXPECT_EQ(c.Perfil.Circuito.RecordHoy.Desgaste, "new");
    EXPECT_EQ(c.Perfil.Circuito.RecordSemana.Desgaste, "old");
    EXPECT_EQ(c.Perfil.Circuito.RecordMejor.Desgaste, "old");
}

TEST(VueltaCompletada, TheDaysRecordFillsTheCarsGhostWithTheLap) {
    SesionPrueba s(0);
    s.TipoSesion = SesionClasificacion;
    TCoche& c = s.AgregarHumano("ANA");
    c.ResumenSetUp = "012% 034% 056% 078% ";
    c.GasolinaInicial = 45;
    c.SetUpValorKers = 7;
    c.VueltaActual.Fotogramas = {"frame-one", "frame-two"};
    s.VueltaCompletada(Vuelta(90), c);
    const TDatosFantasma& f = c.MejorVuelta;
    EXPECT_NEAR(f.Tiempo, 90 * kSegundo, 1e-12);
    EXPECT_EQ(f.Piloto, "ANA");
    // The four percentages lose their signs and spaces, then GasolinaInicial and SetUpValorKers
    // follow as three digits each: 012 034 056 078, 045, 007.
    EXPECT_EQ(f.SetUp, "012034056078045007");
    // The expected text has twelve characters, without the final n.
    EXPECT_EQ(f.Sesion, "Clasificacio");
    EXPECT_EQ(f.EnLinea, "N");
    EXPECT_EQ(f.Vuelta, 0);
    EXPECT_EQ(f.Fotogramas, c.VueltaActual.Fotogramas);
    EXPECT_NEAR(f.Sector3, 30 * kSegundo, 1e-12);
}

TEST(VueltaCompletada, PoleNeedsASecondLapAndTheFastestRaceLapAThird) {
    struct Caso {
        int tipo, voz;
        std::vector<bool> anunciada;  // per lap, each faster than the last
    } casos[] = {
        {SesionClasificacion, 13, {false, true, true}},
        {SesionCarreraEnCurso, 16, {false, false, true, true}},
    };
    for (const Caso& k : casos) {
        SesionPrueba s(0);
        s.TipoSesion = k.tipo;
        // A distance far beyond the four crossings below, so the race cannot finish during the
        // test.
        s.VueltasCarrera = 50;
        s.Pantalla.VerOSD = false;
        TCoche& c = s.AgregarHumano("ANA");
        double t = 100;
        for (size_t i = 0; i < k.anunciada.size(); ++i) {
            const int antes = s.Cuantos(k.voz);
            // The time drops before the lap is built: the laps run 99, 98, 97 and so on. Each is
            // the fastest so far, so only the lap's number can hold the voice back, and t ends as
            // the best time checked below.
            s.VueltaCompletada(Vuelta(t -= 1), c);
            EXPECT_EQ(s.Cuantos(k.voz) - antes, k.anunciada[i] ? 1 : 0) << k.tipo << " lap " << i + 1;
        }
        EXPECT_EQ(s.VueltaRapidaSesion.Piloto, "ANA");
        EXPECT_NEAR(s.VueltaRapidaSesion.TiempoVuelta, (t) * kSegundo, 1e-12);
    }
}

// A race of `coches` cars where car 0 covers the distance first.
struct Carrera {
    SesionPrueba s{0};
    // Pointers to cars the session handed out, kept while more cars are added, so this relies on
    // AgregarHumano not moving the earlier ones.
    std::vector<TCoche*> c;
    explicit Carrera(int coches, int vueltas = 2) {
        for (int i = 0; i < coches; ++i) c.push_back(&s.AgregarHumano("P" + std::to_string(i)));
        s.TipoSesion = SesionCarreraEnCurso;
        s.VueltasCarrera = vueltas;
        s.InicioCarrera = 45000;
        s.Pantalla.VerOSD = true;
    }
    // A lap of car i after `t` seconds of race.
    bool Vuelta(size_t i, double t) {
        // The crossing time has to be in place before the call, which reads it from the car. The
        // lap itself is always 90 s whatever t is, and it needs the namespace because this method
        // hides the function of the same name.
        c[i]->UltimoTiempoLinea = t * kSegundo;
        return s.VueltaCompletada(pruebas::Vuelta(90), *c[i]);
    }
};

TEST(VueltaCompletada, TheFirstCarHomeWinsAndEndsTheRaceTheOthersFinishAtTheirNextCrossing) {
    Carrera r(3);
    // The first crossing only opens lap one, so two laps take crossings at 10, 100 and 190. The
    // result turns true when the car has finished.
    EXPECT_FALSE(r.Vuelta(0, 10));
    EXPECT_FALSE(r.Vuelta(1, 11));
    EXPECT_FALSE(r.Vuelta(0, 100));
    EXPECT_TRUE(r.Vuelta(0, 190)) << "a third crossing covers two laps";
    EXPECT_EQ(r.s.TipoSesion, SesionFinalizada);
    EXPECT_EQ(r.s.Pantalla.PanelTV.Tipo, 7) << "the winner's board";
    EXPECT_EQ(r.c[0]->Perfil.Circuito.VecesGanadas, 1);
    EXPECT_EQ(r.c[0]->Perfil.TotalGanadas, 1);
    EXPECT_EQ(r.c[0]->Perfil.Circuito.VecesJugadas, 1);
    EXPECT_EQ(r.s.Cuantos(8), 1) << "the victory voice";
    EXPECT_TRUE(r.Vuelta(1, 195)) << "behind the flag every crossing is the finish";
    EXPECT_EQ(r.c[1]->Perfil.Circuito.VecesGanadas, 0);
    EXPECT_EQ(r.s.Cuantos(17), 1) << "second place";
    // Car 1 finishes on its second crossing, a lap short, and car 2 never crosses at all, yet it
    // still keeps the last place in the classification.
    EXPECT_EQ(r.s.Clasificacion(), (std::vector<TCoche*>{r.c[0], r.c[1], r.c[2]}));
}

TEST(VueltaCompletada, AOneCarRaceCountsNoWinNorGame) {
    Carrera r(1, 1);
    r.Vuelta(0, 10);
    EXPECT_TRUE(r.Vuelta(0, 100));
    EXPECT_EQ(r.c[0]->Perfil.Circuito.VecesGanadas, 0);
    EXPECT_EQ(r.c[0]->Perfil.Circuito.VecesJugadas, 0);
    EXPECT_EQ(r.c[0]->Perfil.Circuito.VecesPole, 0);
}

TEST(VueltaCompletada, APendingDriveThroughCostsTwelveSeconds) {
    Carrera r(2, 1);
    r.Vuelta(0, 10);
    // Set between the start and the finish crossing, so it is still pending at the flag: 100 s
    // becomes 112 s.
    r.c[0]->DriveThrough = 1;
    EXPECT_TRUE(r.Vuelta(0, 100));
    EXPECT_NEAR(r.c[0]->UltimoTiempoLinea, 112 * kSegundo, 1e-9);
}

TEST(VueltaCompletada, ACarFinishingOnItsFirstCrossingHasASaneAverage) {
    Carrera r(1, 5);
    // With the session already finished, the very first crossing is a finish, which brings a car
    // with no completed laps to the average.
    r.s.TipoSesion = SesionFinalizada;
    EXPECT_TRUE(r.Vuelta(0, 30));
    // Stops the test here if the board is short, because the next check indexes its fourth line.
    // The average is 30 s over one lap.
    ASSERT_EQ(r.s.Pantalla.PanelTV.Lineas.size(), 5u);
    EXPECT_EQ(r.s.Pantalla.PanelTV.Lineas[3], FormatoTiempoMs(30 * kSegundo)) << "the lap count of 0 is taken as 1";
}

TEST(VueltaCompletada, PracticeEndsForACarPastItsLapLimit) {
    SesionPrueba s(0);
    s.TipoSesion = SesionPracticas;
    s.VueltasPractica = 2;
    TCoche& c = s.AgregarHumano("ANA");
    EXPECT_FALSE(s.VueltaCompletada(Vuelta(90), c));
    EXPECT_FALSE(s.VueltaCompletada(Vuelta(90), c));
    // The limit is 2: the second crossing gives the call and the third, past the limit, ends the
    // practice.
    EXPECT_EQ(s.Cuantos(7), 1) << "the last-lap call";
    EXPECT_TRUE(s.VueltaCompletada(Vuelta(90), c));
}

TEST(TextoListaPilotos, NamesOfTheDriversAndNumberedCars) {
    SesionPrueba s(1);
    EXPECT_EQ(s.TextoListaPilotos(false), "") << "bots are not listed";
    TCoche& a = s.AgregarHumano("ANA");
    TCoche& b = s.AgregarHumano("BEA");
    EXPECT_EQ(s.TextoListaPilotos(false), "ANA , BEA ");
    // The numbered list needs ListaCoches filled. Numbers take two digits, so 7 becomes 07, and
    // the asterisks surround the local car only.
    s.ListaCoches = {&a, &b};
    a.IDCoche = 7;
    b.IDCoche = 12;
    b.Local = false;
    EXPECT_EQ(s.TextoListaPilotosNumerados(), "*07-ANA* , 12-BEA ");
}

}  // namespace
}  // namespace pruebas
