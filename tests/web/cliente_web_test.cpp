// The request convention against the local stand-in: addresses and values
// as the service receives them, the endpoint table, no answer in time,
// overlapping requests and the deferred reading on the tick.
#include "web/cliente_web.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>

#include "tests/support/servicio_local.h"
#include "web/enlaces_web.h"
#include "web/flujo_campeonatos.h"
#include "web/partidas_web.h"
#include "web/ranking_web.h"

namespace {

using testsupport::Guion;
using Reloj = std::chrono::steady_clock;

class ClienteWeb : public ::testing::Test {
protected:
    void SetUp() override {
        servicio_.Guionizar({});
        servicio_.Olvidar();
        cliente_.URLBase = servicio_.URL();
        cliente_.ProcesarMensajes = [this] { ++bombeos_; };
        cliente_.Trabajadores = &trabajadores_;
        cliente_.TiempoEsperaForzado = 10000;
    }
    testsupport::ServicioLocal& servicio_ = testsupport::ServicioCompartido();
    plat::HttpWorkers trabajadores_;
    TClienteWeb cliente_;
    int bombeos_ = 0;
};

TEST(EndpointsWeb, TheTableHasOneRowPerRequestInOrder) {
    const auto& t = TablaEndpointsWeb();
    ASSERT_EQ(t.size(), static_cast<size_t>(TPeticionWeb::Cuantas));
    for (size_t i = 0; i < t.size(); ++i) EXPECT_EQ(static_cast<size_t>(t[i].Peticion), i);
    EXPECT_EQ(EndpointWeb(TPeticionWeb::SubirTiempo).Claves.size(), 25u);
    // Every request that carries the password digest keeps it out of the address.
    for (const TEndpointWeb& e : t) {
        bool conClave = false;
        for (auto k : e.Claves) conClave |= k == "Con";
        if (conClave) {
            EXPECT_NE(e.Envio, TEnvioWeb::Consulta) << e.Ruta;
        }
    }
}

TEST_F(ClienteWeb, ValuesArriveIntactAndHashesAsStars) {
    const std::string valor = std::string("a b&c=d?e%f\r\ng") + "\xE9" + "#h";
    std::string r = cliente_.Pedir(TPeticionWeb::ComprobarJugador, {{"Jug", valor}});
    EXPECT_EQ(r, "OOKK");
    auto vistas = servicio_.Peticiones("comprobarjugador.php");
    ASSERT_EQ(vistas.size(), 1u);
    EXPECT_EQ(vistas[0].metodo, "GET");
    ASSERT_EQ(vistas[0].pares.size(), 1u);
    EXPECT_EQ(vistas[0].pares[0].first, "Jug");
    EXPECT_EQ(vistas[0].pares[0].second, std::string("a b&c=d?e%f\r\ng") + "\xE9" + "*h");
    EXPECT_GT(bombeos_, 0);
}

TEST_F(ClienteWeb, CredentialsTravelInTheBody) {
    cliente_.Pedir(TPeticionWeb::ConectarJugador, {{"Jug", "ANA"}, {"Con", "0123456789abcdef0123456789abcdef"}});
    auto vistas = servicio_.Peticiones("conectarjugador.php");
    ASSERT_EQ(vistas.size(), 1u);
    EXPECT_EQ(vistas[0].metodo, "POST");
    EXPECT_EQ(vistas[0].consulta.find("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(vistas[0].Valor("Con"), "0123456789abcdef0123456789abcdef");
}

TEST_F(ClienteWeb, ABaseWithoutItsLastSlashStillReachesTheEndpoints) {
    cliente_.URLBase.pop_back();
    EXPECT_EQ(cliente_.Pedir(TPeticionWeb::ComprobarJugador, {{"Jug", "ANA"}}), "OOKK");
    EXPECT_EQ(servicio_.Peticiones().at(0).ruta, "/zvkonline/comprobarjugador.php");
}

TEST_F(ClienteWeb, NoServiceGivesAnEmptyReplyWithinTheConnectTimeOut) {
    cliente_.URLBase = "http://127.0.0.1:" + std::to_string(testsupport::ServicioLocal::PuertoCerrado()) + "/";
    cliente_.TiempoEsperaForzado = 500;
    auto inicio = Reloj::now();
    EXPECT_EQ(cliente_.Pedir(TPeticionWeb::LeerPartidas, {{"VerZVK", "112"}}), "");
    // Refused at once: far within the bound only a hung request reaches.
    EXPECT_LT(std::chrono::duration<double>(Reloj::now() - inicio).count(), 30.0);
}

TEST_F(ClienteWeb, AnErrorStatusOrACutReplyIsNoReply) {
    servicio_.Guionizar({{"leerpartidas.php", Guion{"@@a#@@$$x#$$FFIINN", 500}},
                         {"leercampeonatos.php", Guion{"$$uno#dos#$$FFIINN", 200, 0, 5}}});
    EXPECT_EQ(cliente_.Pedir(TPeticionWeb::LeerPartidas, {}), "");
    EXPECT_EQ(cliente_.Pedir(TPeticionWeb::LeerCampeonatos, {}), "");
}

// The wait for a reply has an end of its own: a worker that never comes
// back (here one that only stops when the program closes) leaves the caller
// with no answer after the request's deadline, the windows pumped meanwhile.
TEST_F(ClienteWeb, AWorkerThatNeverEndsDoesNotHoldTheWait) {
    trabajadores_.SetPerformer([](const plat::HttpRequest&, const std::atomic<bool>* cancelar) {
        cancelar->wait(false);
        return plat::HttpResult{};
    });
    plat::HttpRequest r = cliente_.Construir(TPeticionWeb::LeerPartidas, {{"VerZVK", "112"}}, {});
    r.deadlineMs = 100;
    EXPECT_EQ(cliente_.Esperar(r), "");
    EXPECT_GT(bombeos_, 0);
    trabajadores_.Close();
}

// A service that trickles its reply, or sends one past the cap, gives no
// answer: the caller reads an empty reply, as when nothing answers.
TEST_F(ClienteWeb, ATricklingOrOversizedReplyIsNoAnswer) {
    const std::string lista = "@@a#@@$$" + std::string(100, 'x') + "$$FFIINN";
    const Guion casos[] = {
        Guion{lista, 200, 0, -1, -1, true, 0.05},
        Guion{lista, 200, 0, -1, static_cast<long>(plat::HttpRequest::DefaultMaxBodyBytes) + 1},
        Guion{lista, 200, 0, -1, -1, true},
    };
    for (const Guion& g : casos) {
        servicio_.Guionizar({{"leerpartidas.php", g}});
        plat::HttpRequest r = cliente_.Construir(TPeticionWeb::LeerPartidas, {{"VerZVK", "112"}}, {});
        r.deadlineMs = 600;
        EXPECT_EQ(cliente_.Esperar(r), "") << g.tamano << " " << g.goteo;
    }
}

TEST_F(ClienteWeb, ASlowRequestDoesNotTakeAnotherOnesReply) {
    // A chat poll whose reply holds "##" is still running while a login is
    // waited for and read: each reply stays with its own request.
    servicio_.Guionizar({{"chat.php", Guion{"#CHAT#A@@x##y#FCHAT#", 200, 0.3}},
                         {"comprobarjugador.php", Guion{"OOKK"}}});
    auto chat = cliente_.Lanzar(cliente_.Construir(TPeticionWeb::Chat, {{"j", "ANA"}}, {}));
    EXPECT_EQ(cliente_.Pedir(TPeticionWeb::ComprobarJugador, {{"Jug", "ANA"}}), "OOKK");
    chat->Wait();
    EXPECT_EQ(chat->Result().body, "#CHAT#A@@x##y#FCHAT#");
}

TEST_F(ClienteWeb, ADeferredRankIsReadOnTheFirstTickAfterItArrives) {
    // The reply is held until the test lets it go.
    Guion rangos{"<<<ANA 12>PEDRO x><<<"};
    rangos.retener = "rangos-diferidos";
    servicio_.Guionizar({{"ranks.php", rangos}});
    int16_t rankAna = 50, rankPedro = 50, rankEva = 33;
    std::vector<TRankCoche> coches = {{"ANA", &rankAna, true}, {"PEDRO", &rankPedro, false}, {"EVA", &rankEva, false}};
    std::vector<std::pair<std::string, int>> perfiles;
    TDiferidaWeb diferida;
    int lecturas = 0;
    const auto trabajo = cliente_.Lanzar(cliente_.Construir(TPeticionWeb::Ranks, {{"JIni", "ANA , PEDRO , "}}, {}));
    diferida.Iniciar(trabajo, [&](const std::string& r) {
        ++lecturas;
        ProcesarRanking(r, coches, false, [&](const std::string& p, int n) { perfiles.emplace_back(p, n); });
    });
    diferida.Atender();  // the reply is not in yet
    EXPECT_EQ(lecturas, 0);
    EXPECT_TRUE(diferida.Pendiente());
    // The reply comes (its own time-outs bound the wait); the next tick reads it, once.
    servicio_.Soltar("rangos-diferidos");
    trabajo->Wait();
    diferida.Atender();
    EXPECT_EQ(lecturas, 1);
    EXPECT_FALSE(diferida.Pendiente());
    diferida.Atender();
    EXPECT_EQ(lecturas, 1);
    EXPECT_EQ(rankAna, 12);
    EXPECT_EQ(rankPedro, 0);
    EXPECT_EQ(rankEva, 33);
    EXPECT_EQ(perfiles, (std::vector<std::pair<std::string, int>>{{"ANA", 12}}));
}

TEST_F(ClienteWeb, EveryEndpointOfTheTableIsAnsweredByTheStandIn) {
    for (const TEndpointWeb& e : TablaEndpointsWeb()) {
        if (e.Envio == TEnvioWeb::Multiparte) continue;
        TParesWeb pares;
        for (auto k : e.Claves) pares.emplace_back(std::string(k), "x");
        EXPECT_FALSE(cliente_.Pedir(e.Peticion, pares).empty()) << e.Ruta;
    }
}

// The stand-in answers only what the service has: a misspelt endpoint is
// not found, so the client reads no answer from it; every page the program
// opens on the site and the help site is there.
TEST_F(ClienteWeb, TheStandInKnowsOnlyItsOwnAddresses) {
    for (const char* mala : {"leerpartida.php", "subirtiempos.php", "zvkonline/chat.php/x/no.php", "x"}) {
        plat::HttpRequest r;
        r.url = servicio_.URL() + mala;
        const plat::HttpResult res = plat::PerformHttp(r);
        EXPECT_EQ(res.status, 404) << mala;
        EXPECT_EQ(cliente_.Esperar(r), "") << mala;
    }
    const std::string sitio = servicio_.URL();
    const std::string ayuda = sitio.substr(0, sitio.size() - std::string("zvkonline/").size());
    TDatosEnlaces d;
    d.Piloto = "ANA";
    d.CarpetaElegida = d.CircuitoActual = "MONZA";
    std::vector<std::string> paginas;
    for (const std::string& control : ControlesEnlaces()) paginas.push_back(DireccionEnlace(control, d, sitio, ayuda));
    TSitioWeb s;
    s.Sitio = sitio;
    s.Ayuda = ayuda;
    for (const std::string& p : {PaginaAdminCampeonato(s), PaginaInfoCampeonatos(s), PaginaCampeonatosRegulares(s),
                                 PaginaAyudaCampeonatos(s), sitio + "clasificacion.php?Codigo=C1&Carrera=1&publi=n",
                                 sitio + "registro.php?Lng=es&jugador=ANA&publi=n", sitio + "index.php"})
        paginas.push_back(p);
    for (const std::string& p : paginas) {
        plat::HttpRequest r;
        r.url = p;
        EXPECT_TRUE(plat::PerformHttp(r).ok) << p;
    }
}

// An older program asking for the game list is offered the new version.
TEST_F(ClienteWeb, TheStandInOffersTheNewVersionWithTheGameList) {
    servicio_.Ajustar(R"({"version_actual": 113})");
    const TListaLeida r = LeerListaPartidas(cliente_.Pedir(TPeticionWeb::LeerPartidas, {{"VerZVK", "112"}}));
    servicio_.Ajustar("{}");
    EXPECT_EQ(r.Resultado, TListaLeida::Tipo::Aviso);
    EXPECT_EQ(r.Enlace, servicio_.URL() + "descargas/brakkon-113.zip");
    EXPECT_NE(LeerListaPartidas(cliente_.Pedir(TPeticionWeb::LeerPartidas, {{"VerZVK", "112"}})).Resultado,
              TListaLeida::Tipo::Aviso);
}

}  // namespace
