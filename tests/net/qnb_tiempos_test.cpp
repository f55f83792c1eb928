// Timers of the network step: time-outs, pings, the UDP handshake and its
// silence, driven by the lapso handed to each step.
#include "tests/net/red_fixture.h"

namespace {

using namespace red;

class Tiempos : public RedTest {};

TEST_F(Tiempos, APeerWithoutHelloGoesAfter5000MsWithoutEvent) {
    auto h = Servidor();
    PeerManual p;
    ASSERT_TRUE(p.Conectar(h->puerto));
    Vigilar(p);
    ASSERT_TRUE(Hasta([&] { return h->t.Equipos().size() == 2; }));
    Paso(4999);
    EXPECT_EQ(h->t.Equipos().size(), 2u);
    Paso(1);
    EXPECT_EQ(h->t.Equipos().size(), 1u);
    EXPECT_EQ(h->r.eventos, (std::vector<std::string>{"entra 1"}));
}

TEST_F(Tiempos, ASilentPeerLosesItsLinkAt15000AndIsLostAfter35000) {
    auto h = Servidor();
    PeerManual p;
    ASSERT_TRUE(p.Conectar(h->puerto));
    Vigilar(p);
    ASSERT_TRUE(p.Enviar(Cmd(241) + Cod(0) + Cod(0) + "MANU"));
    ASSERT_TRUE(Hasta([&] { return h->t.Equipo(2) && h->t.Equipo(2)->Conectado; }));
    Paso(14999);
    EXPECT_TRUE(h->t.Equipo(2)->Conectado);
    Paso(1);
    ASSERT_NE(h->t.Equipo(2), nullptr);
    EXPECT_FALSE(h->t.Equipo(2)->Conectado);
    p.Recibir();
    EXPECT_TRUE(p.cerrado);
    Paso(20000);  // silent for exactly 35,000 ms
    ASSERT_NE(h->t.Equipo(2), nullptr);
    EXPECT_FALSE(h->r.Visto("pierde 2"));
    Paso(1);
    EXPECT_EQ(h->t.Equipo(2), nullptr);
    EXPECT_TRUE(h->r.Visto("pierde 2"));
}

// A player whose program died joins again under his team's name before his
// old entry times out: the old entry goes without the event that tells the
// game a team fell (a team of that name plays), but with the one that takes
// its cars out by its id.
TEST_F(Tiempos, ALostPeerWhoseNamesakeIsBackGoesWithoutItsEventButWithItsCars) {
    auto h = Servidor();
    PeerManual viejo, nuevo;
    ASSERT_TRUE(viejo.Conectar(h->puerto));
    ASSERT_TRUE(viejo.Enviar(Cmd(241) + Cod(0) + Cod(0) + "MANU"));
    ASSERT_TRUE(Hasta([&] { return h->t.Equipo(2) && h->t.Equipo(2)->Conectado; }));
    Paso(20000);
    ASSERT_TRUE(nuevo.Conectar(h->puerto));
    ASSERT_TRUE(nuevo.Enviar(Cmd(241) + Cod(0) + Cod(0) + "MANU"));
    ASSERT_TRUE(Hasta([&] { return h->t.Equipo(3) && h->t.Equipo(3)->Conectado; }));
    Paso(15001);
    EXPECT_EQ(h->t.Equipo(2), nullptr);
    EXPECT_NE(h->t.Equipo(3), nullptr);
    EXPECT_FALSE(h->r.Visto("pierde 2"));
    EXPECT_TRUE(h->r.Visto("homonimo 2"));
}

TEST_F(Tiempos, AClientWhoseHostFallsSilentClosesAfter35000) {
    auto h = Servidor();
    auto a = Cliente(*h, "ANA");
    Quitar(*h);  // the host stops answering
    Paso(14999);
    EXPECT_TRUE(a->t.EquipoPropio->Conectado);
    Paso(1);
    EXPECT_FALSE(a->t.EquipoPropio->Conectado);
    for (int i = 0; i < 4; ++i) Paso(5000);  // reconnection attempts, unanswered
    EXPECT_TRUE(a->t.Activo);
    Paso(1);
    EXPECT_FALSE(a->t.Activo);
    EXPECT_TRUE(a->r.Visto("pierde 2"));
    EXPECT_FALSE(a->r.Visto("perdida"));
}

TEST_F(Tiempos, HostPingsOnePeerEvery2000DividedByTheEntries) {
    auto h = Servidor();
    auto a = Cliente(*h, "ANA");
    auto b = Cliente(*h, "BEA");
    Quitar(*a);
    Quitar(*b);
    std::vector<int> pingados;
    auto pendientes = [&] {
        int id = 0;
        for (auto& e : h->t.Equipos())
            if (e->PingPendiente) id = e->Id;
        return id;
    };
    // Three entries: 2000 / 3 = 666.7 ms, so 666 is not enough.
    h->t.AtenderRed(666);
    EXPECT_EQ(pendientes(), 0);
    for (int i = 0; i < 4; ++i) {
        h->t.AtenderRed(i == 0 ? 1 : 667);
        pingados.push_back(pendientes());
        for (auto& e : h->t.Equipos()) e->PingPendiente = false;
    }
    EXPECT_EQ(pingados, (std::vector<int>{2, 3, 2, 3}));
}

TEST_F(Tiempos, PingAnswersGiveHalfTheRoundTrip) {
    auto h = Servidor();
    auto a = Cliente(*h, "ANA");
    h->t.EnviarPing(h->t.BuscarEquipo(2));
    reloj.Advance(80);
    ASSERT_TRUE(Hasta([&] { return !h->t.BuscarEquipo(2).PingPendiente; }));
    EXPECT_EQ(h->t.BuscarEquipo(2).Ping, 40);
    // A client pings its host after more than 2000 ms.
    a->t.AtenderRed(2000);
    EXPECT_FALSE(a->t.EquipoServidor->PingPendiente);
    a->t.AtenderRed(1);
    EXPECT_TRUE(a->t.EquipoServidor->PingPendiente);
}

// A ping and its answer read alike: an answer nobody awaits (two pings
// crossed, or a late answer) once made the two sides answer each other
// every frame for the rest of the session. Each side answers a peer's pings
// once a second at most, so such an exchange stops at once, and a ping two
// seconds later is answered as ever.
TEST_F(Tiempos, AnAnswerNobodyAwaitsDoesNotStartAnEndlessExchange) {
    auto h = Servidor();
    auto a = Cliente(*h, "ANA");
    Quieto();
    const uint64_t antesHost = h->t.EscriturasTCP, antesCliente = a->t.EscriturasTCP;
    // Two answers nobody awaits, crossing.
    h->t.Enviar(2, Cmd(247) + "*", false);
    a->t.Enviar(1, Cmd(247) + "*", false);
    for (int i = 0; i < 200; ++i) {
        h->t.EnviarTramaTurno(0);
        a->t.EnviarTramaTurno(0);
        Quieto();
    }
    EXPECT_LE(h->t.EscriturasTCP - antesHost, 2u);
    EXPECT_LE(a->t.EscriturasTCP - antesCliente, 2u);
    // A ping later on is answered.
    reloj.Advance(2000);
    h->t.EnviarPing(h->t.BuscarEquipo(2));
    EXPECT_TRUE(Hasta([&] { return !h->t.BuscarEquipo(2).PingPendiente; }));
}

// A host whose UDP port is held by the test: the client's handshake
// datagrams land in the test's socket and are never answered.
TEST_F(Tiempos, UnansweredHandshakeSendsFiveDatagramsThenStaysOnTcp) {
    const uint16_t puerto = plat::net::FreePort();
    auto sumidero = plat::net::UdpSocket::Open(puerto);
    ASSERT_TRUE(sumidero);
    plat::net::SocketSet set(1);
    ASSERT_TRUE(set.Add(*sumidero));
    auto h = std::make_unique<Nodo>("HOST");
    h->puerto = puerto;
    ASSERT_TRUE(h->t.CrearServidor(puerto, "HOST"));
    nodos.push_back(h.get());
    auto a = Cliente(*h, "ANA");
    auto contar = [&] {
        int n = 0;
        std::string d;
        int canal;
        plat::net::Address origen;
        // Datagrams leave within the step: they are all here already.
        while (set.Check() > 0 && sumidero->Receive(d, canal, origen) == 1) {
            // The channel's secret, told in the welcome, comes with it.
            EXPECT_EQ(d.substr(1), Cmd(244) + Cod(2) + "1~" + a->t.TokenCanal + std::string(1, '\0'));
            ++n;
        }
        return n;
    };
    Quitar(*h);
    std::vector<int> enviados;
    for (int i = 0; i < 6; ++i) {
        a->t.AtenderRed(2000);
        const int justo = contar();
        a->t.AtenderRed(1);
        enviados.push_back(justo * 10 + contar());
    }
    // The welcome primed the first one; then one each time 2000 ms passed.
    EXPECT_EQ(enviados, (std::vector<int>{1, 1, 1, 1, 1, 0}));
    // A "0" from the host, or a 248, lets it try five more.
    for (const std::string& reinicio : {Cmd(244) + Cod(2) + "0", Cmd(248) + "1"}) {
        h->t.Enviar(2, reinicio, false);
        h->t.EnviarPendientes();  // the turn the host no longer runs here
        ASSERT_TRUE(Hasta([&] { return a->t.IntentosUDP == 0; }));
        int total = 0;
        for (int i = 0; i < 7; ++i) {
            a->t.AtenderRed(2001);
            total += contar();
        }
        EXPECT_EQ(total, 5);
    }
    EXPECT_FALSE(a->t.EquipoPropio->UDPFunciona);
    nodos.push_back(h.get());
    set.Remove(*sumidero);
}

TEST_F(Tiempos, HandshakeOpensUdpAndEightSecondsOfSilenceCloseIt) {
    auto h = Servidor();
    auto a = Cliente(*h, "ANA");
    Paso(2001);
    ASSERT_TRUE(Hasta([&] { return a->t.EquipoPropio->UDPFunciona && h->t.BuscarEquipo(2).UDPFunciona; }));
    // Droppable data (a turn's batch) now goes by datagram, reliable data by TCP.
    EXPECT_EQ(a->t.TokenCanal.size(), 16u);
    ASSERT_TRUE(h->t.Enviar(2, Cmd(249) + Cod(30) + "\x05" "d", true));
    ASSERT_TRUE(a->t.Enviar(0, Cmd(249) + Cod(30) + "\x05" "e", true));
    ASSERT_TRUE(Hasta([&] { return !a->r.mensajes.empty() && !h->r.mensajes.empty(); }));
    EXPECT_EQ(h->t.BuscarEquipo(2).SecuenciaRecibida, a->t.EquipoPropio->SecuenciaEnviada);
    // The client goes quiet on UDP while its link speaks (its pings):
    // after 8000 ms the host gives its datagrams up.
    a->t.UDPActivo = false;
    for (int i = 0; i < 8; ++i) Paso(1000);
    EXPECT_TRUE(h->t.BuscarEquipo(2).UDPFunciona);
    Paso(1);
    EXPECT_FALSE(h->t.BuscarEquipo(2).UDPFunciona);
    ASSERT_TRUE(Hasta([&] { return !a->t.EquipoPropio->UDPFunciona; }));
    EXPECT_EQ(a->t.IntentosUDP, 0);
}

// A peer silent on its link and its datagrams alike (its program, or the
// host's, stopped for 10 s) keeps its datagrams: what it sent meanwhile
// comes by them, in order, once it is back; the host and the client each.
TEST_F(Tiempos, ASilenceOnBothTheLinkAndTheDatagramsKeepsTheDatagrams) {
    auto h = Servidor();
    auto a = Cliente(*h, "ANA");
    Paso(2001);
    ASSERT_TRUE(Hasta([&] { return a->t.EquipoPropio->UDPFunciona && h->t.BuscarEquipo(2).UDPFunciona; }));
    Quitar(*a);
    h->t.AtenderRed(10000);
    h->t.AtenderRed(1);
    EXPECT_TRUE(h->t.BuscarEquipo(2).UDPFunciona) << "the host, its client stopped";
    a->t.AtenderRed(10000);
    a->t.AtenderRed(1);
    EXPECT_TRUE(a->t.EquipoPropio->UDPFunciona) << "the client, its host stopped";
    nodos.push_back(a.get());
}

// A client whose link the host gave up for silence comes back under its id
// on a new link: until its welcome comes it shows no stale channel secret
// (the host would refuse that handshake), and the host's datagrams on the
// new link count from the start again, as the host's new entry numbers
// them: with the old link's count kept they were dropped (the host's
// handshake answer too) until the new count caught up.
TEST_F(Tiempos, AClientBackOnANewLinkTakesTheHostsDatagramsAtOnce) {
    auto h = Servidor();
    auto a = Cliente(*h, "ANA");
    Paso(2001);
    ASSERT_TRUE(Hasta([&] { return a->t.EquipoPropio->UDPFunciona && h->t.BuscarEquipo(2).UDPFunciona; }));
    for (int i = 0; i < 120; ++i) ASSERT_TRUE(h->t.Enviar(2, Cmd(249) + Cod(30) + "\x05" "d", true));
    ASSERT_TRUE(Hasta([&] { return a->r.mensajes.size() == 120; })) << a->r.mensajes.size();
    const std::string secretoViejo = a->t.TokenCanal;
    // The client's program hangs: the host gives its link up at 15000 ms.
    Quitar(*a);
    for (int i = 0; i < 15; ++i) Paso(1000);
    ASSERT_FALSE(h->t.BuscarEquipo(2).Conectado);
    nodos.push_back(a.get());
    // It sees the link closed and comes back under its id.
    ASSERT_TRUE(Hasta([&] { return !a->t.EquipoPropio->Conectado; }));
    for (int i = 0; i < 6 && !a->t.EquipoPropio->Conectado; ++i) {
        Paso(1000);
        Hasta([&] { return a->t.EquipoPropio->Conectado; });
    }
    ASSERT_TRUE(a->t.EquipoPropio->Conectado);
    EXPECT_EQ(a->t.EquipoPropio->Id, 2);
    EXPECT_NE(a->t.TokenCanal, secretoViejo);
    // The handshake on the new link opens the channel at its first answer.
    Paso(2001);
    ASSERT_TRUE(Hasta([&] { return a->t.EquipoPropio->UDPFunciona; }));
    EXPECT_EQ(a->t.IntentosUDP, 1);
    a->r.mensajes.clear();
    ASSERT_TRUE(h->t.Enviar(2, Cmd(249) + Cod(30) + "\x05" "e", true));
    ASSERT_TRUE(Hasta([&] { return a->r.mensajes.size() == 1; }));
    for (const std::string& l : h->r.log) EXPECT_EQ(l.find("saludo UDP"), std::string::npos) << l;
    // The host said why it gave the link up, with when it last heard it.
    bool dicho = false;
    for (const std::string& l : h->r.log) dicho = dicho || l.rfind("Enlace cortado: ANA (id 2), 15000 ms sin oirle; TCP hace", 0) == 0;
    EXPECT_TRUE(dicho) << ::testing::PrintToString(h->r.log);
}

}  // namespace
