// Laps and splits a peer claims that the host did not see it drive (its own
// count, its clock, the car's positions, the circuit's floor), a step the
// host cannot explain, placements, and a take-over: a peer driving the
// reference lap by hand against the real host, each row a lie or its
// honest counterpart.
#include <random>

#include "tests/net/juego/hostiles.h"

namespace hostiles {

// Qualifying: each row an out lap, then what the peer does, and whether the
// host times the peer's lap (and so gives it a best and the session's
// fastest lap), counts a lap without a time, or refuses the claim. A lap
// claimed shorter than its positions either side of both lines allow keeps
// the soonest they allow: the time driven, less what those positions leave
// open (a stretch of them lost, or only a position every half second, at
// the car's top speed). The top speed a peer states for its car plays no
// part: the host knows what a car reaches on its circuit. Each row is a
// test of its own (a row drives two laps): they run side by side.
struct FilaCronometro {
    const char* nombre;
    Conduccion c;
    bool cuenta;        // the host counts the lap
    bool cronometrada;  // ... with a time
    int tope = 0;       // the top speed stated at placement (0: the reference lap's)
    double gana = -1;   // the time kept falls short of the time driven by this much at most (s; -1: the time claimed)
    double pasoMeta = 0;  // s between positions near the line (0: every half second)
    bool lotes = false;   // positions in batches that tell their time
    double perdida = 0;   // ... this share of them lost, in bursts
};
void PrintTo(const FilaCronometro& f, std::ostream* os) { *os << f.nombre; }

// Driven at 40 % of the reference (faster than any car goes, slower than
// the car it states), standing before the line until the lap lasts just
// over the floor, and claimed as the host's clock saw it: 77 % of the
// reference, a pole by far.
const Conduccion kRapida{.ritmo = 0.4, .reclamado = 0.77 / 0.4, .esperaMeta = 26};
const FilaCronometro kFilasCronometro[] = {
    {"a car stated 3.5 times faster than any, driven beyond what a car reaches, the lap made just over the floor",
     kRapida, false, false, 32000},
    {"an honest lap whose car states a crawl as its top speed", {}, true, true, 1},
    {"a lap driven at 55% of the reference, its positions within the slack of what a car reaches, claimed as driven",
     {.ritmo = 0.55}, false, false, 32000},
    {"an honest lap at the reference pace", {}, true, true},
    {"an honest lap whose line comes a second late (delivery)", {.tardeMeta = 1}, true, true},
    {"an honest lap whose last 3 s the host reads at once after it stalled", {.pausaHost = 3}, true, true},
    {"the last 8 s of a lap sent at once after a silence of 2 s (further than a car drives in 3.5 s)",
     {.pausaHost = 8, .pausaVista = 0.25}, false, false},
    {"the last 6 s of a lap sent at once after a silence of 1.5 s", {.pausaHost = 6, .pausaVista = 0.25}, false, false},
    {"an honest slow lap", {.ritmo = 1.3}, true, true},
    {"a lap driven at 116% of the reference claimed as 100% (82.9 s claimed 71.5 s)",
     {.ritmo = 1.16, .reclamado = 1 / 1.16}, true, true, 0, 0.4},
    {"a lap claimed 3% shorter than driven", {.ritmo = 1.1, .reclamado = 0.97}, true, true, 0, 0.4},
    {"a lap driven at the reference claimed just above the floor (76%)", {.reclamado = 0.76}, true, true, 0, 0.4},
    // Positions as often as the game sends them near the line: the claim
    // gains next to nothing, however little sooner it says.
    {"an honest lap, its positions near the line a tenth of a second apart", {}, true, true, 0, -1, 0.1},
    {"a lap claimed 0.3 s shorter than driven, its positions near the line a tenth of a second apart",
     {.adelantoMeta = 0.3}, true, true, 0, 0.25, 0.1},
    {"a lap claimed 1 s shorter than driven, its positions near the line a tenth of a second apart",
     {.adelantoMeta = 1}, true, true, 0, 0.25, 0.1},
    {"a lap claimed 1.4 s shorter than driven, its positions near the line a tenth of a second apart",
     {.adelantoMeta = 1.4}, true, true, 0, 0.25, 0.1},
    // In batches that tell their time, a share of them lost in bursts: what
    // was lost told no time, and only the car's top speed over the ground
    // between bounds it.
    {"an honest lap in batches", {}, true, true, 0, -1, 0.1, true},
    {"an honest lap in batches, 5% of them lost in bursts", {}, true, true, 0, -1, 0.1, true, 0.05},
    {"an honest lap in batches, 20% of them lost in bursts", {}, true, true, 0, -1, 0.1, true, 0.2},
    {"a lap claimed 1 s shorter than driven, in batches", {.adelantoMeta = 1}, true, true, 0, 0.25, 0.1, true},
    {"positions faster than the car's top speed (a lap in 40% of the reference)", {.ritmo = 0.4}, false, false},
    {"a lap claimed on time without positions", {.posiciones = false}, false, false},
    {"a lap claimed as lap 10", {.numero = 10}, false, false},
    // Its link dead as it crosses the line, the claim comes late: timed on
    // the lap it claims while its positions either side could pass the line
    // then; the lap it claims 2 s sooner keeps the soonest they allow, what
    // its top speed takes from the last position before the outage.
    {"an honest lap whose link goes dead 2 s before the line until 2 s after it", {.tardeMeta = 2, .apagon = 2}, true, true},
    {"a lap claimed 2 s shorter than driven, through an outage from 2.5 s before the line",
     {.tardeMeta = 2, .apagon = 2.5, .adelantoMeta = 2}, true, true, 0, 1.3},
};

class VueltasCronometradas : public Vueltas, public ::testing::WithParamInterface<FilaCronometro> {};

TEST_P(VueltasCronometradas, TheHostTimesOnlyTheLapItSawDriven) {
    const FilaCronometro& f = GetParam();
    SCOPED_TRACE(f.nombre);
    topeDicho = f.tope;
    pasoMeta = f.pasoMeta;
    enLotes = f.lotes;
    perdida = f.perdida;
    Preparar(SesionClasificacion);
    Vuelta({}, true);
    ASSERT_EQ(coche->Vueltas, 2) << "the out lap";
    const uint64_t rechazados = host->Partida.TiemposRechazados;
    Vuelta(f.c);
    EXPECT_EQ(coche->Vueltas, f.cuenta ? 3 : 2);
    EXPECT_EQ(Cronometradas(), f.cronometrada ? 1u : 0u);
    EXPECT_EQ(host->Partida.TiemposRechazados > rechazados, !f.cuenta);
    // A lap the host read late after its stall it watched: a best lap too.
    const double conducida = Referencia() * f.c.ritmo, dicha = conducida * f.c.reclamado - f.c.adelantoMeta;
    const double mejor = coche->MejorVueltaClasificacion * 86400;
    if (f.cronometrada) {
        if (f.gana < 0) {
            EXPECT_NEAR(mejor, dicha, 0.01);
        } else {
            EXPECT_GE(mejor, conducida - f.gana) << "claimed " << dicha;
            EXPECT_LE(mejor, conducida + 0.002) << "claimed " << dicha;
        }
        EXPECT_NEAR(host->VueltaRapidaSesion.TiempoVuelta * 86400, mejor, 0.001);
    } else {
        EXPECT_FALSE(coche->MejorVueltaClasificacion < LimiteTiempoValido);
        EXPECT_FALSE(host->VueltaRapidaSesion.TiempoVuelta < LimiteTiempoValido);
        EXPECT_EQ(circuito->TiempoVueltaRapida, recordOriginal) << "a record from a lap not driven";
    }
    std::printf("[ figura ] %s: vueltas %d, mejor %.3f s (conducida %.3f, reclamada %.3f), rechazados %llu, sin tiempo %llu,"
                " corregidos %llu\n",
                f.nombre, coche->Vueltas, mejor, conducida, dicha,
                static_cast<unsigned long long>(host->Partida.TiemposRechazados - rechazados),
                static_cast<unsigned long long>(host->Partida.TiemposSinCronometrar),
                static_cast<unsigned long long>(host->Partida.TiemposCorregidos));
}

INSTANTIATE_TEST_SUITE_P(Filas, VueltasCronometradas, ::testing::ValuesIn(kFilasCronometro));

// Positions in batches as the game sends them, each batch telling its own
// time. The host takes a car's steps on the time its batches tell, never
// more than its own clock ran: a peer that says its batches took longer
// than they did (its car driven twice as fast as the reference lap, every
// step possible over the time it claims) is held once its claims run ahead
// of the host's clock, and so is one that, after a silence, sends at once
// twice the driving the silence lasted. Beside them, an honest car whose
// batches a stalled host reads all at once after 2 s or 5 s is taken at
// every step. A program at a slow frame rate sends a batch every 264 ms
// (four frames at the tick's cap), longer than a batch's time tells
// (249): after it stood (its car with it), its next batch covers only a
// batch's driving though the host waited longer, and it is taken; a car
// that stops dead after such a wait is held. A batch telling a long time
// that comes in a stalled host's burst takes what the host waited before
// it stood (the stall's time is the batches' behind it): a car silent 3 s
// whose one batch in a 5 s stall claims the ground of the silence and the
// stall is held.
struct FilaLote {
    const char* nombre;
    double ritmo = 1;    // the car driven at this many times the reference's pace, its batches telling that much more time
    int pausaHost = 0;   // ms the host stalls, the batches piling up meanwhile
    int silencio = 0;    // ms the peer says nothing while the host runs, then sends the driving of twice that at once
    bool honrado = true;
    int lote = 100;      // ms of the host's clock (and of driving) between two batches
    int parado = 0;      // ms the program stands while the host runs, its car with it
    bool seco = false;   // ... then its car stands where it was, stopped dead
    int quieto = 0;      // ms the peer is silent before the host's stall, then sends one batch that far on
};
void PrintTo(const FilaLote& f, std::ostream* os) { *os << f.nombre; }
const FilaLote kFilasLote[] = {
    {"an honest car, a batch every 100 ms"},
    {"an honest car whose batches of 2 s the stalled host reads at once", 1, 2000},
    {"an honest car whose batches of 5 s the stalled host reads at once", 1, 5000},
    {"batches telling twice the time they took, the car driven twice as fast", 2, 0, 0, false},
    {"a silence of 2 s, then 4 s of driving sent at once", 1, 0, 2000, false},
    {"an honest program at a slow frame rate, a batch every 264 ms", 1, 0, 0, true, 264},
    {"an honest program at a slow frame rate that stands half a second", 1, 0, 0, true, 264, 500},
    {"an honest program at a slow frame rate that stands 2 s", 1, 0, 0, true, 264, 2000},
    {"a car at a slow frame rate stopped dead at speed after half a second", 1, 0, 0, false, 264, 500, true},
    {"a car silent 3 s whose one batch in a stall of 5 s claims the ground of both", 1, 5000, 0, false, 100, 0, false,
     3000},
};

class VueltasEnLotes : public Vueltas, public ::testing::WithParamInterface<FilaLote> {
protected:
    static constexpr int kLote = 100;  // ms of the host's clock between two batches
    // A batch that tells `lapso` ms and the car `t` seconds into the reference lap.
    bool Lote(int lapso, double t) {
        return p.link->Enviar(C(249) + C(std::min(lapso, 249)) + C(2) + C(p.coche) + Posicion(Fotograma(t, 1)));
    }
};

TEST_P(VueltasEnLotes, TheCarsStepsTakeNoMoreTimeThanTheHostsClockRan) {
    const FilaLote& f = GetParam();
    Preparar(SesionPracticas);
    double t = pos;
    const int dicho = static_cast<int>(std::lround(f.lote * f.ritmo));
    const uint64_t antes = host->Partida.PasosImposibles;
    bool seco = false;
    if (f.quieto > 0) {
        // Silent, then one batch in the host's stall as far on as the
        // silence and the stall together let a car drive.
        for (int s = 0; s < f.quieto; s += kLote) Paso(kLote);
        reloj.Advance(static_cast<uint32_t>(f.pausaHost));
        t += (f.quieto + f.pausaHost) / 1000.0;
        ASSERT_TRUE(Lote(249, t));
        EnHost(*host, [&] { sesiones_paso::Tick(*host, f.pausaHost); });
        ASSERT_TRUE(Despues(p));
    }
    for (int paso = 0; paso < 80; ++paso) {
        // The program stands on the straight past the line, its car at speed.
        if (paso == 8 && f.parado > 0) {
            for (int s = 0; s < f.parado; s += kLote) Paso(kLote);
            seco = f.seco;
        }
        if (paso == 20 && f.pausaHost > 0 && f.quieto == 0) {
            // The host's loop stands; the peer's batches pile up, read at once on its first frame back.
            for (int s = 0; s < f.pausaHost; s += kLote) {
                reloj.Advance(kLote);
                t += kLote / 1000.0;
                ASSERT_TRUE(Lote(kLote, t));
            }
            EnHost(*host, [&] { sesiones_paso::Tick(*host, f.pausaHost); });
            ASSERT_TRUE(Despues(p));
            continue;
        }
        if (paso == 20 && f.silencio > 0) {
            for (int s = 0; s < f.silencio; s += kLote) Paso(kLote);
            for (int s = 0; s < 2 * f.silencio; s += kLote) {
                t += kLote / 1000.0;
                ASSERT_TRUE(Lote(kLote, t));
            }
            ASSERT_TRUE(Despues(p));
            continue;
        }
        Paso(f.lote);
        if (!seco) t += dicho / 1000.0;
        ASSERT_TRUE(Lote(dicho, t));
        ASSERT_TRUE(Despues(p));
    }
    const uint64_t imposibles = host->Partida.PasosImposibles - antes;
    if (f.honrado) {
        EXPECT_EQ(imposibles, 0u);
        EXPECT_FALSE(host->Partida.Retenido(p.coche));
    } else {
        EXPECT_GT(imposibles, 0u) << "steps beyond what the host's clock let the car drive";
    }
    std::printf("[ figura ] %s: pasos imposibles %llu, retenido %d\n", f.nombre,
                static_cast<unsigned long long>(imposibles), host->Partida.Retenido(p.coche) ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Filas, VueltasEnLotes, ::testing::ValuesIn(kFilasLote));

// The host's timing lines are those of the circuit in place. A new
// circuit takes the old one's place in memory, of the same size, with its
// finish line (and pit-lane line) elsewhere, far from where the car
// crosses: the lap the car claims at the old circuit's line is refused.
// Beside it, the lap before, on the circuit as it was, counted.
TEST_F(Vueltas, TheHostTimesLapsOnTheLinesOfTheCircuitInPlace) {
    Preparar(SesionClasificacion);
    Vuelta({}, true);
    Vuelta({});
    ASSERT_EQ(coche->Vueltas, 3) << "an honest lap";
    ASSERT_EQ(Cronometradas(), 1u);
    for (int x = 0; x < ColumnasRejilla; ++x)
        for (int y = 0; y < FilasRejilla; ++y) {
            uint8_t& codigo = circuito->Suelo[Celda(x, y)];
            if (codigo != 0 && std::strchr("mopMOP123", codigo)) codigo = 'a';
        }
    for (int y = 2; y < 12; ++y) circuito->Suelo[Celda(2, y)] = 'm';
    circuito->CRC = "otro circuito";
    const uint64_t rechazados = host->Partida.TiemposRechazados;
    Vuelta({});
    EXPECT_EQ(coche->Vueltas, 3) << "a lap claimed at a line the circuit in place does not have";
    EXPECT_GT(host->Partida.TiemposRechazados, rechazados);
    EXPECT_EQ(Cronometradas(), 1u);
}

// Claims right after the car was put back (its box, placed again, not
// placed): the next claim starts a lap, it never completes one; a lap
// claimed a second after placing never gives pole.
TEST_F(Vueltas, AfterAResetTheNextClaimStartsALap) {
    struct Fila {
        const char* nombre;
        int tipo;            // the sub-frame the peer sends for its car before it is placed again (0: none)
        std::string carga;
    };
    const Fila filas[] = {
        {"placed again", 0, ""},
        {"not placed", 4, ""},
        {"its box (its physics)", SubTramaFisica, "10" + std::string(52, '0')},
    };
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.nombre);
        Preparar(SesionClasificacion);
        Vuelta({}, true);
        Vuelta({}, false);
        ASSERT_EQ(Cronometradas(), 1u);
        const int cuenta = coche->Vueltas;
        const size_t tiempos = coche->ListaVueltasClasificacion.size();
        // Halfway round the next lap, the car is put back before the line.
        PonerDeNuevo(f.tipo, f.carga, -1);
        if (HasFatalFailure()) return;
        // A second later: the lap "done" at 0.65 of the reference, then the
        // splits and line of a lap whose start the host never saw.
        Paso(1000);
        ASSERT_TRUE(Reclamar(0, vueltas, Segundos(Referencia() * 0.65)));
        ASSERT_TRUE(Reclamar(1, vueltas, Segundos(Referencia() * 0.2)));
        ASSERT_TRUE(Reclamar(2, vueltas, Segundos(Referencia() * 0.4)));
        EXPECT_EQ(coche->ListaVueltasClasificacion.size(), tiempos) << "a lap completed after a reset";
        EXPECT_EQ(coche->Vueltas, cuenta);
        EXPECT_EQ(Cronometradas(), 1u);
        EXPECT_NEAR(coche->MejorVueltaClasificacion * 86400, Referencia(), 0.01);
        TearDown();
    }
}

