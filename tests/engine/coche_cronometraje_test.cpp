#include <gtest/gtest.h>

#include "engine/comun/codigo_numeros.h"
#include "engine/comun/formato_tiempo.h"
#include "engine/coche/subtramas_coche.h"
#include "tests/engine/pista_fixture.h"

namespace {

// Finish line at column 20, split 1 at 60, split 2 at 100, track limits at
// 140, a penalty area at 160; front wheels on a band at 4 x column + 4.
constexpr int kCarril = 150;  // a pit-lane band and its line, away from the other bands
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

TEST(CronometrajeContrarreloj, EveryLapOfATimeTrialIsTimedFromTheStart) {
    MundoPista p{Circuito(), 1};
    for (double x : {kMeta, kParcial1, kParcial2, kMeta}) {
        p.En(x - 40);
        p.En(x, 10000);
    }
    ASSERT_EQ(p.coche->ListaVueltasPractica.size(), 1u);
    EXPECT_NEAR(Segundos(p.coche->ListaVueltasPractica[0].TiempoVuelta), 3 * 10.03, 1e-6);
}

TEST(CronometrajeLimites, AQualifyingWarningEndsWithItsLap) {
    MundoPista p{Circuito(), 3};
    for (double x : {kMeta, kParcial1, kParcial2}) {
        p.En(x - 40);
        p.En(x, 10000);
    }
    p.En(kLimites);
    ASSERT_TRUE(p.coche->AvisoLimitesPista);
    p.En(kMeta - 40);
    p.En(kMeta, 10000);
    EXPECT_FALSE(p.coche->AvisoLimitesPista) << "carried on, it would penalise the next session's first split";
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

// Thirty seconds off the track or abandoned on it retire a car; a car
// waiting where the rules keep it (its grid slot before the start, its box,
// the pit lane) is not off the track, and a time trial never retires.
TEST(CronometrajeFueraDePista, ThirtySecondsOffTheTrackRetireACarThatIsNotWaitingWhereTheRulesKeepIt) {
    const struct Caso {
        const char* nombre;
        char fondo;
        int tipo;
        void (*colocar)(MundoPista&);
        bool retirado;
    } casos[] = {
        {"on its grid slot before the lights", 'a', 4,
         [](MundoPista& p) {
             p.sesion.FaseCarrera = 1;
             p.coche->ColocarEnSalida(false);
         },
         false},
        {"on its grid slot, taken for driving before the start", 'a', 4,
         [](MundoPista& p) {
             p.sesion.FaseCarrera = 1;
             p.coche->ColocarEnSalida(false);
             p.coche->EstadoRedCoche = RedConduciendo;
         },
         false},
        {"on its grid slot at the lights", 'a', 4,
         [](MundoPista& p) {
             p.sesion.FaseCarrera = 2;
             p.coche->ColocarEnSalida(false);
             p.coche->EstadoRedCoche = RedSemaforo;
         },
         false},
        {"in its box in practice", 'a', 2, [](MundoPista& p) { p.coche->ColocarEnSalida(true); }, false},
        {"in its box in the race", 'a', 4, [](MundoPista& p) { p.coche->ColocarEnSalida(true); }, false},
        {"stopped on the line in the pit lane", 'a', 2,
         [](MundoPista& p) {
             p.En(4 * kCarril + 4);
             p.Poner(4 * (kCarril + 3) + 4);
         },
         false},
        {"on the grass in the race", 'g', 4, [](MundoPista& p) { p.Poner(kMeta); }, true},
        {"stopped on the asphalt in the race", 'a', 4,
         [](MundoPista& p) {
             p.sesion.InicioCarrera = p.reloj.Now();
             p.Poner(kMeta + 200);
         },
         true},
        {"left on its grid slot after the start", 'a', 4,
         [](MundoPista& p) {
             p.coche->ColocarEnSalida(false);
             p.coche->EstadoRedCoche = RedConduciendo;
             p.sesion.InicioCarrera = p.reloj.Now();
         },
         true},
        {"on the grass in a time trial", 'g', 1, [](MundoPista& p) { p.Poner(kMeta); }, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        MundoPista p{FilasFranjas(k.fondo, {{kCarril, 'e'}, {kCarril + 3, 'm'}}), k.tipo};
        k.colocar(p);
        const bool colocado = p.coche->EstadoRedCoche != RedConduciendo;
        for (int i = 0; i < 31; ++i) p.Paso(1000, 1000);
        if (colocado) {
            // A car before the start takes no step of a driving car: it is
            // kept in that state as the lights keep it.
            EXPECT_NE(p.coche->EstadoRedCoche, RedNoColocado);
        }
        EXPECT_EQ(p.coche->EstadoCoche == CocheRetirado, k.retirado);
        EXPECT_EQ(p.sesion.Cuenta(12), k.retirado ? 1 : 0);
        EXPECT_TRUE(k.retirado || k.tipo != 1 || p.coche->EnApuros);
    }
}

namespace {

// A time sub-frame as peers read it.
struct TramaTiempo {
    int tipo, vueltas;
    double t1, t2;
};

std::vector<TramaTiempo> TramasTiempo(const std::vector<std::string>& enviadas) {
    std::vector<TramaTiempo> r;
    for (const std::string& t : enviadas) {
        if (t.size() != 11 || DecodificarByte(t[0]) != SubTramaTiempo) continue;
        r.push_back({DecodificarByte(t[2]), DecodificarByte(t[3]), DecodificarTiempo(t.substr(4, 3)),
                     DecodificarTiempo(t.substr(7, 3))});
    }
    return r;
}

}  // namespace

TEST_F(Cronometraje, EveryLineSendsItsTimeToThePeersAndTheReplay) {
    p.m.opciones.Repeticion = true;
    c->TiempoLineaSalida = p.reloj.Now() + 1500 / rtl::MSecsPerDay;  // throttle pressed 1.5 s after the start
    Cruzar(kMeta, 30);
    Cruzar(kParcial1, 20000);
    Cruzar(kParcial2, 25000);
    Cruzar(kMeta, 30000);
    const std::vector<TramaTiempo> t = TramasTiempo(p.m.red.enviadas);
    ASSERT_EQ(t.size(), 4u);
    struct Esperada {
        int tipo, vueltas;
        double t1, t2;
    };
    const Esperada esperadas[] = {
        // The start crossing: the signed start time, then the race clock
        // there, with the lap it begins (as a peer must count it).
        {3, 1, 1.5, 0.060},
        // Each line after a step beside it: the race clock reads 20.090, 45.120 and 75.150 there.
        {1, 1, 20.030, 20.090},
        {2, 1, 45.060, 45.120},
        {0, 1, 75.090, 75.150},
    };
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(t[i].tipo, esperadas[i].tipo) << i;
        EXPECT_EQ(t[i].vueltas, esperadas[i].vueltas) << i;
        EXPECT_NEAR(t[i].t1 * 86400, esperadas[i].t1, 1e-3) << i;
        EXPECT_NEAR(t[i].t2 * 86400, esperadas[i].t2, 1e-3) << i;
    }
    // The same sub-frames go into the replay being recorded.
    std::vector<std::string> grabadas;
    for (const std::string& s : p.sesion.repeticion)
        if (DecodificarByte(s[0]) == SubTramaTiempo) grabadas.push_back(s);
    EXPECT_EQ(grabadas, p.m.red.enviadas);
}

// Outside a race no start is sent. In a race, a car that leaves its box
// (a driver joining the race under way, or back to it) sends its first
// crossing of the line at the pit lane, on the race clock, so that every
// program counts his lap at once; once he has a start, a later pass
// through the pit lane sends none.
TEST(CronometrajeSalida, NoStartOutsideARaceAndFromThePitLaneOnlyTheFirstCrossing) {
    struct Caso {
        int tipo;
        bool boxes;
        bool conSalida;  // the car has its start already
        size_t tramas;
    };
    for (const Caso& k : {Caso{2, false, false, 0}, Caso{4, true, false, 1}, Caso{4, true, true, 0}}) {
        MundoPista p{Circuito(), k.tipo};
        p.sesion.InicioCarrera = p.reloj.Now();
        p.reloj.Advance(40000);
        p.coche->PasoPorBoxes = k.boxes;
        if (k.conSalida) p.coche->TiempoSalida = 2.5 / 86400;
        p.En(kMeta - 40);
        p.En(kMeta);
        EXPECT_EQ(p.coche->Vueltas, 1);
        const std::vector<TramaTiempo> t = TramasTiempo(p.m.red.enviadas);
        ASSERT_EQ(t.size(), k.tramas) << k.tipo;
        if (t.empty()) continue;
        EXPECT_EQ(t[0].tipo, 3);
        EXPECT_EQ(t[0].vueltas, 1);
        // The race clock at the line: 40 s on and a step or two.
        EXPECT_GT(t[0].t2 * 86400, 40.0);
        EXPECT_LT(t[0].t2 * 86400, 40.2);
    }
}

TEST(CronometrajeDriveThrough, AServedPenaltyIsToldToEveryPeerReliably) {
    MundoPista p{Circuito(), 4};
    p.sesion.InicioCarrera = p.reloj.Now();
    p.En(kMeta - 40);
    p.En(kMeta);
    p.coche->Penalizar(3, true, true);
    for (double x : {kParcial1, kParcial2}) {
        p.En(x - 40);
        p.En(x, 5000);
    }
    // Served in the pit lane of the last sector.
    p.coche->DriveThroughCumplido = true;
    p.m.red.acumuladas.clear();
    p.En(kMeta - 40);
    p.En(kMeta, 5000);
    EXPECT_EQ(p.coche->DriveThrough, 0);
    int fiables = 0;
    for (const auto& a : p.m.red.acumuladas) {
        const int tipo = DecodificarByte(a.texto[0]);
        if ((tipo == SubTramaMovimiento || tipo == SubTramaMovimientoCorto) && a.todos && !a.descartable) {
            ++fiables;
            if (tipo == SubTramaMovimiento) {
                EXPECT_EQ(a.texto[2] & 4, 0) << "the penalty flag is clear";
            }
        }
    }
    EXPECT_EQ(fiables, 1);
}

TEST(CronometrajeGrabacionIA, TheRecordedLapEndsAtSplitOneOnceSplitTwoWasPassed) {
    struct Caso {
        int linea;       // 1 or 2
        int estado;      // recording state on the line
        int despues;     // state after the step
        bool grabada;    // the lap went to the editor and the step ended there
    };
    for (const Caso& k : {Caso{2, 1, 2, false}, Caso{1, 1, 1, false}, Caso{1, 2, 2, true}, Caso{1, 3, 4, true},
                          Caso{1, 4, 4, true}}) {
        MundoPista p{Circuito(), 1};
        p.En(kMeta - 40);
        p.En(kMeta);
        if (k.linea == 2) {
            p.En(kParcial1 - 40);
            p.En(kParcial1);
        }
        p.sesion.GrabandoIA = true;
        p.sesion.EstadoGrabacionIA = k.estado;
        const double x = k.linea == 1 ? kParcial1 : kParcial2;
        p.En(x - 40);
        p.En(x, 5000);
        EXPECT_EQ(p.sesion.EstadoGrabacionIA, k.despues) << k.linea << " " << k.estado;
        EXPECT_EQ(p.sesion.grabacionesIA, k.grabada ? 1 : 0) << k.linea << " " << k.estado;
        // A saved lap leaves the car in its sector: no split time taken.
        EXPECT_EQ(p.coche->TramoActual, k.grabada ? 1 : k.linea == 1 ? 2 : 0) << k.linea << " " << k.estado;
        if (k.linea == 2) {
            EXPECT_TRUE(p.coche->MostrarEstrategia);
        }
    }
}

TEST(CronometrajeComparacion, TheCameraCarGetsTheSplitBoardOthersTheirLabel) {
    struct Caso {
        int tipo;
        bool seguido, mejorFijada, fantasma;
        int tablero;          // board kind after split 1 (0 none)
        int ms;
        std::string etiqueta;  // the car's label
        std::string titular;   // whose time the board compares with
    };
    // Split 1 is reached in 20.030 s; the session best and the ghost did it in 21.000 s.
    for (const Caso& k : {Caso{2, true, true, false, 5, 4500, "", "Rival"},
                          Caso{2, false, true, false, 0, 0, "-0:00.970", ""},
                          Caso{2, true, false, false, 0, 0, "", ""},
                          Caso{1, true, false, true, 5, 3000, "", "Fantasma"},
                          Caso{1, false, false, true, 0, 0, "-0:00.970", ""},
                          Caso{1, true, false, false, 0, 0, "", ""}}) {
        MundoPista p{Circuito(), k.tipo};
        TDatosFantasma fantasma;
        fantasma.Parcial1 = 21 * UnSegundo;
        fantasma.Piloto = "FANTASMA";
        fantasma.Velocidades = {5000, 6000, 7000};
        if (k.fantasma) p.m.circuito.fantasma = &fantasma;
        if (k.mejorFijada) {
            p.sesion.VueltaRapidaSesion.TiempoParcial1 = 21 * UnSegundo;
            p.sesion.VueltaRapidaSesion.Piloto = "RIVAL";
            p.sesion.VueltaRapidaSesion.VelocidadParcial1 = 5000;
        }
        p.coche->Seguido = k.seguido;
        // Out lap first in practice: the comparison starts on the timed lap.
        for (int vuelta = 0; vuelta < (k.tipo == 2 ? 2 : 1); ++vuelta)
            for (double x : {kMeta, kParcial1, kParcial2}) {
                p.En(x - 40);
                p.En(x, 5000);
            }
        p.En(kMeta - 40);
        p.En(kMeta, 5000);
        p.sesion.Pantalla.PanelTV = {};
        p.coche->TextoEtiqueta.clear();
        p.En(kParcial1 - 40, 20000);
        p.En(kParcial1);
        const PanelTVCarrera& tv = p.sesion.Pantalla.PanelTV;
        const std::string caso = std::to_string(k.tipo) + (k.seguido ? " camera" : "") + (k.fantasma ? " ghost" : "");
        // The camera car's lap-in-progress board is not a split board.
        EXPECT_EQ(tv.Tipo == 5 ? 5 : 0, k.tablero) << caso;
        EXPECT_EQ(p.coche->TextoEtiqueta, k.etiqueta) << caso;
        if (k.tablero == 0) continue;
        EXPECT_EQ(tv.Tiempo, k.ms) << caso;
        ASSERT_EQ(tv.Lineas.size(), 8u) << caso;
        EXPECT_EQ(tv.Lineas[0], "Piloto");
        EXPECT_EQ(tv.Lineas[3], "Intermediate 1");
        EXPECT_EQ(tv.Lineas[4], "- 0.970") << caso;
        EXPECT_EQ(tv.Lineas[5], k.titular) << caso;
        EXPECT_EQ(tv.Lineas[7], "200.0 Km/h") << caso;  // 5000 / DivVelocidad 25
    }
}

TEST_F(Cronometraje, TheCameraCarShowsItsLineTimeAgainstTheSessionBest) {
    c->Seguido = true;
    p.sesion.VueltaRapidaSesion.TiempoParcial1 = 19 * UnSegundo;
    Cruzar(kMeta, 30);
    Cruzar(kParcial1, 20000);
    const PantallaCarrera& pan = p.sesion.Pantalla;
    EXPECT_EQ(pan.TextoDiferenciaCamara, "+ 1.030");
    EXPECT_EQ(pan.TextoRelojCamara, FormatoTiempoMs(c->TiempoParcial1));
    // Without a session best only the line time shows.
    Cruzar(kParcial2, 20000);
    EXPECT_EQ(pan.TextoDiferenciaCamara, "");
    EXPECT_EQ(pan.TextoRelojCamara, FormatoTiempoMs(c->TiempoParcial2));
    EXPECT_GT(pan.TiempoDiferenciaCamara, 4000);
}

TEST(CronometrajeUltimaVuelta, TheCrowdRisesOnceWhenTheLastLapStarts) {
    struct Caso {
        int vueltasCarrera, sonando;
        bool sube;
    };
    for (const Caso& k : {Caso{1, -1, true}, Caso{1, 29, false}, Caso{3, -1, false}}) {
        MundoPista p{Circuito(), 4};
        p.sesion.InicioCarrera = p.reloj.Now();
        p.sesion.VueltasCarrera = k.vueltasCarrera;
        p.sesion.sonando = k.sonando;
        for (double x : {kMeta, kParcial1, kParcial2}) {
            p.En(x - 40);
            p.En(x, 5000);
        }
        const bool subio = p.sesion.volumenes == std::vector<std::pair<int, int>>{{29, -5000}};
        EXPECT_EQ(subio, k.sube) << k.vueltasCarrera << " " << k.sonando;
        EXPECT_EQ(p.sesion.Voces(29), k.sube ? 1 : 0);
    }
}

TEST_F(Cronometraje, TheLapStartRestartsTheLapFrameClock) {
    Cruzar(kMeta, 30);
    c->AcumuladorFotogramas = 80;
    Cruzar(kParcial1, 1000);
    Cruzar(kParcial2, 1000);
    c->AcumuladorFotogramas = 80;
    p.En(kMeta - 40);
    const size_t antes = c->VueltaActual.Fotogramas.size();
    p.En(kMeta);
    EXPECT_TRUE(c->VueltaActual.Fotogramas.empty()) << antes;
    EXPECT_EQ(c->AcumuladorFotogramas, 30) << "the step's own lag after the reset";
}
