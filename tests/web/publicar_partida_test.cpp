// Publishing the hosted game against the local stand-in: the form's fields
// in order, the identifier the reply gives, a refresh read on the tick,
// removal, the once-per-game report and the port check.
#include "web/publicar_partida.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/core/clock.h"
#include "tests/support/servicio_local.h"
#include "tests/web/servicios_falsos.h"
#include "web/partidas_web.h"
#include "web/textos_web.h"

namespace {

using testsupport::Guion;
constexpr uint32_t kEsperaTope = TPublicacionWeb::kEsperaMaxima;

class PublicarPartida : public ::testing::Test {
protected:
    void SetUp() override {
        servicio_.Guionizar({});
        servicio_.Olvidar();
        cliente_.URLBase = servicio_.URL();
        cliente_.ProcesarMensajes = [] {};
        cliente_.Trabajadores = &trabajadores_;
        cliente_.TiempoEsperaForzado = 10000;
        datos_.Servidor = "ANA";
        datos_.Puerto = 5555;
        datos_.MaxJugadores = 8;
        datos_.Idioma = "es";
        datos_.Comentario = "  hola  ";
        datos_.Circuito = "MONZA";
        datos_.Coches = 3;
        datos_.Pilotos = "ANA , PEDRO";
        datos_.TipoSesion = 4;
        datos_.Gasolina = true;
        datos_.Banner = "https://b/x.gif";
        pub_.PartidaEnInternet = true;
    }
    std::vector<std::string> Nombres(const std::vector<plat::HttpFormPart>& f) {
        std::vector<std::string> n;
        for (auto& p : f) n.push_back(p.name);
        return n;
    }
    std::string Valor(const std::vector<plat::HttpFormPart>& f, const std::string& k) {
        for (auto& p : f)
            if (p.name == k) return p.value;
        return "<ninguno>";
    }
    testsupport::ServicioLocal& servicio_ = testsupport::ServicioCompartido();
    plat::HttpWorkers trabajadores_;
    TClienteWeb cliente_;
    ServiciosFalsos falsos_;
    TDatosPublicacion datos_;
    TPublicacionWeb pub_;
};

}  // namespace

TEST_F(PublicarPartida, TheFormsFieldsInOrder) {
    auto f = FormularioPublicacion(datos_, true);
    EXPECT_EQ(Nombres(f), (std::vector<std::string>{"Ser", "Pue", "Ver", "SVe", "MJu", "Lng", "PVo", "Com", "BA", "Cir",
                                                    "NJu", "Jug", "Ses", "EEC", "Arc", "Col", "SUB", "Cam", "Me", "Ru",
                                                    "Ga", "VP", "MP", "VC", "MC", "VR", "Nueva", "Pub"}));
    EXPECT_EQ(Valor(f, "Ses"), "Carrera");
    EXPECT_EQ(Valor(f, "Com"), "hola");
    EXPECT_EQ(Valor(f, "Arc"), "N");
    EXPECT_EQ(Valor(f, "Ga"), "S");
    datos_.ConClave = true;
    datos_.ModoJuego = 2;
    datos_.CodigoCampeonato = "77";
    datos_.ServidorDedicado = true;
    datos_.Validacion = true;
    datos_.TipoSesion = 9;
    f = FormularioPublicacion(datos_, false);
    // The password is never sent: only that there is one.
    EXPECT_EQ(Valor(f, "Con"), "S");
    EXPECT_EQ(Valor(f, "CC"), "77");
    EXPECT_EQ(Valor(f, "Ses"), "<ninguno>");
    EXPECT_EQ(Valor(f, "Nueva"), "<ninguno>");
    EXPECT_EQ(Valor(f, "PR"), "<ninguno>");
    EXPECT_EQ(Valor(f, "MD5"), "N");
    for (auto [meteo, me] : std::vector<std::pair<int, std::string>>{{0, "0"}, {22, "1"}, {87, "3"}, {88, "4"}, {127, "4"}}) {
        datos_.ValorMeteo = meteo;
        EXPECT_EQ(Valor(FormularioPublicacion(datos_, true), "Me"), me) << meteo;
    }
}