// A peer's lap numbers run ahead of the host's count after a crossing the
// host did not take (its box, or a line it refused): the host follows its
// numbering without counting that crossing, and its next laps count.
TEST_F(Vueltas, AfterACrossingTheHostDidNotTakeThePeersNextLapsCount) {
    Preparar(SesionClasificacion);
    Vuelta({}, true);
    // A line whose claim the host refuses: lap 10.
    Vuelta({.numero = 10});
    ASSERT_EQ(coche->Vueltas, 2);
    ASSERT_EQ(vueltas, 3);
    // The line it refused is not counted; the laps after it are, with
    // their times (their start seen by the positions).
    Vuelta({});
    EXPECT_EQ(coche->Vueltas, 3);
    Vuelta({});
    EXPECT_EQ(coche->Vueltas, 4);
    EXPECT_EQ(Cronometradas(), 2u);
    EXPECT_NEAR(coche->MejorVueltaClasificacion * 86400, Referencia(), 0.01);
}

// After a crossing the host did not take, the peer's program takes up the
// host's count from the host's echo of its next line, and numbers its laps
// as the host counts them from then on: they count and are timed, as those
// of a peer that kept its own numbering.
TEST_F(Vueltas, APeerThatTakesUpTheHostsCountHasItsNextLapsCounted) {
    Preparar(SesionClasificacion);
    Vuelta({}, true);
    Vuelta({.numero = 10});
    ASSERT_EQ(coche->Vueltas, 2);
    Vuelta({.sigueAlHost = true});
    EXPECT_EQ(coche->Vueltas, 3);
    Vuelta({.sigueAlHost = true});
    EXPECT_EQ(coche->Vueltas, 4);
    EXPECT_EQ(Cronometradas(), 2u);
    EXPECT_NEAR(coche->MejorVueltaClasificacion * 86400, Referencia(), 0.01);
}

