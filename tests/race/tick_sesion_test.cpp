// The frame tick's order and guards, the session buttons and the start lights.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/race/sesion_muestra.h"

namespace pruebas {
namespace {

constexpr double kSegundo = 1.0 / rtl::SecsPerDay;

TEST(Tick, LagIsCappedAt66ExceptOnADedicatedServerAndOutsideASession) {
    struct Caso {
        int tipo;
        bool dedicado;
        int lag, usado;
    } casos[] = {
        {SesionPracticas, false, 200, 66}, {SesionPracticas, false, 66, 66}, {SesionPracticas, false, 15, 15},
        {SesionPracticas, true, 200, 200}, {SesionNinguna, false, 200, 200},
    };
    for (const Caso& c : casos) {
        SesionPrueba s;
        s.TipoSesion = c.tipo;
        s.FinSesion = s.reloj.Now() + 60 * kSegundo;
        s.EsServidorDedicado = c.dedicado;
        EXPECT_EQ(s.Tick(c.lag), c.usado) << "session " << c.tipo << " lag " << c.lag;
    }
}

// Off the track the blink turns white, yellow, maroon every 200 ms; each
// turn is told (the strategy dialog's warning comes with it).
TEST(Tick, OffTheTrackEachTurnOfTheBlinkIsTold) {
    class SesionParpadeo : public SesionPrueba {
    public:
        int cambios = 0;
        void CambioColorParpadeo() override { ++cambios; }
    } s;
    struct Paso {
        int lag, reloj, cambios;
    } pasos[] = {{150, 150, 0}, {100, 250, 1}, {200, 450, 2}, {100, 550, 2}, {100, 50, 3}, {30, 80, 3}, {720, 200, 4}};
    for (const Paso& p : pasos) {
        s.CicloFueraDePista(p.lag);
        EXPECT_EQ(s.RelojParpadeo, p.reloj) << p.lag;
        EXPECT_EQ(s.cambios, p.cambios) << p.lag;
    }
}

TEST(Tick, WithoutASessionOnlyTheFlushRunsAndAFailedStepStillFlushes) {
    SesionPrueba s;
    s.red.activo = true;
    s.FaseCarrera = FaseConduciendo;
    s.Tick();
    EXPECT_EQ(s.pantallas, 0);
    EXPECT_EQ(s.envios, 1);

    s.TipoSesion = SesionPracticas;
    s.FinSesion = s.reloj.Now() + 60 * kSegundo;
    s.fallarPantalla = true;
    s.EnPantallaCarrera = true;
    s.Tick();
    EXPECT_EQ(s.pantallas, 1);
    EXPECT_EQ(s.envios, 2);
    // Offline nothing is flushed.
    s.red.activo = false;
    s.Tick();
    EXPECT_EQ(s.envios, 2);
}

TEST(Tick, ElevenBeepsOnePerSecondAndNoneInTimeTrialMode) {
    for (int modo : {1, 0}) {
        SesionPrueba s;
        s.ModoJuego = modo;
        s.TipoSesion = SesionContrareloj;
        s.PitidosCuentaAtras = 11;
        s.FinSesion = s.reloj.Now() + 20 * kSegundo;
        std::vector<int> segundos;
        for (int t = 0; t < 20000; t += 30) {
            const size_t antes = s.efectos.size();
            s.Tick();
            if (s.Cuantos(EfectoFinTiempo) > static_cast<int>(segundos.size())) {
                ASSERT_EQ(s.efectos.size(), antes + 1) << "one beep a tick at most";
                segundos.push_back(static_cast<int>((s.FinSesion - s.reloj.Now()) / kSegundo * 1000));
            }
        }
        if (modo == 0) {
            EXPECT_TRUE(segundos.empty());
            continue;
        }
        ASSERT_EQ(segundos.size(), 11u);
        for (size_t i = 0; i < segundos.size(); ++i) {
            EXPECT_LT(segundos[i], static_cast<int>(11 - i) * 1000) << "beep " << i;
            EXPECT_GE(segundos[i], static_cast<int>(11 - i) * 1000 - 30) << "beep " << i;
        }
        // A time trial never ends by its clock: ten more minutes.
        EXPECT_EQ(s.TipoSesion, SesionContrareloj);
        EXPECT_GT(s.FinSesion - s.reloj.Now(), 500 * kSegundo);
    }
}

TEST(Tick, OnlyTheHostAdvancesTheSession) {
    struct Caso {
        int tipo;
        bool servidor;
        int despues;
    } casos[] = {
        {SesionPracticas, true, SesionClasificacion},
        {SesionClasificacion, true, SesionCarreraEnCurso},
        {SesionCarreraEnCurso, true, SesionFinalizada},  // no car placed: the race ends
        {SesionFinalizada, true, SesionPracticas},
        {SesionPracticas, false, SesionPracticas},
        {SesionFinalizada, false, SesionFinalizada},
    };
    for (const Caso& c : casos) {
        SesionPrueba s;
        s.red.servidor = c.servidor;
        s.TipoSesion = c.tipo;
        s.FinSesion = s.reloj.Now();
        s.Tick();
        EXPECT_EQ(s.TipoSesion, c.despues) << "from " << c.tipo << (c.servidor ? " on the host" : " on a client");
    }
}

TEST(Tick, ARaceWhoseGridTimeRunsOutStartsItsLights) {
    SesionPrueba s(2);
    s.sb_CarreraClick();
    // Placed cars keep the race alive; nobody entered the race screen.
    ASSERT_TRUE(s.TickHasta([&] { return s.ListaCoches[0]->EstadoRedCoche != RedNoColocado; }, 20000));
    EXPECT_EQ(s.FaseCarrera, FaseFueraDePista);
    ASSERT_TRUE(s.TickHasta([&] { return s.FaseCarrera == FaseSemaforo; }, 70000));
    EXPECT_EQ(s.TipoSesion, SesionCarreraEnCurso);
    EXPECT_EQ(s.controles, std::vector<int>{MensajeSemaforo});
    EXPECT_EQ(s.TiempoRestante, 0);
}

TEST(Tick, WeatherStepsEvery2500MsButNotInTheFinishPeriod) {
    SesionPrueba s;
    s.TipoSesion = SesionPracticas;
    s.FinSesion = s.reloj.Now() + 600 * kSegundo;
    for (int i = 0; i < 100; ++i) s.Tick(50);  // 5000 ms
    EXPECT_EQ(s.meteo, 1);
    s.TipoSesion = SesionFinalizada;
    for (int i = 0; i < 100; ++i) s.Tick(50);
    EXPECT_EQ(s.meteo, 1);
}

TEST(Semaforo, OneLightASecondWithTheSurplusCarriedAndTheStartOnTheSixth) {
    for (bool servidor : {true, false}) {
        SesionPrueba s(2);
        s.red.servidor = servidor;
        s.TipoSesion = SesionCarreraEnCurso;
        for (TCoche* c : s.ListaCoches) c->EstadoRedCoche = RedEsperando;
        s.ListaCoches[0]->TextoEtiqueta = "tag";
        s.IniciarSemaforo();
        EXPECT_EQ(s.FaseCarrera, FaseSemaforo);
        for (const TCoche* c : s.ListaCoches) EXPECT_EQ(c->EstadoRedCoche, RedSemaforo);
        s.CicloSemaforo(990);
        EXPECT_EQ(s.AnimacionSemaforo, 0);
        s.CicloSemaforo(30);
        EXPECT_EQ(s.AnimacionSemaforo, 1);
        EXPECT_EQ(s.AcumSemaforo, 20);
        s.CicloSemaforo(1000);
        EXPECT_EQ(s.ListaCoches[0]->TextoEtiqueta, "tag");
        s.CicloSemaforo(1000);
        EXPECT_EQ(s.AnimacionSemaforo, 3);
        EXPECT_EQ(s.ListaCoches[0]->TextoEtiqueta, "") << "the third light clears the tags";
        s.CicloSemaforo(1000);
        s.CicloSemaforo(1000);
        EXPECT_EQ(s.FaseCarrera, FaseSemaforo);
        for (const TCoche* c : s.ListaCoches) EXPECT_EQ(c->EstadoRedCoche, RedSemaforo);
        s.CicloSemaforo(1000);
        EXPECT_EQ(s.FaseCarrera, FaseConduciendo);
        EXPECT_EQ(s.AnimacionSemaforo, 0);
        // The 20 ms carried over were of the race already.
        EXPECT_NEAR(s.InicioCarrera, s.reloj.Now() - 20 / rtl::MSecsPerDay, 1e-3 / rtl::MSecsPerDay);
        for (const TCoche* c : s.ListaCoches) EXPECT_EQ(c->EstadoRedCoche, RedConduciendo);
        // Only the host tells the peers.
        EXPECT_EQ(s.controles, servidor ? std::vector<int>({MensajeSemaforo, MensajeSalida}) : std::vector<int>{});
        // The lights do not begin twice.
        s.FaseCarrera = FaseSemaforo;
        s.IniciarSemaforo();
        EXPECT_EQ(s.Cuantos(EfectoSirena), 1);
    }
}

// A frame after the program stood (far longer than the capped lag) lights
// every light of its seconds, as the lights went out on every other program
// meanwhile: the race started when they did, in the stall, and the frame
// runs no race yet (the lights' frame is the phase's last).
TEST(Semaforo, AFrameAfterTheProgramStoodLightsEveryLightOfItsSeconds) {
    struct Caso {
        int antes, parado;  // ms of lights before the stall, the stall's
        int luces;          // the light lit after it, 0 once out
        int fuera;          // ms the lights have been out, when out
    } casos[] = {{300, 2000, 2, 0}, {300, 5500, 5, 0}, {990, 5500, 0, 490}, {2000, 8000, 0, 4000}};
    for (const Caso& c : casos) {
        SesionPrueba s(2);
        s.TipoSesion = SesionCarreraEnCurso;
        s.FinSesion = s.reloj.Now() + 60 * kSegundo;
        for (TCoche* k : s.ListaCoches) k->EstadoRedCoche = RedEsperando;
        s.IniciarSemaforo();
        for (int t = 0; t < c.antes; t += 10) s.Tick(10);
        s.Tick(c.parado);
        SCOPED_TRACE(std::to_string(c.antes) + " + " + std::to_string(c.parado));
        if (c.luces > 0) {
            EXPECT_EQ(s.FaseCarrera, FaseSemaforo);
            EXPECT_EQ(s.AnimacionSemaforo, c.luces);
            continue;
        }
        ASSERT_EQ(s.FaseCarrera, FaseConduciendo);
        EXPECT_NEAR(s.InicioCarrera, s.reloj.Now() - c.fuera / rtl::MSecsPerDay, 1e-3 / rtl::MSecsPerDay);
        EXPECT_EQ(s.AcumSemaforo, 5000) << "the race's own frames start with the next";
    }
}

// A session that notes how the garage's dialogs were closed.
class SesionDialogos : public SesionPrueba {
public:
    std::vector<bool> cierres;  // true: accepted
    void CerrarDialogosGaraje(bool alSemaforo) override { cierres.push_back(alSemaforo); }
};

// The garage's dialogs (strategy, forecast): a new session but a time
// trial and the race's end close them as cancelled; the lights that begin
// while a driver chooses his strategy, and online the grid time that runs
// out meanwhile, close the strategy as accepted. Offline the lights wait.
TEST(Semaforo, TheGaragesDialogsCloseAtANewSessionTheRaceEndAndAStartWhileChoosing) {
    struct Caso {
        const char* que;
        std::function<void(SesionDialogos&)> hacer;
        std::vector<bool> cierres;
        int fase;
    } casos[] = {
        {"practice", [](SesionDialogos& s) { s.sb_PracticaClick(); }, {false}, FaseFueraDePista},
        {"qualifying", [](SesionDialogos& s) { s.IniciarClasificacion(); }, {false}, FaseFueraDePista},
        {"race", [](SesionDialogos& s) { s.IniciarCarrera(); }, {false}, FaseFueraDePista},
        {"time trial", [](SesionDialogos& s) { s.IniciarContrareloj(); }, {}, FaseFueraDePista},
        {"race end", [](SesionDialogos& s) { s.FinalizarCarrera(false); }, {false}, FaseFueraDePista},
        {"lights, choosing",
         [](SesionDialogos& s) {
             s.EligiendoEstrategia = true;
             s.IniciarSemaforo();
         },
         {true}, FaseSemaforo},
        {"lights", [](SesionDialogos& s) { s.IniciarSemaforo(); }, {}, FaseSemaforo},
        {"grid time up online, choosing",
         [](SesionDialogos& s) {
             s.red.activo = true;
             s.EligiendoEstrategia = true;
             s.Tick();
         },
         {true}, FaseFueraDePista},
        {"grid time up offline, choosing",
         [](SesionDialogos& s) {
             s.EligiendoEstrategia = true;
             s.Tick();
         },
         {}, FaseFueraDePista},
    };
    for (const Caso& c : casos) {
        SesionDialogos s;
        s.AgregarHumano("PEPE");
        s.TipoSesion = SesionCarreraEnCurso;
        s.FinSesion = s.reloj.Now() - kSegundo;
        c.hacer(s);
        EXPECT_EQ(s.cierres, c.cierres) << c.que;
        EXPECT_EQ(s.FaseCarrera, c.fase) << c.que;
    }
}

// Online, a race whose grid time ran out with no car placed waits a few
// seconds of the host's clock for the drivers on their way (their dialogs
// closed by their own clocks), starts the lights as soon as one is placed,
// and is called off after that bound even if a peer never places. Offline,
// or with every car out, nobody is on his way: it ends at once.
TEST(Semaforo, OnlineTheHostWaitsAFewSecondsForTheDriversOnTheirWayToTheGrid) {
    struct Caso {
        const char* que;
        bool online;
        int estado;      // the other program's car at the grid time's end
        int colocadoMs;  // when it is placed after the grid time's end; -1: never
        int finMs;       // when the race is called off; -1: it is not
        int lucesMs;     // when the lights start; -1: they do not
    } casos[] = {
        {"placed 3 s late", true, RedNoColocado, 3000, -1, 3000},
        {"placed 9.5 s late", true, RedNoColocado, 9500, -1, 9500},
        {"never placed", true, RedNoColocado, -1, 10000, -1},
        {"placed too late", true, RedNoColocado, 12000, 10000, -1},
        {"out", true, RedFuera, -1, 100, -1},
        {"offline", false, RedNoColocado, -1, 100, -1},
    };
    for (const Caso& c : casos) {
        SesionPrueba s;
        s.red.activo = c.online;
        TCoche& otro = s.AgregarHumano("REMOTO");
        otro.Local = false;
        s.TipoSesion = SesionCarreraEnCurso;
        s.FinSesion = s.reloj.Now();
        otro.EstadoRedCoche = static_cast<uint8_t>(c.estado);
        int fin = -1, luces = -1;
        // t: the host's milliseconds since the grid time's end.
        for (int t = 100; t <= 15000; t += 100) {
            if (t == c.colocadoMs && s.TipoSesion == SesionCarreraEnCurso) otro.EstadoRedCoche = RedEsperando;
            s.Tick(100);
            if (fin < 0 && s.TipoSesion == SesionFinalizada) fin = t;
            if (luces < 0 && s.FaseCarrera == FaseSemaforo) luces = t;
        }
        EXPECT_EQ(fin, c.finMs) << c.que;
        EXPECT_EQ(luces, c.lucesMs) << c.que;
    }
}

// A client's strategy dialog closes as accepted when its clock (the host's
// grid time) runs out, and only then: not with time left, not in another
// session, not once the race has started, and not for a player who is not
// in the dialog.
TEST(Semaforo, AClientsStrategyDialogClosesWhenItsGridClockRunsOut) {
    struct Caso {
        const char* que;
        int tipo;
        double resta;  // seconds left on the clock
        bool eligiendo, empezada;
        std::vector<bool> cierres;
    } casos[] = {
        {"grid time up, choosing", SesionCarreraEnCurso, -1, true, false, {true}},
        {"time left", SesionCarreraEnCurso, 5, true, false, {}},
        {"not choosing", SesionCarreraEnCurso, -1, false, false, {}},
        {"race started", SesionCarreraEnCurso, -1, true, true, {}},
        {"qualifying over", SesionClasificacion, -1, true, false, {}},
    };
    for (const Caso& c : casos) {
        SesionDialogos s;
        s.red.activo = true;
        s.red.servidor = false;
        s.AgregarHumano("PEPE");
        s.TipoSesion = c.tipo;
        s.FinSesion = s.reloj.Now() + c.resta * kSegundo;
        if (c.empezada) s.InicioCarrera = s.reloj.Now() - 10 * kSegundo;
        s.EligiendoEstrategia = c.eligiendo;
        s.Tick();
        EXPECT_EQ(s.cierres, c.cierres) << c.que;
        EXPECT_EQ(s.TipoSesion, c.tipo) << c.que << ": a client's clock advances no session";
    }
}

TEST(BotonesSesion, SameSessionRestartQuestionAndRefusalWhileAPersonDrives) {
    SesionPrueba s(1);
    s.sb_PracticaClick();
    const double fin = s.FinSesion;
    s.sb_PracticaClick();
    EXPECT_EQ(s.FinSesion, fin) << "practice while in practice does nothing";
    EXPECT_EQ(s.Cuantos(EfectoPracticas), 1);

    s.sb_CarreraClick();
    ASSERT_EQ(s.TipoSesion, SesionCarreraEnCurso);
    s.respuestaReinicio = false;
    s.sb_CarreraClick();
    EXPECT_EQ(s.TipoSesion, SesionCarreraEnCurso);
    EXPECT_EQ(s.Cuantos(EfectoCarrera), 1) << "no: the race goes on";
    s.respuestaReinicio = true;
    s.sb_CarreraClick();
    EXPECT_EQ(s.Cuantos(EfectoCarrera), 2) << "yes: ended and started again";

    TCoche& humano = s.AgregarHumano("PEPE");
    s.FinalizarCarrera(false);
    humano.EstadoRedCoche = RedConduciendo;
    s.sb_PracticaClick();
    EXPECT_EQ(s.TipoSesion, SesionFinalizada);
    EXPECT_EQ(s.chat.back(), "cpu:" + s.Texto("m268"));
}

TEST(BotonesSesion, AClientVotesOncePerTenSecondsAndOnlyForTheRunningLetter) {
    SesionPrueba s;
    s.red.servidor = false;
    s.AgregarHumano("PEPE");
    s.TipoSesion = SesionPracticas;
    s.sb_CarreraClick();
    EXPECT_EQ(s.TipoSesion, SesionPracticas);
    EXPECT_EQ(s.LetraVotacion, 'R');
    EXPECT_EQ(s.chat.back(), "PEPE:" + s.Texto("m87"));
    s.sb_CarreraClick();
    EXPECT_EQ(s.chat.size(), 1u) << "own vote younger than 10 s";
    s.TiempoVotoPropio = 10000;
    s.sb_ClasificacionClick();
    EXPECT_EQ(s.chat.size(), 1u) << "another letter's vote runs";
    s.sb_CarreraClick();
    EXPECT_EQ(s.VotosVotacion, 2);
}

TEST(BotonesSesion, AOneHourGridEntryTime) {
    SesionPrueba s;
    s.TiempoCarrera = 60;
    s.sb_CarreraClick();
    // The start routine's two seconds of water drawing pass on the clock.
    EXPECT_NEAR((s.FinSesion - s.reloj.Now()) / kSegundo, 3600 - 2, 0.5);
}

TEST(RutinaInicio, RecordsMoveOnAndBotsDrawTheirDelays) {
    SesionPrueba s(4);
    s.sb_PracticaClick();
    for (const TCoche* c : s.ListaCoches) EXPECT_LT(c->RetrasoSalida, 4 * 10000);
    s.VueltaRapidaSesion.TiempoVuelta = 80 * kSegundo;
    s.sb_ClasificacionClick();
    EXPECT_EQ(s.VueltaRapidaPracticas.TiempoVuelta, 80 * kSegundo);
    EXPECT_EQ(s.VueltaRapidaSesion.TiempoVuelta, SinTiempo);
    for (const TCoche* c : s.ListaCoches) EXPECT_LT(c->RetrasoSalida, 4 * 5000);
    s.VueltaRapidaSesion.TiempoVuelta = 79 * kSegundo;
    s.sb_CarreraClick();
    EXPECT_EQ(s.VueltaRapidaClasificacion.TiempoVuelta, 79 * kSegundo);
    EXPECT_EQ(s.VueltaRapidaPracticas.TiempoVuelta, 80 * kSegundo);
    for (const TCoche* c : s.ListaCoches) EXPECT_LT(c->RetrasoSalida, 10000);
    EXPECT_EQ(s.esperas, (std::vector<std::string>{s.Texto("m60"), s.Texto("m61"), s.Texto("m62")}));
    s.sb_ClasificacionClick();
    EXPECT_EQ(s.VueltaRapidaPracticas.TiempoVuelta, SinTiempo) << "after a race practice's record goes";
}

TEST(QuitarCochesRetirados, CarsOutGoAndTheOthersWaitToBePlaced) {
    SesionPrueba s(3);
    s.ListaCoches[1]->EstadoRedCoche = RedFuera;
    s.ListaCoches[2]->EstadoRedCoche = RedConduciendo;
    s.QuitarCochesRetirados();
    ASSERT_EQ(s.ListaCoches.size(), 2u);
    for (const TCoche* c : s.ListaCoches) EXPECT_EQ(c->EstadoRedCoche, RedNoColocado);
}

}  // namespace
}  // namespace pruebas
