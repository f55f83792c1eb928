// Laps and splits a peer claims that the host did not see it drive: its own
// count, its clock, the circuit's lines and floor, in qualifying and in the
// race; a peer driving the reference lap by hand against the real host,
// each row a lie or its honest counterpart.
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

}  // namespace hostiles