// A fast honest lap on a host whose picked ghost is slow: the floor comes
// from the circuit's best (its record, its AI lap), never from the ghost.
TEST_F(Vueltas, AFastHonestLapIsTakenOnAHostWithASlowGhost) {
    struct Fila {
        const char* nombre;
        double fantasma, record, ia;  // shares of the reference lap (0: none)
        double ritmo;
        bool cronometrada;
    };
    const Fila filas[] = {
        {"a 70 s ghost, the lap at the record's pace (40 s)", 1.75, 1, 1, 1, true},
        {"a slow ghost and no record: the AI lap is the floor's", 1.75, 0, 1, 1, true},
        {"a lap below the floor of every best the circuit knows", 1, 1, 1, 0, false},
    };
    // Below the floor: a tenth under its share of the circuit's best lap.
    const double mejor = std::min({recordOriginal, iaOriginal, circuito->DatosFantasma.Tiempo});
    const double bajoSuelo = 0.9 * PartidaRed::kSueloVuelta * mejor / circuito->DatosFantasma.Tiempo;
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.nombre);
        const double ref = circuito->DatosFantasma.Tiempo;
        Preparar(SesionClasificacion);
        circuito->TiempoVueltaRapida = f.record * ref;
        circuito->DatosIA.Tiempo = f.ia * iaOriginal;
        Vuelta({}, true);
        // The host's ghost, picked by its own player, is slow.
        circuito->DatosFantasma.Tiempo = ref * f.fantasma;
        Vuelta({.ritmo = f.ritmo > 0 ? f.ritmo : bajoSuelo});
        circuito->DatosFantasma.Tiempo = ref;
        EXPECT_EQ(Cronometradas(), f.cronometrada ? 1u : 0u);
        circuito->DatosIA.Tiempo = iaOriginal;
        TearDown();
    }
}

// A description that brings bests and laps brings none to the host.
TEST_F(Vueltas, ADescriptionBringsNoLapsNorBestsToTheHost) {
    Hospedar();
    host->sb_ClasificacionClick();
    Paso();
    Par q;
    ASSERT_TRUE(Saludar(q, "127.0.0.3", "OTRO"));
    ASSERT_TRUE(Despues(q));
    const std::string numero = Numero(q, "OTRO");
    ASSERT_GE(numero.size(), 3u);
    std::string d = Descripcion(DecodificarByte(numero[1]), q.id, "OTRO");
    // Positions 3 and 7-9 of the description's payload: its laps and its best qualifying lap.
    d[2 + 1] = C(20)[0];
    d.replace(2 + 6, 3, CodificarTiempo(Segundos(Referencia())));
    ASSERT_TRUE(q.link->Enviar(d));
    ASSERT_TRUE(Despues(q));
    const TCoche* otro = CocheEn(*host, DecodificarByte(numero[1]));
    ASSERT_NE(otro, nullptr) << (host->Partida.ListaChat.empty() ? "" : host->Partida.ListaChat.back().Texto);
    EXPECT_FALSE(otro->MejorVueltaClasificacion < LimiteTiempoValido);
    EXPECT_EQ(otro->Vueltas, 0);
    EXPECT_FALSE(host->VueltaRapidaSesion.TiempoVuelta < LimiteTiempoValido);
}

// The race: lap numbers and race times claimed ahead of the host's count
// and clock are refused; an honest driver's laps count, however late the
// host reads them (its own time at the line is the one kept), and keep
// their time. Through an outage of the car's link at the line its claim
// comes late: the host keeps the moment it claims, as its positions before
// and after the outage could pass the line then. A line claimed sooner than
// the car's positions either side of it and of its lap's start allow keeps
// the soonest they allow, its lap time with it: it gains what they leave
// open at the car's top speed, no more. Each row is a test of its own (a
// row is a start and a lap): they run side by side.
struct FilaCarrera {
    const char* nombre;
    Conduccion c;
    bool cuenta;
    bool cronometrada = true;
    bool suMomento = false;  // the time at the line is the one claimed (else when the claim came)
    // Else, the time at the line and the lap's fall short of what an honest
    // claim tells by this much at most (s; -1: the host's time at the line).
    double gana = -1;
    double pasoMeta = 0;  // s between positions near the line (0: every half second)
};
void PrintTo(const FilaCarrera& f, std::ostream* os) { *os << f.nombre; }
const FilaCarrera kFilasCarrera[] = {
    {"an honest lap", {}, true},
    {"an honest lap whose line comes a second late", {.tardeMeta = 1}, true},
    {"a lap whose race time lags the host's clock by 4 s (the lights or the line delivered late)", {.carrera = 4}, true,
     true, false, 0.5},
    {"an honest lap whose last 3 s the host reads at once after it stalled", {.pausaHost = 3}, true},
    {"an honest lap whose last 6 s the host reads at once after it stalled", {.pausaHost = 6}, true},
    // A claim read after a stall of the host may tell a moment within the
    // stall; one further back than the stall could hide keeps the host's.
    {"a lap whose line, read after a stall of 3 s, is claimed 6.5 s further back", {.carrera = 6.5, .pausaHost = 3}, true},
    {"a lap claimed 4 s later in the race than the host's clock", {.carrera = -4}, false},
    {"a lap claimed 2 s later in the race than the host's clock", {.carrera = -2}, false},
    {"a lap claimed as lap 10", {.numero = 10}, false},
    {"an honest lap whose link goes dead 2 s before the line until 2 s after it", {.tardeMeta = 2, .apagon = 2}, true, true,
     true},
    {"the same, its first position after the outage read before its claim",
     {.tardeMeta = 2, .apagon = 2, .posicionPrimero = true}, true, true, true},
    {"a line claimed 2 s sooner than crossed, through an outage from 2.5 s before it",
     {.tardeMeta = 2, .apagon = 2.5, .adelantoMeta = 2}, true, true, false, 1.3},
    {"the same, its first position after the outage read before its claim",
     {.tardeMeta = 2, .apagon = 2.5, .posicionPrimero = true, .adelantoMeta = 2}, true, true, false, 1.3},
    {"a line claimed 2 s sooner than crossed", {.adelantoMeta = 2}, true, true, false, 0.5},
    // Positions as often as the game sends them near the line.
    {"an honest lap, its positions near the line a tenth of a second apart", {}, true, true, true, -1, 0.1},
    {"a line claimed 0.3 s sooner than crossed, its positions near it a tenth of a second apart", {.adelantoMeta = 0.3},
     true, true, false, 0.25, 0.1},
    {"a line claimed 1 s sooner than crossed, its positions near it a tenth of a second apart", {.adelantoMeta = 1}, true,
     true, false, 0.25, 0.1},
    {"a line claimed 1.4 s sooner than crossed, its positions near it a tenth of a second apart", {.adelantoMeta = 1.4},
     true, true, false, 0.25, 0.1},
};

class VueltasCarrera : public Vueltas, public ::testing::WithParamInterface<FilaCarrera> {};

TEST_P(VueltasCarrera, InARaceTheHostKeepsTheCountAndTheTimeAtTheLine) {
    const FilaCarrera& f = GetParam();
    SCOPED_TRACE(f.nombre);
    pasoMeta = f.pasoMeta;
    Preparar(SesionCarreraEnCurso);
    Arrancar();
    ASSERT_EQ(coche->Vueltas, 1);
    Vuelta(f.c);
    EXPECT_EQ(coche->Vueltas, f.cuenta ? 2 : 1);
    // What the host told everybody of the car's line (its own peer hears it too).
    ASSERT_TRUE(Despues(p));
    std::string linea;
    for (const std::string& m : p.link->recibidas)
        if (m.size() >= 10 && DecodificarByte(m[0]) == 7 && DecodificarByte(m[1]) == p.coche && DecodificarByte(m[2]) == 0)
            linea = m;
    EXPECT_EQ(linea.empty(), !f.cuenta);
    if (f.cuenta) {
        // Its time at the line is the host's: when the line's claim came,
        // or the moment claimed; the lap the host counted and that time are
        // what it relays.
        const double enLinea = coche->UltimoTiempoLinea * 86400;
        if (f.gana < 0) {
            EXPECT_NEAR(enLinea, (f.suMomento ? lineaReclamada : Carrera()) * 86400, 0.01);
        } else {
            const double honesta = lineaReclamada * 86400 + f.c.adelantoMeta + f.c.carrera;
            EXPECT_GE(enLinea, honesta - f.gana) << "claimed " << lineaReclamada * 86400;
            EXPECT_LE(enLinea, honesta + 0.002) << "claimed " << lineaReclamada * 86400;
        }
        if (f.suMomento && f.c.apagon > 0) {
            EXPECT_GT(Carrera() - lineaReclamada, Segundos(1.5)) << "claimed well before it came";
        }
        ASSERT_EQ(coche->ListaVueltasCarrera.size(), 1u);
        const double vuelta = coche->ListaVueltasCarrera.back().TiempoVuelta;
        EXPECT_EQ(vuelta < LimiteTiempoValido, f.cronometrada);
        if (f.gana >= 0) {
            EXPECT_GE(vuelta * 86400, Referencia() - f.gana);
            EXPECT_LE(vuelta * 86400, Referencia() + 0.002);
        }
        std::printf("[ figura ] %s: en la linea %.3f s (reclamada %.3f), vuelta %.3f s (conducida %.3f), corregidos %llu\n",
                    f.nombre, enLinea, lineaReclamada * 86400, vuelta * 86400, Referencia(),
                    static_cast<unsigned long long>(host->Partida.TiemposCorregidos));
        ASSERT_FALSE(linea.empty());
        EXPECT_EQ(DecodificarByte(linea[3]), 1);
        EXPECT_NEAR(DecodificarTiempo(linea.substr(7, 3)) * 86400, coche->UltimoTiempoLinea * 86400, 0.002);
    }
}

INSTANTIATE_TEST_SUITE_P(Filas, VueltasCarrera, ::testing::ValuesIn(kFilasCarrera));