TEST_F(PublicarPartida, ANewGameIsListedWhereASecondInstanceFindsIt) {
    ASSERT_TRUE(pub_.PublicarPartida(true, true, true, datos_, cliente_, falsos_.Servicios()));
    EXPECT_EQ(pub_.IdPartidaWeb, "127.0.0.1:5555");
    EXPECT_TRUE(pub_.PartidaEnInternet);
    const auto vistas = servicio_.Peticiones("publicarpartida.php");
    ASSERT_EQ(vistas.size(), 1u);
    EXPECT_EQ(vistas[0].Valor("Nueva"), "S");
    // The list another player reads holds the game.
    TClienteWeb otro = cliente_;
    const TListaLeida lista = LeerListaPartidas(
        otro.Pedir(TPeticionWeb::LeerPartidas, {{"VerZVK", "112"}, {"Lng", "es"}, {"SVer", "C"}, {"idp", "1"}}));
    ASSERT_EQ(lista.Resultado, TListaLeida::Tipo::Lista);
    bool esta = false;
    for (const auto& p : lista.Partidas)
        if (p.DireccionIP == "127.0.0.1:5555") {
            esta = true;
            EXPECT_EQ(p.Servidor, "ANA");
            EXPECT_EQ(p.Jugadores, 2);
            EXPECT_EQ(p.Bots, 1);
            EXPECT_FALSE(p.Protegida());
        }
    EXPECT_TRUE(esta);
    EXPECT_TRUE(pub_.BorrarPartidaWeb(cliente_, falsos_.Servicios()));
    EXPECT_FALSE(pub_.PartidaEnInternet);
    EXPECT_FALSE(pub_.BorrarPartidaWeb(cliente_, falsos_.Servicios()));  // no longer listed
}

TEST_F(PublicarPartida, RepliesOfANewPublication) {
    const TTextosWeb& t = TextosWeb();
    struct Caso {
        std::string respuesta;
        bool dedicado, resultado;
        std::string id;
        std::vector<std::string> mensajes;
        size_t peticiones;
    } casos[] = {
        {"&&  abc#x", false, true, "abc", {}, 1},
        {"&&", false, true, "", {}, 1},
        {"OK", false, false, "", {t.m32}, 1},
        {"OK", true, false, "", {}, 4},  // a dedicated server tries again, a bounded number of times
        {"\xBF\xBF" "aviso\xBF\xBF&&z#", false, true, "z", {"aviso"}, 1},
    };
    for (const auto& c : casos) {
        servicio_.Guionizar({{"publicarpartida.php", Guion{c.respuesta}}});
        servicio_.Olvidar();
        ServiciosFalsos f;
        TPublicacionWeb p;
        p.PartidaEnInternet = true;
        datos_.ServidorDedicado = c.dedicado;
        EXPECT_EQ(p.PublicarPartida(true, true, true, datos_, cliente_, f.Servicios()), c.resultado) << c.respuesta;
        EXPECT_EQ(p.IdPartidaWeb, c.id) << c.respuesta;
        EXPECT_EQ(p.PartidaEnInternet, c.resultado) << c.respuesta;
        EXPECT_EQ(f.Textos(), c.mensajes) << c.respuesta;
        EXPECT_EQ(servicio_.Peticiones("publicarpartida.php").size(), c.peticiones) << c.respuesta;
    }
}

