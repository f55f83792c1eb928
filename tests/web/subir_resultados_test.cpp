// The end-of-race step against the local stand-in: its guards, what is
// sent (and not sent), the championship form, the retries and a nested
// call while a post keeps the windows alive.
#include "web/subir_resultados.h"

#include <gtest/gtest.h>

#include "platform/core/datetime.h"
#include "platform/http/http_request.h"
#include "tests/support/servicio_local.h"
#include "tests/web/servicios_falsos.h"
#include "web/textos_web.h"

namespace {

using testsupport::Guion;

// Builds a time with the hour left at zero. T(10, 5, 250) is ten minutes, five seconds and 250 ms,
// which the championship form below must show as 605250.
double T(int m, int s, int ms) { return rtl::EncodeTime(0, m, s, ms); }

// The starting state is a finished internet race that passes the guards, so a test changes just
// the condition it is about. The hooks count or record their calls instead of doing the work.
class SubirResultadosTest : public ::testing::Test {
public:
    // Runs before each test and is also called by hand inside loops. The hooks in g_ are set one
    // by one and g_ itself is not replaced, so a plain setting such as IntentosDesatendidos
    // survives a second call.
    void SetUp() override {
        // Some cases start afresh inside one test.
        c_ = TCarreraResultados{};
        f_ = ServiciosFalsos{};
        informes_ = masters_ = musica_ = 0;
        listasConNicks_.clear();
        pausas_.clear();
        servicio_.Guionizar({});
        servicio_.Olvidar();
        cliente_.URLBase = servicio_.URL();
        cliente_.ProcesarMensajes = [] {};
        cliente_.Trabajadores = &trabajadores_;
        cliente_.TiempoEsperaForzado = 10000;

        // ANA's times all differ, so a value put in the wrong column of the form cannot pass
        // unnoticed.
        TCocheResultado ana;
        ana.Piloto = "ANA";
        ana.TiempoTotal = T(10, 5, 250);
        ana.MejorPractica = T(1, 30, 0);
        ana.MejorClasificacion = T(1, 25, 500);
        ana.MejorCarrera = T(1, 26, 1);
        ana.TiempoReaccion = T(0, 0, 310);
        ana.Paradas = 1;
        ana.VueltasCarrera = 7;
        ana.NickSulka = "nick uno";
        // The bot comes first and has the shortest total time, so the form is right only if bots
        // are skipped on purpose.
        TCocheResultado bot;
        bot.Piloto = "BOT";
        bot.Bot = true;
        bot.TiempoTotal = T(9, 0, 0);
        // PEDRO has no practice, qualifying, lap or reaction time, and the form must hold a 0 in
        // those places. His retirement reason 3 becomes final code 5.
        TCocheResultado pedro;
        pedro.Piloto = "PEDRO";
        pedro.TiempoTotal = T(11, 0, 0);
        pedro.Retirado = true;
        pedro.MotivoRetirada = 3;
        pedro.VueltasCarrera = 4;
        // Tests rely on this order: index 0 is the bot and index 2 is PEDRO.
        c_.Coches = {bot, ana, pedro};
        c_.TipoSesion = 5;
        c_.ModoJuego = 2;
        c_.PartidaEnInternet = c_.Activo = c_.EsServidor = true;
        c_.PilotosEnSalida = "BOT , ANA , PEDRO , ";
        c_.CodigoCampeonato = "CAMP1";
        c_.NumeroCarrera = 3;
        c_.Circuito = "MONZA";

        g_.Servicios = f_.Servicios();
        // The list returned leaves out PEDRO, so it differs from the start list and a test can
        // tell which of the two was sent.
        g_.TextoListaPilotos = [this](bool nicks) {
            listasConNicks_.push_back(nicks);
            return std::string("BOT , ANA , ");
        };
        g_.GenerarInformeResultados = [this] { ++informes_; };
        g_.ElegirMaster = [this] { ++masters_; };
        g_.PararMusica = [this] { ++musica_; };
        // Keeps the length asked for and returns at once, so the retry tests need no real waiting.
        g_.Pausa = [this](uint32_t ms) { pausas_.push_back(ms); };
        // Leaving the track calls the step again from inside the first call. The phase goes back
        // to 0 first, so that the nested call finds the race screen already left and can do the
        // work.
        g_.SalirDePista = [this] {
            c_.FaseCarrera = 0;
            anidada_ = SubirResultados(c_, g_, cliente_);
        };
    }
    bool Subir() {
        bool r = SubirResultados(c_, g_, cliente_);
        trabajadores_.WaitAll();
        return r;
    }