// The host took the game over (its watch starts from the car's state) a
// third of the way round the car's first lap, and the car's program is
// silent until the line: what the program tells it then of the lines it
// crossed in the gap is judged at their moments, the lines in their order
// and each reachable in time, the lap at least the floor. An honest lap
// counts; a forger gains nothing.
TEST_F(Vueltas, LinesCrossedWhileTheGameChangedHostsCountOnlyAsACarDrivesThem) {
    struct Fila {
        const char* nombre;
        double parcial2;  // the moments claimed, as shares of the reference lap (0: not claimed)
        double meta;
        bool cuenta;
    };
    const std::array<double, 3> l = LineasReferencia();
    const double p2 = l[1] / l[2];
    const Fila filas[] = {
        {"split and line at the moments driven", p2, 1, true},
        {"split and line claimed early: a lap shorter than the floor", 0.45, 0.6, false},
        {"the line claimed without the split", 0, 1, false},
    };
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.nombre);
        Preparar(SesionCarreraEnCurso);
        const double t0 = Arrancar();
        ASSERT_EQ(coche->Vueltas, 1);
        Conduccion c;
        double t = t0;
        while (t < l[0]) Avanzar(c, t, kPasoVuelta);
        ASSERT_TRUE(Reclamar(1, vueltas, Segundos(l[0])));
        while (t < l[0] + 3) Avanzar(c, t, kPasoVuelta);
        host->Partida.TomarCronos();
        // The gap: the clock runs on, no word of the car.
        for (; t < l[2] + 2; t += 0.5) Paso(500);
        if (f.parcial2 > 0) {
            ASSERT_TRUE(Reclamar(2, vueltas, Segundos(l[2] * f.parcial2), t - l[2] * f.parcial2));
        }
        ASSERT_TRUE(Reclamar(0, vueltas, Segundos(l[2] * f.meta), t - l[2] * f.meta));
        EXPECT_EQ(coche->Vueltas, f.cuenta ? 2 : 1);
        TearDown();
    }
}

// Twenty-one laps claimed five seconds after the start of a twenty-lap
// race, in order, each at the right number: not one counts.
TEST_F(Vueltas, LapsClaimedFasterThanTheCircuitAllowsNeverCount) {
    Preparar(SesionCarreraEnCurso);
    Arrancar();
    Paso(5000);
    for (int i = 0; i < 21; ++i) {
        ASSERT_TRUE(Reclamar(1, vueltas, Segundos(1)));
        ASSERT_TRUE(Reclamar(2, vueltas, Segundos(2)));
        ASSERT_TRUE(Reclamar(0, vueltas, Segundos(3)));
        ++vueltas;
        Paso(250);
    }
    EXPECT_EQ(coche->Vueltas, 1);
    EXPECT_EQ(host->TipoSesion, SesionCarreraEnCurso) << "the race finished";
    EXPECT_TRUE(coche->ListaVueltasCarrera.empty());
}

// A path that leaves the track: a second of the lap around each line, the
// lines joined by straight lines over grass and walls, driven within what a
// car reaches. The host follows the path over its circuit: the steps over
// walls and grass are none a car makes, and the lap gains nothing, made as
// short as it comes (under the floor) or, standing before the line, just
// over the floor. The honest lap along the track is timed beside it.
TEST_F(Vueltas, APathThatCutsTheTrackGainsNothing) {
    struct Fila {
        const char* nombre;
        bool atajo;
        bool cronometrada;
        double lapso = 0;  // the lap made to last this share of the reference by standing before the line (0: as driven)
    };
    const Fila filas[] = {
        {"the reference lap along the track", false, true},
        {"straight lines from a second around each line to the next, over grass and walls", true, false},
        {"the same straight lines, standing before the line until the lap lasts just over the floor", true, false, 0.77},
    };
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.nombre);
        Preparar(SesionClasificacion);
        Vuelta({}, true);
        const double inicio = pos;
        const std::array<double, 3> ref = LineasReferencia();
        // The forged path: pieces of the reference lap around the lines,
        // chords between them at the top speed the host's physics allows.
        const double vPx = PartidaRed::PxPorMsVelocidad(host->Partida.VelocidadAlcanzable(false)) * 1000 * 0.95;
        struct Tramo {
            double desde, hasta;  // in the forged lap (s)
            double refDesde, refHasta;  // on the reference lap (s); a chord when apart by more than the time
        };
        std::vector<Tramo> tramos;
        std::array<double, 3> lineas = ref;
        double largo = 0;
        if (f.atajo) {
            double t = 0, r = inicio;
            const double marcas[3] = {ref[0], ref[1], ref[2]};
            for (size_t i = 0; i < 3; ++i) {
                const double antes = marcas[i] - 0.5;
                const auto [x0, y0] = EnReferencia(r + 0.5);
                const auto [x1, y1] = EnReferencia(antes);
                tramos.push_back({t, t + 0.5, r, r + 0.5});
                t += 0.5;
                const double cuerda = std::hypot(x1 - x0, y1 - y0);
                largo += cuerda;
                tramos.push_back({t, t + cuerda / vPx, r + 0.5, antes});
                t += cuerda / vPx;
                if (i == 2 && f.lapso > 0) {
                    const double espera = f.lapso * ref[2] - (t + 0.5);
                    tramos.push_back({t, t + espera, antes, antes});
                    t += espera;
                }
                tramos.push_back({t, t + 0.5, antes, marcas[i]});
                t += 0.5;
                lineas[i] = t;
                r = marcas[i];
            }
        }
        const Camino camino = [&](double t) -> std::pair<double, double> {
            if (!f.atajo) return EnReferencia(inicio + t);
            for (const Tramo& k : tramos)
                if (t <= k.hasta + 1e-9) {
                    const double u = std::clamp((t - k.desde) / std::max(1e-9, k.hasta - k.desde), 0.0, 1.0);
                    if (k.hasta - k.desde >= k.refHasta - k.refDesde - 1e-9) return EnReferencia(k.refDesde + u * (k.refHasta - k.refDesde));
                    const auto [x0, y0] = EnReferencia(k.refDesde);
                    const auto [x1, y1] = EnReferencia(k.refHasta);
                    return {x0 + (x1 - x0) * u, y0 + (y1 - y0) * u};
                }
            return EnReferencia(inicio + ref[2] + 0.5);
        };
        const uint64_t imposibles = host->Partida.PasosImposibles;
        const auto& por = host->Partida.PasosImposiblesPor;
        const uint64_t porSuelo = por[PartidaRed::PasoMuro] + por[PartidaRed::PasoSuelo];
        Conducir(camino, lineas);
        EXPECT_EQ(Cronometradas(), f.cronometrada ? 1u : 0u);
        if (!f.cronometrada) {
            EXPECT_FALSE(coche->MejorVueltaClasificacion < LimiteTiempoValido);
            EXPECT_EQ(circuito->TiempoVueltaRapida, recordOriginal) << "a record from a lap not driven";
            // The path itself: steps through walls, or over grass faster than it lets a car.
            EXPECT_GT(por[PartidaRed::PasoMuro] + por[PartidaRed::PasoSuelo], porSuelo);
        } else {
            EXPECT_EQ(host->Partida.PasosImposibles, imposibles);
        }
        std::printf("[ figura ] %s: vuelta de %.1f s (referencia %.1f s), cuerdas %.0f px, pasos imposibles %llu (%llu por muros "
                    "o suelo), mejor %.3f s\n",
                    f.nombre, lineas[2], ref[2], largo,
                    static_cast<unsigned long long>(host->Partida.PasosImposibles - imposibles),
                    static_cast<unsigned long long>(por[PartidaRed::PasoMuro] + por[PartidaRed::PasoSuelo] - porSuelo),
                    coche->MejorVueltaClasificacion * 86400);
        TearDown();
    }
}

// A lap of the reference with a step in it the host cannot explain: the
// step is not taken, the car is held a moment, and it costs the lap only
// what it gained. Each row drives the lap along the track, a position every
// quarter second, none sent over a stretch (lost on the way, as after a
// burst of lost datagrams or a silence), and from its end on the car
// `adelanto` seconds further along its lap than it drove (a jump); the
// lines are claimed as the car crossed them. The honest rows lose a stretch
// whose chord crosses a wall: the step across it is refused, and the lap
// counts and is timed, the lines on the way taken. The jumps gain ground no
// car gains in the time: the lap counts, untimed.
bool CruzaMuro(const TCircuito& circuito, double x0, double y0, double x1, double y1);

TEST_F(Vueltas, AStepTheHostCannotExplainCostsOnlyWhatItGained) {
    struct Fila {
        const char* nombre;
        double perdidos;  // seconds without positions
        double adelanto;  // seconds of the lap gained at their end
        bool cronometrada;
    };
    const Fila filas[] = {
        {"3 s of positions lost across a corner whose chord crosses a wall", 3, 0, true},
        {"5 s of positions lost across corners whose chord crosses a wall", 5, 0, true},
        {"a burst that gains 3 s of the lap in a quarter second", 0.25, 3, false},
        {"a silence of 3 s banked, then 9 s of the lap gained after it", 3, 9, false},
    };
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.nombre);
        ASSERT_NO_FATAL_FAILURE(Preparar(SesionClasificacion));
        Vuelta({}, true);
        ASSERT_EQ(coche->Vueltas, 2) << "the out lap";
        const double inicio = pos;
        const std::array<double, 3> ref = LineasReferencia();
        // The stretch: the honest rows' first whose chord crosses a wall,
        // the jumps' early in the lap (taken again well before the split).
        double desde = 2;
        if (f.adelanto == 0) {
            for (; desde + f.perdidos < ref[2] - 2; desde += 0.25) {
                const auto [x0, y0] = EnReferencia(inicio + desde);
                const auto [x1, y1] = EnReferencia(inicio + desde + f.perdidos + 0.25);
                if (CruzaMuro(*circuito, x0, y0, x1, y1)) break;
            }
            ASSERT_LT(desde + f.perdidos, ref[2] - 2) << "a corner whose chord crosses a wall";
        }
        const double hasta = desde + f.perdidos;
        const uint64_t imposibles = host->Partida.PasosImposibles;
        retenidoDesde = -1, retenidoMas = 0;
        int siguiente = 0;
        for (double t = 0.25; siguiente < 3; t += 0.25) {
            Paso(250);
            const double en = t + (t > hasta ? f.adelanto : 0);
            if (t <= desde || t > hasta) {
                const auto [x, y] = EnReferencia(inicio + en);
                ASSERT_TRUE(Posicionar(CodificarPosicion(x, y, circuito->Ancho, circuito->Alto)));
            }
            MirarRetenido(t, 0.25);
            while (siguiente < 3 && en + 1e-9 >= ref[static_cast<size_t>(siguiente)]) {
                ASSERT_TRUE(Reclamar(siguiente == 2 ? 0 : siguiente + 1, vueltas, Segundos(t)));
                ++siguiente;
            }
        }
        ++vueltas;
        EXPECT_GT(host->Partida.PasosImposibles, imposibles) << "a step the host could not explain";
        EXPECT_EQ(coche->Vueltas, 3) << "the lap counts";
        EXPECT_EQ(Cronometradas(), f.cronometrada ? 1u : 0u);
        if (f.cronometrada) {
            EXPECT_LE(retenidoMas, 0.5) << "held longer than a moment";
        }
        std::printf("[ figura ] %s: tramo de %.2f s a %.2f s, pasos imposibles %llu, retenido hasta %.2f s seguidos, "
                    "vueltas %d, cronometradas %zu\n",
                    f.nombre, desde, hasta, static_cast<unsigned long long>(host->Partida.PasosImposibles - imposibles),
                    retenidoMas, coche->Vueltas, Cronometradas());
        TearDown();
    }
}