TEST_F(PublicarPartida, NoServiceLeavesTheGameUnlisted) {
    const TTextosWeb& t = TextosWeb();
    cliente_.URLBase = "http://127.0.0.1:" + std::to_string(testsupport::ServicioLocal::PuertoCerrado()) + "/";
    EXPECT_FALSE(pub_.PublicarPartida(true, true, true, datos_, cliente_, falsos_.Servicios()));
    EXPECT_FALSE(pub_.PartidaEnInternet);
    EXPECT_FALSE(pub_.PorPublicar()) << "a player's host is told, and publishes no more";
    EXPECT_EQ(falsos_.Textos(), std::vector<std::string>{t.m31a + "\r\r" + t.m31b + "\r" + t.m31c});
    // The port check says it could not ask, rather than "reachable".
    EXPECT_EQ(pub_.ComprobarPuerto("5555", cliente_, falsos_.Servicios()), TPuertoAccesible::SinComprobar);
}

// A dedicated server started during an outage publishes its game again,
// without holding the game up, after waits that double up to a bound, until
// the service answers: then the game is listed and no more tries go out.
// A refused publication is tried again the same way; leaving the game ends the tries.
TEST_F(PublicarPartida, ADedicatedServerPublishesAgainAfterAnOutageUntilListed) {
    plat::FakeClock reloj(plat::Now(), 1000);
    plat::ScopedClock usar(reloj);
    datos_.ServidorDedicado = true;
    cliente_.URLBase = "http://127.0.0.1:" + std::to_string(testsupport::ServicioLocal::PuertoCerrado()) + "/";
    EXPECT_FALSE(pub_.PublicarPartida(true, true, true, datos_, cliente_, falsos_.Servicios()));
    EXPECT_FALSE(pub_.PartidaEnInternet);
    EXPECT_TRUE(pub_.PorPublicar());
    EXPECT_TRUE(falsos_.Textos().empty()) << "nobody sits at a dedicated server";
    // The tick's refresh asks again only once each wait is over.
    const uint32_t esperas[] = {5000, 10000, 20000, 30000, 30000};
    for (const uint32_t espera : esperas) {
        reloj.Advance(espera - 1);
        EXPECT_FALSE(pub_.ReintentoDebido(plat::GetTicks())) << espera;
        reloj.Advance(1);
        EXPECT_TRUE(pub_.ReintentoDebido(plat::GetTicks())) << espera;
        EXPECT_TRUE(pub_.PublicarPartida(false, true, true, datos_, cliente_, falsos_.Servicios()));
        EXPECT_FALSE(pub_.ReintentoDebido(plat::GetTicks())) << "one try at a time";
        trabajadores_.WaitAll();
        pub_.Atender();
        EXPECT_FALSE(pub_.PartidaEnInternet) << espera;
    }
    // The service answers again, refusing first, then taking the game.
    cliente_.URLBase = servicio_.URL();
    servicio_.Guionizar({{"publicarpartida.php", Guion{"OK"}}});
    servicio_.Olvidar();
    reloj.Advance(kEsperaTope);
    ASSERT_TRUE(pub_.ReintentoDebido(plat::GetTicks()));
    pub_.PublicarPartida(false, true, true, datos_, cliente_, falsos_.Servicios());
    trabajadores_.WaitAll();
    pub_.Atender();
    EXPECT_TRUE(pub_.PorPublicar());
    servicio_.Guionizar({});
    reloj.Advance(kEsperaTope);
    pub_.PublicarPartida(false, true, true, datos_, cliente_, falsos_.Servicios());
    trabajadores_.WaitAll();
    pub_.Atender();
    EXPECT_TRUE(pub_.PartidaEnInternet);
    EXPECT_FALSE(pub_.PorPublicar());
    EXPECT_EQ(pub_.IdPartidaWeb, "127.0.0.1:5555");
    const auto vistas = servicio_.Peticiones("publicarpartida.php");
    ASSERT_EQ(vistas.size(), 2u);
    for (const auto& v : vistas) EXPECT_EQ(v.Valor("Nueva"), "S");
    // Listed: a refresh is a refresh again.
    servicio_.Olvidar();
    pub_.PublicarPartida(false, true, true, datos_, cliente_, falsos_.Servicios());
    trabajadores_.WaitAll();
    pub_.Atender();
    ASSERT_EQ(servicio_.Peticiones("publicarpartida.php").size(), 1u);
    EXPECT_FALSE(servicio_.Peticiones("publicarpartida.php")[0].Tiene("Nueva"));
    // An outage again at a new game, then the game left: nothing more goes out.
    cliente_.URLBase = "http://127.0.0.1:" + std::to_string(testsupport::ServicioLocal::PuertoCerrado()) + "/";
    pub_.PartidaEnInternet = true;
    EXPECT_FALSE(pub_.PublicarPartida(true, true, true, datos_, cliente_, falsos_.Servicios()));
    EXPECT_TRUE(pub_.PorPublicar());
    pub_.BorrarPartidaWeb(cliente_, falsos_.Servicios());
    reloj.Advance(kEsperaTope);
    EXPECT_FALSE(pub_.ReintentoDebido(plat::GetTicks()));
}