    testsupport::ServicioLocal& servicio_ = testsupport::ServicioCompartido();
    // Declared before the client, which keeps a pointer to it. Members are destroyed in reverse
    // order, so the workers outlive the client.
    plat::HttpWorkers trabajadores_;
    TClienteWeb cliente_;
    ServiciosFalsos f_;
    TCarreraResultados c_;
    TGanchosResultados g_;
    int informes_ = 0, masters_ = 0, musica_ = 0;
    // Result of the nested call made by the SalirDePista hook, not of the call the test makes
    // itself.
    bool anidada_ = false;
    std::vector<bool> listasConNicks_;
    std::vector<uint32_t> pausas_;
};

TEST_F(SubirResultadosTest, GuardsReturnBeforeAnyWork) {
    // The change is a function because SetUp rebuilds the state on every turn; it has to be
    // applied after that.
    struct Caso {
        const char* nombre;
        std::function<void(SubirResultadosTest&)> preparar;
    } casos[] = {
        {"already done", [](SubirResultadosTest& t) { t.c_.ResultadosSubidos = true; }},
        {"race not finished", [](SubirResultadosTest& t) { t.c_.TipoSesion = 4; }},
        {"a car still racing", [](SubirResultadosTest& t) { t.c_.Coches[2].Estado = 3; }},
    };
    for (auto& c : casos) {
        SetUp();
        c.preparar(*this);
        EXPECT_FALSE(Subir()) << c.nombre;
        // The counters only go up, so a sum of zero means that the report, the master choice and
        // the music stop were all left alone.
        EXPECT_EQ(informes_ + masters_ + musica_, 0) << c.nombre;
    }
    EXPECT_TRUE(servicio_.Peticiones().empty());
}

TEST_F(SubirResultadosTest, WhileDrivingItLeavesTheScreenAndTheNestedCallWorks) {
    c_.FaseCarrera = 3;
    // The outer call returns false because it only leaves the track; the nested call, made with
    // phase 0, posts the results and writes the report.
    EXPECT_FALSE(Subir());
    EXPECT_TRUE(anidada_);
    EXPECT_TRUE(c_.ResultadosSubidos);
    EXPECT_EQ(informes_, 1);
    EXPECT_EQ(servicio_.Peticiones("resultadoscampeonato.php").size(), 1u);
    // The phase is now 0, so this call does not leave the track again. It stops at
    // ResultadosSubidos, and the report count stays at 1.
    EXPECT_FALSE(Subir());
    EXPECT_EQ(informes_, 1);
}

TEST_F(SubirResultadosTest, UnreportedRacesStillWriteTheReport) {
    // Unlike the guards above, these conditions only rule out the sending: the step returns true,
    // writes the report, chooses the master and marks the race as done.
    struct Caso {
        const char* nombre;
        std::function<void(SubirResultadosTest&)> preparar;
    } casos[] = {
        {"not published", [](SubirResultadosTest& t) { t.c_.PartidaEnInternet = false; }},
        {"a client", [](SubirResultadosTest& t) { t.c_.EsServidor = false; }},
        {"no session", [](SubirResultadosTest& t) { t.c_.Activo = false; }},
        {"a lone car", [](SubirResultadosTest& t) { t.c_.Coches.resize(1); }},
        {"no start list", [](SubirResultadosTest& t) { t.c_.PilotosEnSalida.clear(); }},
    };
    for (auto& c : casos) {
        SetUp();
        c.preparar(*this);
        EXPECT_TRUE(Subir()) << c.nombre;
        EXPECT_EQ(informes_, 1) << c.nombre;
        EXPECT_EQ(masters_, 1) << c.nombre;
        EXPECT_TRUE(c_.ResultadosSubidos) << c.nombre;
    }
    EXPECT_TRUE(servicio_.Peticiones().empty());
}

TEST_F(SubirResultadosTest, TheChampionshipFormHoldsTheHumanDrivers) {
    ASSERT_TRUE(Subir());
    auto vistas = servicio_.Peticiones("resultadoscampeonato.php");
    ASSERT_EQ(vistas.size(), 1u);
    const auto& p = vistas[0];
    // Lng is found by Valor but is missing from the form fields compared below, so it does not
    // travel among them.
    EXPECT_EQ(p.Valor("Lng"), "es");
    // Each driver column has one entry per human driver, in the order of Coches, and each entry
    // ends with a bar. Times are in milliseconds: 1:25.500 gives 85500 for ANA, and PEDRO's
    // missing time gives 0. The comparison covers the order of the fields too.
    std::vector<std::pair<std::string, std::string>> esperado = {
        {"CA", "CAMP1"},         {"CO", "3"},           {"JU", "ANA|PEDRO|"},  {"TT", "605250|660000|"},
        {"TP", "90000|0|"},      {"TC", "85500|0|"},    {"TA", "86001|0|"},    {"PB", "1|0|"},
        {"VU", "7|4|"},          {"TR", "310|0|"},      {"AB", "1|5|"},
    };
    EXPECT_EQ(p.campos, esperado);
    // The report uses up the start list, so the same list cannot serve for another race.
    EXPECT_TRUE(c_.PilotosEnSalida.empty());
    EXPECT_EQ(f_.esperas, std::vector<std::string>{TextosWeb().m162});
    // The stand-in shows what it received on its results page.
    plat::HttpRequest pagina;
    pagina.url = servicio_.URL() + "resultados.php";
    plat::HttpResult r = plat::PerformHttp(pagina);
    ASSERT_TRUE(r.ok);
    EXPECT_NE(r.body.find("ANA|PEDRO|"), std::string::npos);
}

TEST(CodigoFinal, FollowsTheRetirementReason) {
    TCocheResultado c;
    // A car that has not retired gets code 1.
    EXPECT_EQ(CodigoFinal(c), "1");
    c.Retirado = true;
    // For a retired car, reasons 0 to 5 give the reason plus 2, so reason 3 gives 5. Reason 6
    // falls back to 1, the code of a finisher.
    const char* codigos[] = {"2", "3", "4", "5", "6", "7", "1"};
    for (int motivo = 0; motivo <= 6; ++motivo) {
        c.MotivoRetirada = motivo;
        EXPECT_EQ(CodigoFinal(c), codigos[motivo]) << motivo;
    }
}

TEST_F(SubirResultadosTest, FailedPostsAreRetriedUntilTheEndMarkArrives) {
    // The reply arrives whole but lacks the FFIINN mark, and that alone makes the post count as
    // failed.
    servicio_.Guionizar({{"resultadoscampeonato.php", Guion{"a medias"}}});
    f_.respuestas = {1, 1};
    // The original hook is kept so that the replacement can pass the question on, and f_ still
    // records it and supplies the answer.
    auto mensaje = g_.Servicios.Mensaje;
    int preguntas = 0;
    g_.Servicios.Mensaje = [&](const std::string& t, const std::string& b1, const std::string& b2,
                               const std::string& b3) {
        // The second question changes the reply before it is answered. The posts are then:
        // failure, question, failure, question, success, which makes three posts and two messages.
        if (++preguntas == 2) servicio_.Guionizar({{"resultadoscampeonato.php", Guion{"OKFFIINN"}}});
        return mensaje(t, b1, b2, b3);
    };
    ASSERT_TRUE(Subir());
    EXPECT_EQ(servicio_.Peticiones("resultadoscampeonato.php").size(), 3u);
    ASSERT_EQ(f_.mensajes.size(), 2u);
    EXPECT_EQ(f_.mensajes[0].texto, TextosWeb().m271);
    EXPECT_EQ(f_.mensajes[0].b1, TextosWeb().b5);
    EXPECT_EQ(f_.mensajes[0].b3, TextosWeb().b2);
}

TEST_F(SubirResultadosTest, CancellingLosesTheUploadButNotTheReport) {
    servicio_.Guionizar({{"resultadoscampeonato.php", Guion{"", 500}}});
    // Answer 3 gives up after the first post. The race is still marked as done, so a later call
    // will not try the upload again.
    f_.respuestas = {3};
    ASSERT_TRUE(Subir());
    EXPECT_EQ(servicio_.Peticiones("resultadoscampeonato.php").size(), 1u);
    EXPECT_EQ(informes_, 1);
    EXPECT_EQ(masters_, 1);
    EXPECT_TRUE(c_.ResultadosSubidos);
}

TEST_F(SubirResultadosTest, ADedicatedServerRetriesABoundedNumberOfTimes) {
    servicio_.Guionizar({{"resultadoscampeonato.php", Guion{"sin fin"}}});
    c_.EsServidorDedicado = true;
    g_.IntentosDesatendidos = 3;
    ASSERT_TRUE(Subir());
    EXPECT_EQ(servicio_.Peticiones("resultadoscampeonato.php").size(), 3u);
    // Three attempts have two pauses between them, the second twice as long, and there is no pause
    // after the last attempt.
    EXPECT_EQ(pausas_, (std::vector<uint32_t>{5000, 10000}));
    EXPECT_TRUE(f_.mensajes.empty());

    // A later answer with the end mark ends the repetition.
    SetUp();
    servicio_.Guionizar({{"resultadoscampeonato.php", Guion{"sin fin"}}});
    // EsServidorDedicado was reset with c_, so being minimized to the tray is here enough for
    // retrying without questions. The limit of 3 attempts is still in g_.
    c_.MinimizadoEnBandeja = true;
    // The good reply is put in place during the first pause, so the second attempt succeeds and
    // ends the loop.
    g_.Pausa = [this](uint32_t) { servicio_.Guionizar({{"resultadoscampeonato.php", Guion{"FFIINN"}}}); };
    ASSERT_TRUE(Subir());
    EXPECT_EQ(servicio_.Peticiones("resultadoscampeonato.php").size(), 2u);
}

// A service that accepts the post and then sends a byte now and then never
// trips the read time-out: each attempt still ends at its deadline, so a
// dedicated server gives up after its attempts and the race's end goes on.
TEST_F(SubirResultadosTest, ADedicatedServerGivesUpOnATricklingService) {
    // The body is the end mark itself. If it were waited for it would count as success, so two
    // posts show that each attempt was cut short.
    servicio_.Guionizar({{"resultadoscampeonato.php", Guion{"FFIINN", 200, 0, -1, -1, true, 0.1}},
                         {"avisosulka.php", Guion{"x", 200, 0, -1, -1, true, 0.1}}});
    cliente_.TiempoEsperaForzado = 300;
    c_.EsServidorDedicado = true;
    c_.URLAvisoPiloto = servicio_.URL() + "avisosulka.php";
    g_.IntentosDesatendidos = 2;
    ASSERT_TRUE(Subir());
    EXPECT_EQ(servicio_.Peticiones("resultadoscampeonato.php").size(), 2u);
    // The driver notice is sent once and is not repeated when it fails, unlike the results.
    EXPECT_EQ(servicio_.Peticiones("avisosulka.php").size(), 1u);
    EXPECT_EQ(informes_, 1);
    EXPECT_TRUE(c_.ResultadosSubidos);
}

TEST_F(SubirResultadosTest, ANestedCallDuringThePostDoesNothing) {
    servicio_.Guionizar({{"resultadoscampeonato.php", Guion{"sin fin"}}});
    // Starts as true so that the check below fails if the hook is never reached.
    bool anidada = true;
    g_.Servicios.Mensaje = [&](const std::string&, const std::string&, const std::string&, const std::string&) {
        anidada = SubirResultados(c_, g_, cliente_);
        // Answer 3 cancels, so the outer call ends after its single post.
        return 3;
    };
    ASSERT_TRUE(Subir());
    EXPECT_FALSE(anidada);
    EXPECT_EQ(servicio_.Peticiones("resultadoscampeonato.php").size(), 1u);
    EXPECT_EQ(informes_, 1);
}

TEST_F(SubirResultadosTest, SponsorNoticesGoOncePerHumanDriverFirst) {
    c_.URLAvisoPiloto = servicio_.URL() + "aviso.php";
    // Only ANA is left as a human with a nick: PEDRO has none, and the bot is given one to show
    // that it gets no notice anyway.
    c_.Coches[2].NickSulka = "";
    c_.Coches[0].NickSulka = "bot nick";
    c_.URLResultados2 = servicio_.URL() + "copia.php";
    ASSERT_TRUE(Subir());
    auto todas = servicio_.Peticiones();
    std::vector<std::string> orden;
    for (auto& p : todas) orden.push_back(p.Endpoint());
    EXPECT_EQ(orden, (std::vector<std::string>{"aviso.php", "resultadoscampeonato.php", "copia.php"}));
    EXPECT_EQ(todas[0].pares, (std::vector<std::pair<std::string, std::string>>{{"nil", "nick uno"},
                                                                                  {"servicio", "781"}}));
    EXPECT_EQ(todas[0].Valor("nil"), "nick uno");
    // The second address receives the same form as the first, field by field.
    EXPECT_EQ(todas[2].campos, todas[1].campos);
    EXPECT_EQ(listasConNicks_, std::vector<bool>{true});

    SetUp();
    // An address that is not HTTP sends no notice. SetUp also cleared the second results address,
    // so only the championship post is left.
    c_.URLAvisoPiloto = "file:///tmp/aviso";
    ASSERT_TRUE(Subir());
    EXPECT_EQ(servicio_.Peticiones().size(), 1u);
}

TEST_F(SubirResultadosTest, OtherModesReportThePositions) {
    c_.ModoJuego = 1;
    c_.URLResultados2 = servicio_.URL() + "posiciones2.php";
    ASSERT_TRUE(Subir());
    auto vistas = servicio_.Peticiones();
    ASSERT_EQ(vistas.size(), 2u);
    for (auto& p : vistas) {
        EXPECT_EQ(p.metodo, "GET");
        // JI is the start list, JF the list from the TextoListaPilotos hook and IC the circuit.
        // Both addresses get the same pairs in the same order.
        EXPECT_EQ(p.pares, (std::vector<std::pair<std::string, std::string>>{
                               {"JI", "BOT , ANA , PEDRO , "}, {"JF", "BOT , ANA , "}, {"IC", "MONZA"}, {"Lng", "es"}}));
    }
    EXPECT_TRUE(c_.PilotosEnSalida.empty());
    EXPECT_EQ(c_.PilotosFin, "BOT , ANA , ");
    // The start list is gone: the next race's report needs a new one.
    c_.ResultadosSubidos = false;
    servicio_.Olvidar();
    // Clearing the done flag lets the step run again, but with an empty start list it only does
    // the local work.
    ASSERT_TRUE(Subir());
    EXPECT_TRUE(servicio_.Peticiones().empty());
}

}  // namespace