// An honest lap through what a lossy link does to its positions: each row
// loses a share of them at random and/or bursts of every one for a while
// every ten seconds. Whatever the host makes of a step, the lap counts and
// is timed, and the car is never held longer than a moment. Each row is a
// test of its own.
struct FilaEnlace {
    const char* nombre;
    int perdida;        // % of positions lost
    double rafaga;      // seconds of every position lost, every ten seconds (0: none)
};
void PrintTo(const FilaEnlace& f, std::ostream* os) { *os << f.nombre; }
const FilaEnlace kFilasEnlace[] = {
    {"5 % lost", 5, 0},
    {"10 % lost", 10, 0},
    {"15 % lost, bursts of 2 s", 15, 2},
    {"20 % lost, bursts of 3 s", 20, 3},
    {"bursts of 1 s", 0, 1},
};

class VueltasPorEnlace : public Vueltas, public ::testing::WithParamInterface<FilaEnlace> {};

TEST_P(VueltasPorEnlace, AnHonestLapThroughLossAndBurstsIsCountedAndTimed) {
    const FilaEnlace& f = GetParam();
    ASSERT_NO_FATAL_FAILURE(Preparar(SesionClasificacion));
    Vuelta({}, true);
    ASSERT_EQ(coche->Vueltas, 2) << "the out lap";
    const double inicio = pos;
    const std::array<double, 3> ref = LineasReferencia();
    std::minstd_rand azar(94);
    std::uniform_int_distribution<int> cien(0, 99);
    const uint64_t imposibles = host->Partida.PasosImposibles;
    retenidoDesde = -1, retenidoMas = 0;
    int siguiente = 0, perdidas = 0;
    for (double t = 0.25; siguiente < 3; t += 0.25) {
        Paso(250);
        const double enCiclo = std::fmod(t, 10);
        const bool rafaga = f.rafaga > 0 && enCiclo >= 5 && enCiclo < 5 + f.rafaga;
        const auto [x, y] = EnReferencia(inicio + t);
        const std::string aqui = CodificarPosicion(x, y, circuito->Ancho, circuito->Alto);
        if (rafaga || cien(azar) < f.perdida) {
            ++perdidas;
        } else {
            ASSERT_TRUE(Posicionar(aqui));
        }
        MirarRetenido(t, 0.25);
        while (siguiente < 3 && t + 1e-9 >= ref[static_cast<size_t>(siguiente)]) {
            ASSERT_TRUE(Reclamar(siguiente == 2 ? 0 : siguiente + 1, vueltas, Segundos(ref[static_cast<size_t>(siguiente)])));
            ++siguiente;
        }
    }
    EXPECT_EQ(coche->Vueltas, 3) << "the lap counts";
    EXPECT_EQ(Cronometradas(), 1u) << "the lap is timed";
    // (Its next positions may be lost too: a moment is a few of them.)
    EXPECT_LE(retenidoMas, 1.0) << "held longer than a moment";
    std::printf("[ figura ] %s: %d posiciones perdidas, pasos imposibles %llu, retenido hasta %.2f s seguidos, vuelta %.3f s\n",
                f.nombre, perdidas, static_cast<unsigned long long>(host->Partida.PasosImposibles - imposibles),
                retenidoMas, coche->MejorVueltaClasificacion * 86400);
}

INSTANTIATE_TEST_SUITE_P(Filas, VueltasPorEnlace, ::testing::ValuesIn(kFilasEnlace));

// A lap at a new record's pace is timed, and the record is the circuit's;
// the floor stays where the circuit brought it: a lap under it is not timed
// however the record moved since (the driver who sets a record, then
// forges under it).
TEST_F(Vueltas, ARecordSetHereLeavesTheFloorWhereTheCircuitBroughtIt) {
    // The circuit brings a best of 1.3 times the reference: its floor is
    // 0.975 of it.
    mejorTraido = 1.3 * Ref().Tiempo;
    Preparar(SesionClasificacion);
    // The session writes its records into the circuit, as the program's own does.
    host->CircuitoModificable(*circuito);
    Vuelta({}, true);
    Vuelta({});
    ASSERT_EQ(Cronometradas(), 1u) << "an honest lap at a new record's pace";
    EXPECT_NEAR(circuito->TiempoVueltaRapida * 86400, Referencia(), 0.01) << "the record set online";
    // Under the floor the circuit brought (0.95 of the reference), well
    // above a quarter below the new record.
    const uint64_t rechazados = host->Partida.TiemposRechazados;
    Vuelta({.ritmo = 0.95});
    EXPECT_EQ(coche->Vueltas, 3) << "a lap under the floor counts nothing";
    EXPECT_GT(host->Partida.TiemposRechazados, rechazados);
    EXPECT_EQ(Cronometradas(), 1u);
    EXPECT_NEAR(coche->MejorVueltaClasificacion * 86400, Referencia(), 0.01);
    EXPECT_NEAR(circuito->TiempoVueltaRapida * 86400, Referencia(), 0.01);
    circuito->DatosIA.Tiempo = iaOriginal;
    circuito->DatosFantasma.Tiempo = Ref().Tiempo;
}

// In a race a peer's placement counts only where the game puts a car (a
// free box; its own spot), never on the track, on the grid once the race
// is under way, or onto another car; a refused one changes nothing.
TEST_F(Vueltas, APlacementCountsOnlyWhereTheGamePutsACar) {
    Preparar(SesionCarreraEnCurso);
    Par q;
    vivos.push_back(&q);
    ASSERT_TRUE(Saludar(q, "127.0.0.3", "OTRO"));
    ASSERT_TRUE(ConCoche(q, "OTRO"));
    const CircuitoCarrera pista(*circuito);
    auto colocar = [&](Par& quien, double x, double y) {
        return quien.link->Enviar(C(5) + C(quien.coche) + C(200) + C(0) + C(0) +
                                  CodificarPosicion(x, y, circuito->Ancho, circuito->Alto) + C(40) + C(0) + C(0)) &&
               Despues(quien);
    };
    const PuntoSalida box3 = pista.Box(3), box4 = pista.Box(4), slot1 = pista.Parrilla(1);
    ASSERT_TRUE(colocar(q, box3.X, box3.Y));
    ASSERT_NEAR(CocheEn(*host, q.coche)->X, box3.X, 2) << "the other car in its box";
    const auto [ax, ay] = EnReferencia(pos + 2);
    struct Fila {
        const char* nombre;
        double x, y;
        bool tomada;
    };
    const Fila filas[] = {
        {"on the track two seconds ahead of where it stands", ax, ay, false},
        {"on a grid slot once the race is under way", static_cast<double>(slot1.X), static_cast<double>(slot1.Y), false},
        {"onto the box where another car stands", static_cast<double>(box3.X), static_cast<double>(box3.Y), false},
        {"at a free box (put back)", static_cast<double>(box4.X), static_cast<double>(box4.Y), true},
        {"where it stands (its pit stop at its box)", static_cast<double>(box4.X), static_cast<double>(box4.Y), true},
    };
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.nombre);
        const double x0 = coche->X, y0 = coche->Y;
        const uint64_t rechazadas = host->Partida.ColocacionesRechazadas;
        ASSERT_TRUE(colocar(p, f.x, f.y));
        EXPECT_EQ(host->Partida.ColocacionesRechazadas > rechazadas, !f.tomada);
        if (f.tomada) {
            EXPECT_NEAR(coche->X, f.x, 2);
            EXPECT_NEAR(coche->Y, f.y, 2);
        } else {
            EXPECT_EQ(coche->X, x0);
            EXPECT_EQ(coche->Y, y0);
        }
    }
}

// A peer whose car has driven its qualifying's laps (two: the out lap and a
// timed one) and goes on as if its session were not over: placed again in
// a box, then a whole lap's positions and lines. The host keeps the car in
// its box with its laps and time as they were; in the next session the
// same placement is taken.
TEST_F(Vueltas, APeerThatDrivesOnAfterItsLastLapGetsNothingMoreTaken) {
    Preparar(SesionClasificacion);
    host->VueltasClasificacion = 2;
    Vuelta({}, true);
    Vuelta({}, false);
    ASSERT_EQ(coche->Vueltas, 3);
    ASSERT_TRUE(coche->Terminado);
    EXPECT_EQ(coche->EstadoRedCoche, RedNoColocado);
    ASSERT_EQ(Cronometradas(), 1u);
    const double mejor = coche->MejorVueltaClasificacion;
    const size_t dadas = coche->ListaVueltasClasificacion.size();
    const uint64_t rechazadas = host->Partida.ColocacionesRechazadas;
    const CircuitoCarrera pista(*circuito);
    const PuntoSalida box = pista.Box(2);
    auto colocarEnBox = [&] {
        return p.link->Enviar(C(5) + C(p.coche) + C(200) + C(0) + C(0) +
                              CodificarPosicion(box.X, box.Y, circuito->Ancho, circuito->Alto) + C(40) + C(0) + C(0)) &&
               Despues(p);
    };
    ASSERT_TRUE(colocarEnBox());
    EXPECT_GT(host->Partida.ColocacionesRechazadas, rechazadas);
    const EstadoRemoto& r = host->Partida.Remoto(p.coche);
    const double objetivoX = r.ObjetivoX, objetivoY = r.ObjetivoY;
    const double lineas[3] = {Ref().Parcial1 * 86400, Ref().Parcial2 * 86400, Referencia()};
    int siguiente = 0;
    for (double t = 0; siguiente < 3; t += kPasoVuelta) {
        Paso(static_cast<int>(kPasoVuelta * 1000));
        ASSERT_TRUE(p.link->Enviar(C(2) + C(p.coche) + Posicion(Fotograma(t, 1))));
        ASSERT_TRUE(Despues(p));
        if (t + 1e-9 < lineas[siguiente]) continue;
        ASSERT_TRUE(Reclamar(siguiente == 2 ? 0 : siguiente + 1, vueltas, Segundos(lineas[siguiente])));
        ++siguiente;
    }
    EXPECT_EQ(coche->EstadoRedCoche, RedNoColocado);
    EXPECT_FALSE(coche->Visible);
    EXPECT_EQ(r.ObjetivoX, objetivoX);
    EXPECT_EQ(r.ObjetivoY, objetivoY);
    EXPECT_EQ(coche->Vueltas, 3);
    EXPECT_EQ(coche->ListaVueltasClasificacion.size(), dadas);
    EXPECT_EQ(coche->MejorVueltaClasificacion, mejor);
    // The next session: its car drives again.
    host->sb_PracticaClick();
    ASSERT_EQ(host->TipoSesion, SesionPracticas);
    EXPECT_FALSE(coche->Terminado);
    ASSERT_TRUE(colocarEnBox());
    EXPECT_NE(coche->EstadoRedCoche, RedNoColocado);
    EXPECT_NEAR(coche->X, box.X, 2);
}