// A client that took over a listed game from its host that went: the old
// host's row leaves the list, and the game stands there under the new
// host with the comment it had, without the race waiting for the reply;
// whether the client joined it from the list or by its address (its host
// then said the game was listed). A game nobody listed stays unlisted. A
// new host that leaves before it read its publication's reply takes that
// row off.
TEST_F(PublicarPartida, TheNewHostOfAListedGameReplacesTheOldHostsRow) {
    auto lista = [this] {
        TClienteWeb otro = cliente_;
        std::vector<std::string> r;
        for (const auto& p : LeerListaPartidas(otro.Pedir(TPeticionWeb::LeerPartidas, {{"VerZVK", "112"}, {"Lng", "es"},
                                                                                      {"SVer", "C"}, {"idp", "1"}}))
                                 .Partidas)
            r.push_back(p.DireccionIP + " " + p.Servidor + " " + p.Comentario);
        return r;
    };
    struct Caso {
        const char* como;
        bool desdeLista, dichoPorElHost;
        bool listada;
        bool saleAntes = false;  // it leaves the game before a frame read the reply
    };
    for (const Caso& k : {Caso{"from the list", true, false, true}, Caso{"by address, said listed", false, true, true},
                          Caso{"by address, unlisted", false, false, false},
                          Caso{"from the list, left before its frame read the reply", true, false, true, true}}) {
        SCOPED_TRACE(k.como);
        // The list as the case finds it: empty.
        for (const std::string& fila : lista()) cliente_.Pedir(TPeticionWeb::BorrarPartida, {{"IP", fila.substr(0, fila.find(' '))}});
        TDatosPublicacion viejo = datos_;
        viejo.Servidor = "VIEJO";
        viejo.Puerto = 6500;
        viejo.Comentario = "abierto a todos";
        TPublicacionWeb antes;
        antes.PartidaEnInternet = true;
        if (k.listada) {
            ASSERT_TRUE(antes.PublicarPartida(true, true, true, viejo, cliente_, falsos_.Servicios()));
            ASSERT_EQ(antes.IdPartidaWeb, "127.0.0.1:6500");
        }
        servicio_.Olvidar();
        // The client joined it; now it hosts it.
        TPublicacionWeb nuevo;
        nuevo.PartidaEnInternet = k.desdeLista;
        nuevo.IdPartidaWeb = "127.0.0.1:6500";
        TDatosPublicacion datos = datos_;
        datos.Comentario = "abierto a todos";
        nuevo.Heredar(datos, cliente_, k.dichoPorElHost);
        EXPECT_TRUE(falsos_.Textos().empty()) << "nothing waits for the player";
        if (k.saleAntes) {
            // The row its publication made is the one taken off.
            EXPECT_TRUE(nuevo.BorrarPartidaWeb(cliente_, falsos_.Servicios()));
            EXPECT_TRUE(lista().empty());
            const auto borradas = servicio_.Peticiones("borrarpartida.php");
            ASSERT_EQ(borradas.size(), 2u);
            EXPECT_EQ(borradas[1].Valor("IP"), "127.0.0.1:5555");
            continue;
        }
        trabajadores_.WaitAll();
        nuevo.Atender();
        if (!k.listada) {
            EXPECT_FALSE(nuevo.PartidaEnInternet);
            EXPECT_TRUE(servicio_.Peticiones().empty());
            EXPECT_TRUE(lista().empty());
            continue;
        }
        EXPECT_TRUE(nuevo.PartidaEnInternet);
        EXPECT_EQ(nuevo.IdPartidaWeb, "127.0.0.1:5555");
        EXPECT_EQ(lista(), std::vector<std::string>{"127.0.0.1:5555 ANA abierto a todos"});
        const auto borradas = servicio_.Peticiones("borrarpartida.php");
        ASSERT_EQ(borradas.size(), 1u);
        EXPECT_EQ(borradas[0].Valor("IP"), "127.0.0.1:6500");
    }
}