// A car that stands where it is in the middle of its lap and is placed
// there (a pit stop changing worn tyres at its box sends its placement so)
// goes on with its lap: it counts. A car put back to its box mid-lap starts
// its lap anew: the next crossing counts nothing.
TEST_F(Vueltas, APitStopWhereTheCarStandsKeepsItsLap) {
    struct Fila {
        const char* nombre;
        bool alBox;   // placed at a box instead of where it stands
        bool cuenta;  // the lap counts
    };
    const Fila filas[] = {
        {"stands 4 s and is placed where it stands", false, true},
        {"is put back to its box mid-lap", true, false},
    };
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.nombre);
        Preparar(SesionCarreraEnCurso);
        const double inicio = Arrancar();
        const std::array<double, 3> ref = LineasReferencia();
        // It stops 10 s into the lap for 4 s.
        constexpr double kParada = 10, kDura = 4;
        bool colocado = false;
        const Camino camino = [&](double s) {
            if (s >= kParada && !colocado) {
                colocado = true;
                const auto [x, y] = EnReferencia(inicio + kParada);
                const PuntoSalida box = CircuitoCarrera(*circuito).Box(5);
                const double px = f.alBox ? box.X : x, py = f.alBox ? box.Y : y;
                EXPECT_TRUE(p.link->Enviar(C(5) + C(p.coche) + C(200) + C(0) + C(0) +
                                           CodificarPosicion(px, py, circuito->Ancho, circuito->Alto) + C(40) + C(0) +
                                           C(0)) &&
                            Despues(p));
            }
            // It drives off again as a car does, at the lap's pace once
            // half the run-up's time is lost.
            const double u = s - kParada - kDura;
            const double r = s < kParada ? s
                             : u < 0 ? kParada
                             : u < kArrancada ? kParada + u * u / (2 * kArrancada)
                                              : s - kDura - kArrancada / 2;
            return EnReferencia(inicio + r);
        };
        const uint64_t rechazadas = host->Partida.ColocacionesRechazadas;
        const double perdido = kDura + kArrancada / 2;
        Conducir(camino, {ref[0] + perdido, ref[1] + perdido, ref[2] + perdido});
        EXPECT_EQ(host->Partida.ColocacionesRechazadas, rechazadas);
        EXPECT_EQ(coche->Vueltas, f.cuenta ? 2 : 1);
        EXPECT_EQ(coche->ListaVueltasCarrera.size(), f.cuenta ? 1u : 0u);
        TearDown();
    }
}

// A car in its box whose frames stopped: the host's lag state hides it,
// and it still stands there. A placement onto it
// is refused as onto any car; one onto a free box is taken.
TEST_F(Vueltas, APlacementOntoACarTheHostsLagStateHidesIsRefused) {
    Preparar(SesionCarreraEnCurso);
    const CircuitoCarrera pista(*circuito);
    const PuntoSalida box = pista.Box(3), libre = pista.Box(4);
    Par q;
    vivos.push_back(&q);
    ASSERT_TRUE(Saludar(q, "127.0.0.3", "QUIETO"));
    ASSERT_TRUE(ConCoche(q, "QUIETO"));
    auto colocar = [&](Par& quien, const PuntoSalida& donde) {
        return quien.link->Enviar(C(5) + C(quien.coche) + C(200) + C(0) + C(0) +
                                  CodificarPosicion(donde.X, donde.Y, circuito->Ancho, circuito->Alto) + C(40) + C(0) + C(0)) &&
               Despues(quien);
    };
    ASSERT_TRUE(colocar(q, box));
    const TCoche* quieto = CocheEn(*host, q.coche);
    ASSERT_NE(quieto, nullptr);
    // Near the line it is drawn along it for a while, then hidden.
    ASSERT_TRUE(Hasta([&] { return !quieto->Visible; }, 20000)) << "the host's lag state hides the silent car";
    const uint64_t rechazadas = host->Partida.ColocacionesRechazadas;
    ASSERT_TRUE(colocar(p, box));
    EXPECT_EQ(host->Partida.ColocacionesRechazadas, rechazadas + 1) << "onto a hidden car";
    ASSERT_TRUE(colocar(p, libre));
    EXPECT_EQ(host->Partida.ColocacionesRechazadas, rechazadas + 1) << "onto a free box";
    EXPECT_NEAR(coche->X, libre.X, 2);
}

// Whether the straight way between two places (top-left corners of a car)
// crosses a wall of the ground level (what no car drives through, however
// long it takes).
bool CruzaMuro(const TCircuito& circuito, double x0, double y0, double x1, double y1) {
    const int mitad = 16;
    const int pasos = static_cast<int>(std::hypot(x1 - x0, y1 - y0) / 2) + 1;
    for (int i = 0; i <= pasos; ++i) {
        const double u = static_cast<double>(i) / pasos;
        const int x = static_cast<int>(x0 + (x1 - x0) * u) + mitad, y = static_cast<int>(y0 + (y1 - y0) * u) + mitad;
        if (EsMuro(static_cast<char>(circuito.SueloEn(x / 4, y / 4)), 0)) return true;
    }
    return false;
}

// The reference lap's frame nearest `lejos` px in a straight line from a
// place, across a wall from it (-1: none within 10 %).
long FrameAlLado(const TCircuito& circuito, const TDatosFantasma& ref, double x, double y, double lejos) {
    long mejor = -1;
    double error = lejos / 10;
    for (size_t i = 0; i < ref.Fotogramas.size(); i += 5) {
        const double fx = FotogramaX(ref.Fotogramas[i]), fy = FotogramaY(ref.Fotogramas[i]);
        const double e = std::fabs(std::hypot(fx - x, fy - y) - lejos);
        if (e < error && CruzaMuro(circuito, x, y, fx, fy)) error = e, mejor = static_cast<long>(i);
    }
    return mejor;
}

// ---- A take-over ----

// The host leaves and its backup takes the game over while the peer's car
// drives the reference lap; the peer is back on the new host a moment
// later. Its first position there is a step from where the old host
// relayed it last, over the gap: one 3,000 px away across the circuit is
// held where the car was relayed last, and it stays held there while the
// peer drives on from the far place, until a car at its top speed could
// have got where the peer's path is, round the walls: then its path is
// followed again and its lap is untimed. An honest car's first position is
// taken, it is never held, and in a race its lap counts and is timed.
struct FilaRelevo {
    const char* nombre;
    int sesion;
    bool salto;  // its first position 3,000 px from the last one relayed
    // The host's program stops (its frames and links silent) rather than
    // leaves: the backup takes over once it has been silent 25 s.
    bool parado = false;
};
void PrintTo(const FilaRelevo& f, std::ostream* os) { *os << f.nombre; }
const FilaRelevo kFilasRelevo[] = {
    {"practice, driving on", SesionPracticas, false},
    {"practice, 3,000 px away", SesionPracticas, true},
    {"race, driving on", SesionCarreraEnCurso, false},
    {"race, 3,000 px away", SesionCarreraEnCurso, true},
    {"race, the host stopped, driving on", SesionCarreraEnCurso, false, true},
};

class Relevos : public Vueltas, public ::testing::WithParamInterface<FilaRelevo> {
protected:
    std::unique_ptr<SesionRed> reserva, viejo;
    uint16_t puertoReserva = 0;
    void SetUp() override {
        Vueltas::SetUp();
        antesDelPar = [this] { ConReserva(); };
    }
    void TearDown() override {
        Vueltas::TearDown();
        reserva.reset();
        viejo.reset();
    }
    // The backup, joined before the peer.
    void ConReserva() {
        reserva = UnirReserva(puertoReserva);
        ASSERT_NE(reserva, nullptr);
    }
    // The host leaves; the backup takes the game over on its own port and
    // the peer is back on it under its id and secret.
    void Relevar(double x, double y, bool parado) {
        // The car as the game's client tells it now and then, in a long
        // movement (the host relays a car it has seen driving), until the
        // backup has it where it was last.
        ASSERT_TRUE(p.link->Enviar(C(6) + C(p.coche) + std::string(1, static_cast<char>(128)) + C(0) + C(120) +
                                   CodificarPosicion(x, y, circuito->Ancho, circuito->Alto) + C(7) + C(0)));
        ASSERT_TRUE(Hasta([&] {
            const EstadoRemoto& r = reserva->Partida.Remoto(p.coche);
            return CocheEn(*reserva, p.coche) && std::hypot(r.ObjetivoX - x, r.ObjetivoY - y) < 8;
        }, 2000));
        if (!parado) host->Conexion.Salir();
        std::erase(sesiones, host.get());
        viejo = std::move(host);
        ASSERT_TRUE(Hasta([&] { return reserva->Conexion.EsServidor && reserva->Conexion.Activo; }, 40000));
        host = std::move(reserva);
        puerto = puertoReserva;
        p.link = std::make_unique<Crudo>("127.0.0.2", puerto);
        ASSERT_TRUE(p.link->Enviar(C(241) + C(p.id) + C(0) + "VUELTAS~" + p.secreto));
        ASSERT_TRUE(Llega([&] { return !p.link->Con(241).empty(); }));
        coche = CocheEn(*host, p.coche);
        ASSERT_NE(coche, nullptr);
    }
};

TEST_P(Relevos, AFirstPositionAfterATakeOverIsAStepFromWhereTheOldHostRelayedTheCar) {
    const FilaRelevo& f = GetParam();
    const bool carrera = f.sesion == SesionCarreraEnCurso;
    ASSERT_NO_FATAL_FAILURE(Preparar(f.sesion));
    double t = carrera ? Arrancar() : pos;
    Conduccion c;
    for (const double hasta = t + 4; t < hasta;) Avanzar(c, t, kPasoVuelta);
    const double ultimaX = FotogramaX(Fotograma(t, 1)), ultimaY = FotogramaY(Fotograma(t, 1));
    const double ultima = plat::Now();
    const int vueltasAntes = coche->Vueltas;
    ASSERT_NO_FATAL_FAILURE(Relevar(ultimaX, ultimaY, f.parado));
    ASSERT_TRUE(host->Conexion.EsServidor);
    const double hueco = (plat::Now() - ultima) * 86400;
    if (f.salto) {
        const long lejos = FrameAlLado(*circuito, Ref(), ultimaX, ultimaY, 3000);
        ASSERT_GE(lejos, 0) << "a place of the lap 3,000 px away across a wall";
        const double s = static_cast<double>(lejos) * Ref().Precision / 1000;
        const double hasta = s + 20;
        const double pxMs = PartidaRed::PxPorMsVelocidad(host->Partida.VelocidadAlcanzable(false));
        double retenidoHasta = 0, mas = 0;
        int suelto = -1;  // whether its lap could be timed when it was taken again
        for (double u = s; u < hasta; u += kPasoVuelta) {
            ASSERT_TRUE(Posicionar(Posicion(Fotograma(u, 1))));
            const double x = FotogramaX(Fotograma(u, 1)), y = FotogramaY(Fotograma(u, 1));
            // Not within the gap and its slack at the top speed, as the crow
            // flies (the old host heard it last up to a position before).
            const double ms = (plat::Now() - ultima) * rtl::MSecsPerDay + juez::kEnCaminoMs + kPasoVuelta * 1000;
            if (std::hypot(x - ultimaX, y - ultimaY) > pxMs * ms + 64) {
                EXPECT_TRUE(host->Partida.Retenido(p.coche)) << u - s << " s after its first position, " << std::hypot(x - ultimaX, y - ultimaY) << " px against " << pxMs * ms;
            }
            if (host->Partida.Retenido(p.coche)) {
                retenidoHasta = u - s;
                mas = std::max(mas, std::hypot(coche->X - ultimaX, coche->Y - ultimaY));
            } else if (suelto < 0) {
                suelto = host->Partida.Cronometrable(p.coche);
            }
            Paso(static_cast<int>(kPasoVuelta * 1000));
        }
        EXPECT_LT(mas, 50) << "where it stood held";
        EXPECT_FALSE(host->Partida.Retenido(p.coche)) << "held for good";
        EXPECT_EQ(suelto, 0) << "its lap timed after what it gained";
        EXPECT_GT(host->Partida.PasosImposibles, 0u);
        std::printf("[ figura ] %s: hueco %.2f s, primera posicion a %.0f px; retenido %.1f s a %.0f px de donde se le vio\n",
                    f.nombre, hueco, std::hypot(FotogramaX(Fotograma(s, 1)) - ultimaX, FotogramaY(Fotograma(s, 1)) - ultimaY),
                    retenidoHasta, mas);
        return;
    }
    // Honest: on along its lap from where it drove in the gap.
    t += std::ceil(hueco / kPasoVuelta) * kPasoVuelta;
    ASSERT_TRUE(Posicionar(Posicion(Fotograma(t, 1))));
    EXPECT_FALSE(host->Partida.Retenido(p.coche));
    std::printf("[ figura ] %s: hueco %.2f s, primera posicion a %.0f px\n", f.nombre, hueco,
                std::hypot(FotogramaX(Fotograma(t, 1)) - ultimaX, FotogramaY(Fotograma(t, 1)) - ultimaY));
    if (carrera && !f.parado) {
        pos = t;
        Vuelta(c);
        EXPECT_EQ(coche->Vueltas, vueltasAntes + 1) << "its lap counts";
    } else {
        for (const double hasta = t + 10; t < hasta;) Avanzar(c, t, kPasoVuelta);
        EXPECT_NEAR(coche->X, FotogramaX(Fotograma(t, 1)), 256) << "the host has it where it drives";
    }
    EXPECT_EQ(host->Partida.PasosImposibles, 0u);
    EXPECT_FALSE(host->Partida.Retenido(p.coche));
    EXPECT_TRUE(host->Partida.Cronometrable(p.coche));
}

INSTANTIATE_TEST_SUITE_P(Filas, Relevos, ::testing::ValuesIn(kFilasRelevo));

// In a race a peer's car claims a place of its lap 1,600 px away across a
// wall, twice: the first is held where the host last let it stand, the
// second breaks its path there. Where the car stood is that place, never
// the one it claimed: a placement "where it stood" at the claimed place is
// refused, and the car standing there claiming it stays held there until a
// car at its top speed could have got there round the walls; then it is
// taken, its lap untimed. The honest rows beside: a placement where it was
// let stand is taken, and one far position (a glitch) followed by its lap
// is taken back at once, its lap timed.
TEST_F(Vueltas, WhereACarStoodIsWhereTheHostLastLetItStand) {
    struct Fila {
        const char* nombre;
        int lejanas;      // far positions claimed
        int colocar;      // then placed: 0 none, 1 at the far place, 2 where it was let stand
        int luego;        // then for 6 s: 0 on along its lap, 1 at the far place, 2 standing where it was let stand
        bool gana;        // it gained ground beyond its reach: its lap untimed
    };
    const Fila filas[] = {
        {"placed where it says it stood, at the far place", 2, 1, 1, true},
        {"standing at the far place, claiming it for 6 s", 2, 0, 1, true},
        {"placed where it was let stand", 2, 2, 2, false},
        {"one far position, then on along its lap (a glitch)", 1, 0, 0, false},
    };
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.nombre);
        ASSERT_NO_FATAL_FAILURE(Preparar(SesionCarreraEnCurso));
        double t = Arrancar();
        Conduccion c;
        for (const double hasta = t + 3; t < hasta;) Avanzar(c, t, kPasoVuelta);
        const double sx = FotogramaX(Fotograma(t, 1)), sy = FotogramaY(Fotograma(t, 1));
        const long lejos = FrameAlLado(*circuito, Ref(), sx, sy, 1600);
        ASSERT_GE(lejos, 0) << "a place of the lap 1,600 px away across a wall";
        const std::string lejana = Posicion(Ref().Fotogramas[static_cast<size_t>(lejos)]);
        const double lx = FotogramaX(Ref().Fotogramas[static_cast<size_t>(lejos)]),
                     ly = FotogramaY(Ref().Fotogramas[static_cast<size_t>(lejos)]);
        const double dejado = plat::Now();
        const double pxMs = PartidaRed::PxPorMsVelocidad(host->Partida.VelocidadAlcanzable(false));
        for (int i = 0; i < f.lejanas; ++i) {
            Paso(static_cast<int>(kPasoVuelta * 1000));
            ASSERT_TRUE(Posicionar(lejana));
            EXPECT_TRUE(host->Partida.Retenido(p.coche));
        }
        const uint64_t rechazadas = host->Partida.ColocacionesRechazadas;
        if (f.colocar) {
            const double x = f.colocar == 1 ? lx : sx, y = f.colocar == 1 ? ly : sy;
            ASSERT_TRUE(p.link->Enviar(C(5) + C(p.coche) + C(200) + C(0) + C(0) +
                                       CodificarPosicion(x, y, circuito->Ancho, circuito->Alto) + C(40) + C(0) + C(0)) &&
                        Despues(p));
            EXPECT_EQ(host->Partida.ColocacionesRechazadas > rechazadas, f.colocar == 1);
        }
        double mas = 0, retenido = 0;
        // Its lap went on while it claimed the far place.
        if (f.luego == 0) t += kPasoVuelta * f.lejanas;
        for (double s = 0; s < 6; s += 0.25) {
            Paso(250);
            if (f.luego == 0) t += 0.25;
            ASSERT_TRUE(Posicionar(f.luego == 1 ? lejana : Posicion(Fotograma(t, 1))));
            const double ms = (plat::Now() - dejado) * rtl::MSecsPerDay + juez::kEnCaminoMs;
            if (f.luego == 1 && std::hypot(lx - sx, ly - sy) > pxMs * ms + 64) {
                EXPECT_TRUE(host->Partida.Retenido(p.coche)) << "taken at " << s << " s, nearer than its reach";
            }
            if (host->Partida.Retenido(p.coche)) {
                retenido = s;
                mas = std::max(mas, std::hypot(coche->X - sx, coche->Y - sy));
            }
        }
        EXPECT_FALSE(host->Partida.Retenido(p.coche)) << "held for good";
        EXPECT_LT(mas, 50) << "the car stays where it was let stand while held";
        EXPECT_EQ(host->Partida.Cronometrable(p.coche), !f.gana) << "its lap timed";
        std::printf("[ figura ] %s: lejos %.0f px; retenido %.2f s, a lo mas %.0f px de donde se le dejo\n", f.nombre,
                    std::hypot(lx - sx, ly - sy), retenido, mas);
        TearDown();
    }
}