TEST_F(PublicarPartida, RefreshOnlyWhilePublishedAndReadOnTheTick) {
    pub_.PartidaEnInternet = false;
    EXPECT_TRUE(pub_.PublicarPartida(false, true, true, datos_, cliente_, falsos_.Servicios()));
    EXPECT_TRUE(pub_.PublicarPartida(false, false, true, datos_, cliente_, falsos_.Servicios()));
    trabajadores_.WaitAll();
    EXPECT_TRUE(servicio_.Peticiones("publicarpartida.php").empty());
    pub_.PartidaEnInternet = true;
    servicio_.Guionizar({{"publicarpartida.php", Guion{"&&nuevo#"}}});
    EXPECT_TRUE(pub_.PublicarPartida(false, true, true, datos_, cliente_, falsos_.Servicios()));
    EXPECT_TRUE(pub_.PublicacionPendiente);
    trabajadores_.WaitAll();
    pub_.Atender();
    EXPECT_FALSE(pub_.PublicacionPendiente);
    EXPECT_EQ(pub_.IdPartidaWeb, "nuevo");
    const auto vistas = servicio_.Peticiones("publicarpartida.php");
    ASSERT_EQ(vistas.size(), 1u);
    EXPECT_FALSE(vistas[0].Tiene("Nueva"));
}

TEST_F(PublicarPartida, AnUnreachableGameIsReportedOncePerGameInARow) {
    for (const char* id : {"A", "A", "B", "A"}) {
        pub_.IdPartidaWeb = id;
        pub_.AvisarNoConectado(cliente_);
    }
    trabajadores_.WaitAll();
    const auto vistas = servicio_.Peticiones("nohemosconectado.php");
    // Started and left alone, they may arrive in any order.
    std::multiset<std::string> ids;
    for (const auto& v : vistas) ids.insert(v.Valor("IP"));
    EXPECT_EQ(ids, (std::multiset<std::string>{"A", "A", "B"}));
}

TEST_F(PublicarPartida, PortCheckAnswers) {
    servicio_.Guionizar({{"partidaexistente.php", Guion{"ERROR puerto cerrado"}}});
    EXPECT_EQ(pub_.ComprobarPuerto("1", cliente_, falsos_.Servicios()), TPuertoAccesible::No);
    servicio_.Guionizar({{"partidaexistente.php", Guion{"OK"}}});
    EXPECT_EQ(pub_.ComprobarPuerto("1", cliente_, falsos_.Servicios()), TPuertoAccesible::Si);
    servicio_.Guionizar({});
    // The stand-in itself tries the port: nothing listens there.
    EXPECT_EQ(pub_.ComprobarPuerto(std::to_string(testsupport::ServicioLocal::PuertoCerrado()), cliente_,
                                   falsos_.Servicios()),
              TPuertoAccesible::No);
}