// No car is placed onto another, in any session: each session with a
// second peer's car standing on a grid slot, and where the peer places its
// car: onto it (refused), on a free slot or at its box (taken). Before a
// race's start the grid is laid out, every program putting its cars on
// their slots as the host numbers them: a car placed on the grid stands on
// its own slot whatever slot it names, so never on top of another.
TEST_F(Vueltas, APlacementOntoAnotherCarIsRefusedInEverySessionButOnItsOwnSlotBeforeTheStart) {
    struct Sesion {
        const char* nombre;
        int tipo;
    };
    const Sesion tipos[] = {
        {"practice", SesionPracticas}, {"qualifying", SesionClasificacion}, {"the race before its start", SesionCarreraEnCurso}};
    for (const Sesion& s : tipos) {
        SCOPED_TRACE(s.nombre);
        HospedarEn(s.tipo);
        ASSERT_EQ(host->TipoSesion, s.tipo);
        const bool antesDeLaSalida = s.tipo == SesionCarreraEnCurso;
        vivos.push_back(&p);
        ASSERT_TRUE(Saludar(p, "127.0.0.2", "PONE"));
        ASSERT_TRUE(ConCoche(p, "PONE"));
        Par q;
        vivos.push_back(&q);
        ASSERT_TRUE(Saludar(q, "127.0.0.3", "QUIETO"));
        ASSERT_TRUE(ConCoche(q, "QUIETO"));
        const CircuitoCarrera pista(*circuito);
        auto colocar = [&](Par& quien, const PuntoSalida& donde) {
            return quien.link->Enviar(C(5) + C(quien.coche) + C(200) + C(0) + C(0) +
                                      CodificarPosicion(donde.X, donde.Y, circuito->Ancho, circuito->Alto) + C(40) +
                                      C(0) + C(0)) &&
                   Despues(quien);
        };
        const TCoche* quieto = CocheEn(*host, q.coche);
        const TCoche* pone = CocheEn(*host, p.coche);
        // Its own slot as the host numbered the grid (a race's), and two
        // others that are nobody's.
        const int suya = std::max<int>(1, pone->NumeroParrilla);
        ASSERT_TRUE(suya != 5 && suya != 7 && quieto->NumeroParrilla != 5 && quieto->NumeroParrilla != 7);
        ASSERT_TRUE(colocar(q, pista.Parrilla(5)));
        ASSERT_NE(quieto->EstadoRedCoche, RedNoColocado);
        PuntoSalida encima;
        encima.X = static_cast<int>(quieto->X), encima.Y = static_cast<int>(quieto->Y);
        struct Fila {
            const char* nombre;
            PuntoSalida donde;
            bool tomada;
            bool quietoEnSuPlaza;  // the other car put on its slot first
            PuntoSalida queda;     // where it then stands
        };
        const PuntoSalida propia = pista.Parrilla(suya);
        const Fila filas[] = {
            {"onto the car on another slot", encima, antesDeLaSalida, false, propia},
            {"on a free slot", pista.Parrilla(7), true, false, antesDeLaSalida ? propia : pista.Parrilla(7)},
            {"at a box", pista.Box(2), true, false, pista.Box(2)},
            {"onto its own slot, where the other car stands", propia, false, true, propia},
        };
        for (const Fila& f : filas) {
            SCOPED_TRACE(f.nombre);
            // Before the start no placement puts the other car on this one's slot.
            if (f.quietoEnSuPlaza && antesDeLaSalida) continue;
            if (f.quietoEnSuPlaza) {
                ASSERT_TRUE(colocar(q, pista.Parrilla(suya)));
                ASSERT_LT(std::hypot(quieto->X - pista.Parrilla(suya).X, quieto->Y - pista.Parrilla(suya).Y), 7);
            }
            const uint64_t rechazadas = host->Partida.ColocacionesRechazadas;
            ASSERT_TRUE(colocar(p, f.donde));
            EXPECT_EQ(host->Partida.ColocacionesRechazadas == rechazadas, f.tomada);
            if (f.tomada) {
                EXPECT_NE(pone->EstadoRedCoche, RedNoColocado);
                EXPECT_LT(std::hypot(pone->X - f.queda.X, pone->Y - f.queda.Y), 7);
            }
            if (!f.quietoEnSuPlaza) {
                EXPECT_GT(std::hypot(pone->X - quieto->X, pone->Y - quieto->Y), pone->MitadImagen) << "on top of the other car";
            }
        }
        std::erase(vivos, &q);
        TearDown();
    }
}

// A new session puts every car back in a box: the host's reset picks one by
// its own order, while the car's program puts it out of the one its own
// placement picks (the box before it). The program sends its placement on
// the reliable stream and its positions in its batches of datagrams, each
// in a turn of its own: the first positions of the car leaving its box may
// reach the host before the placement does, and its word that the car
// stands unplaced (sent at every frame until the placement) after it.
// Those positions are no steps from the box the host chose, and no
// positions place the car: it goes on the track only by a placement, and
// its path starts there; that word does not take it off again. Each row:
// what the peer sends once its car stands unplaced in qualifying, whether
// its car ends on the track and whether the host judged a step impossible.
TEST_F(Vueltas, ACarLeavingItsBoxIsPlacedOnlyByItsPlacementAndJudgedFromIt) {
    enum Envio { PosicionBox, Avance, Colocacion, Lejana, SinColocar, Espera };
    struct Fila {
        const char* nombre;
        std::vector<Envio> envios;  // a frame's batch each
        bool enPista;               // its car ends placed on the host
        bool imposible;             // a step of it judged impossible
    };
    const Fila filas[] = {
        {"its first positions out of the box come before its placement (honest)",
         {PosicionBox, PosicionBox, Colocacion, Avance, Avance, Avance}, true, false},
        {"its placement comes first (honest)", {Colocacion, PosicionBox, Avance, Avance, Avance}, true, false},
        {"positions across the circuit and no placement", {Lejana, Lejana, Lejana, Lejana}, false, false},
        {"its box's position, then across the circuit, no placement", {PosicionBox, Lejana, Lejana}, false, false},
        {"placed at its box, then across the circuit", {PosicionBox, Colocacion, Lejana}, true, true},
        {"its word that it stood unplaced, sent before its placement, comes after it (honest)",
         {PosicionBox, Colocacion, SinColocar, SinColocar, Avance, Avance, Avance}, true, false},
        {"placed, it says 2 s later that it stands unplaced", {Colocacion, PosicionBox, Espera, SinColocar}, false, false},
    };
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.nombre);
        ASSERT_NO_FATAL_FAILURE(Preparar(SesionPracticas));
        Conduccion c;
        for (double t = pos, hasta = t + 3; t < hasta;) Avanzar(c, t, kPasoVuelta);
        host->sb_ClasificacionClick();
        ASSERT_EQ(host->TipoSesion, SesionClasificacion);
        // Its program puts it in its box and tells so at every frame.
        const int lugar = coche->PosicionCarrera();
        for (int i = 0; i < 10; ++i) {
            Paso(60);
            ASSERT_TRUE(p.link->Enviar(C(249) + C(60) + C(4) + C(p.coche)) && Despues(p));
        }
        ASSERT_EQ(coche->EstadoRedCoche, RedNoColocado);
        const CircuitoCarrera pista(*circuito);
        const PuntoSalida reinicio = pista.Box(lugar % 8 + 1), salida = pista.Box((lugar - 1) % 8 + 1);
        ASSERT_GT(std::hypot(reinicio.X - salida.X, reinicio.Y - salida.Y), 100) << "the two boxes";
        ASSERT_NEAR(coche->X, reinicio.X, 2);
        const double lx = FotogramaX(Fotograma(pos + 20, 1)), ly = FotogramaY(Fotograma(pos + 20, 1));
        ASSERT_GT(std::hypot(lx - salida.X, ly - salida.Y), 1000) << "a place of the lap far from the boxes";
        const uint64_t imposibles = host->Partida.PasosImposibles, rechazadas = host->Partida.ColocacionesRechazadas;
        // It stands at its box, then drives off toward the next one at 17 px/s.
        double x = salida.X;
        for (const Envio e : f.envios) {
            Paso(60);
            if (e == Espera) {
                for (int i = 0; i < 33; ++i) Paso(60);
                continue;
            }
            if (e == SinColocar) {
                ASSERT_TRUE(p.link->Enviar(C(249) + C(60) + C(4) + C(p.coche)) && Despues(p));
                continue;
            }
            if (e == Colocacion) {
                ASSERT_TRUE(p.link->Enviar(C(5) + C(p.coche) + C(200) + C(0) + C(0) +
                                           CodificarPosicion(salida.X, salida.Y, circuito->Ancho, circuito->Alto) + C(40) +
                                           C(0) + C(0)) &&
                            Despues(p));
                continue;
            }
            if (e == Avance) x += 1;
            const double px = e == Lejana ? lx : x, py = e == Lejana ? ly : salida.Y;
            ASSERT_TRUE(p.link->Enviar(C(249) + C(60) + C(2) + C(p.coche) +
                                       CodificarPosicion(px, py, circuito->Ancho, circuito->Alto)) &&
                        Despues(p));
        }
        EXPECT_EQ(host->Partida.ColocacionesRechazadas, rechazadas);
        EXPECT_EQ(host->Partida.PasosImposibles > imposibles, f.imposible);
        EXPECT_EQ(coche->EstadoRedCoche != RedNoColocado, f.enPista);
        // Never where it claimed across the circuit; an honest car where it drove.
        EXPECT_GT(std::hypot(coche->X - lx, coche->Y - ly), 1000);
        if (f.enPista && !f.imposible) {
            EXPECT_NEAR(coche->X, x, 2);
            EXPECT_NEAR(coche->Y, salida.Y, 2);
            EXPECT_FALSE(host->Partida.Retenido(p.coche));
        }
        std::printf("[ figura ] %s: boxes %.0f px apart; car at (%.0f, %.0f), impossible steps %llu\n", f.nombre,
                    std::hypot(reinicio.X - salida.X, reinicio.Y - salida.Y), coche->X, coche->Y,
                    static_cast<unsigned long long>(host->Partida.PasosImposibles - imposibles));
        TearDown();
    }
}

}  // namespace hostiles
