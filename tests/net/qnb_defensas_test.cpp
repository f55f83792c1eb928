// What a hostile or confused peer can no longer do: bind another's UDP
// channel, remove other peers, forge peer-list items, take over a dropped
// player's id (a true rejoin is told to the game), join a protected game without its password, or feed broken
// frames and datagrams.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <future>
#include <thread>

#include "platform/core/digest.h"
#include "tests/net/red_fixture.h"

namespace {

using namespace red;

class Defensas : public RedTest {};

// Sends one datagram from a socket bound to the given loopback address.
bool DatagramaDesde(const char* ip, uint16_t puerto, const std::string& datos, uint16_t puertoOrigen = 0) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) return false;
    sockaddr_in origen{};
    origen.sin_family = AF_INET;
    ::inet_pton(AF_INET, ip, &origen.sin_addr);
    origen.sin_port = htons(puertoOrigen);
    sockaddr_in destino{};
    destino.sin_family = AF_INET;
    destino.sin_port = htons(puerto);
    ::inet_pton(AF_INET, "127.0.0.1", &destino.sin_addr);
    const bool bien = ::bind(fd, reinterpret_cast<sockaddr*>(&origen), sizeof origen) == 0 &&
                      ::sendto(fd, datos.data(), datos.size(), 0, reinterpret_cast<sockaddr*>(&destino),
                               sizeof destino) == static_cast<ssize_t>(datos.size());
    ::close(fd);
    return bien;
}

std::string Saludo(int id, const std::string& resto) { return Cmd(241) + Cod(id) + Cod(0) + resto; }

TEST_F(Defensas, UdpHandshakeBindsOnlyAJoinedPeerFromItsOwnAddress) {
    auto h = Servidor();
    auto a = Cliente(*h, "ANA");
    auto pendiente = Manual(h->puerto);  // accepted, never greeted: entry 3
    ASSERT_TRUE(Hasta([&] { return h->t.Equipo(3) != nullptr; }));
    const std::string sin = std::string(1, '\0');
    struct Caso {
        const char* ip;
        int id;
        std::string token;
    };
    // The joined peer's secret, as another program of its address could not know it.
    const std::string propio = "~" + a->t.TokenCanal;
    // From another address for a joined id (with its secret); for a pending
    // id; for an unknown id; for the host; from the peer's own address
    // without the secret, with another, with its own cut short.
    for (const Caso& c : {Caso{"127.0.0.2", 2, propio}, Caso{"127.0.0.1", 3, ""}, Caso{"127.0.0.1", 9, ""},
                          Caso{"127.0.0.1", 1, ""}, Caso{"127.0.0.1", 2, ""}, Caso{"127.0.0.1", 2, "~0123456789abcdef"},
                          Caso{"127.0.0.1", 2, propio.substr(0, 8)}}) {
        const uint64_t antes = h->t.DatagramasRechazados;
        ASSERT_TRUE(DatagramaDesde(c.ip, h->puerto, Cod(1) + Cmd(244) + Cod(c.id) + "1" + c.token + sin));
        ASSERT_TRUE(Hasta([&] { return h->t.DatagramasRechazados > antes; })) << c.ip << " " << c.id << c.token;
        EXPECT_FALSE(h->t.BuscarEquipo(2).UDPFunciona);
        EXPECT_FALSE(h->t.Equipo(3)->UDPFunciona);
    }
    // One line on the log for the lot: they came within a second.
    EXPECT_EQ(h->r.log.size(), 1u);
    // The real peer still gets its channel.
    Paso(2001);
    EXPECT_TRUE(Hasta([&] { return h->t.BuscarEquipo(2).UDPFunciona && a->t.EquipoPropio->UDPFunciona; }));
}

TEST_F(Defensas, APeerLeavesOnlyForItself) {
    auto h = Servidor();
    auto a = Cliente(*h, "ANA");
    auto b = Cliente(*h, "BEA");
    for (int id : {3, 1}) a->t.Enviar(0, Cmd(242) + Cod(id), false);
    Quieto();
    EXPECT_EQ(h->t.Equipos().size(), 3u);
    EXPECT_NE(b->t.Equipo(3), nullptr);
    EXPECT_FALSE(h->r.Visto("sale 3"));
    EXPECT_TRUE(h->t.Activo);
    a->t.Enviar(0, Cmd(242) + Cod(2), false);
    ASSERT_TRUE(Hasta([&] { return b->r.Visto("sale 2"); }));
    // The host let it go too (the client may join again at once, so its
    // entry is no proof).
    EXPECT_TRUE(Hasta([&] { return h->r.Visto("sale 2"); }));
}

TEST_F(Defensas, NamesCannotForgePeerListItems) {
    auto h = Servidor();
    auto b = Cliente(*h, "BEA");
    auto p_ = Manual(h->puerto);
    auto& p = *p_;
    // A "~" and a coded id in the name would add a fake peer 7 on every client.
    ASSERT_TRUE(p.Enviar(Saludo(0, "MAL" + std::string(1, '\x01') + "OTROSIGUEMUYLARGO")));
    ASSERT_TRUE(Hasta([&] { return h->t.Equipo(3) && !h->t.Equipo(3)->PendienteUnion; }));
    EXPECT_EQ(h->t.Equipo(3)->Nombre, "MALOTROSIGUEMUY");
    auto q_ = Manual(h->puerto);
    auto& q = *q_;
    ASSERT_TRUE(q.Enviar(Saludo(0, "X~" + Cod(7) + "FALSO")));
    ASSERT_TRUE(Hasta([&] { return h->t.Equipo(4) && !h->t.Equipo(4)->PendienteUnion; }));
    Quieto();
    EXPECT_EQ(b->t.Equipo(7), nullptr);
    EXPECT_EQ(b->t.Equipos().size(), 4u);
    EXPECT_EQ(b->t.BuscarEquipo(4).Nombre, "X");
    // A client cleans what a list brings too.
    EXPECT_EQ(LimpiarNombre("A~B\x1F" "C\x7F" "D"), "ABCD");
}

// ... and a rejoin that shows it is told to the game, which tells the peer
// again what it missed while its link was down.
TEST_F(Defensas, ARejoinMustShowItsSecret) {
    auto h = Servidor();
    std::vector<int> vueltos;
    h->t.OnVuelveEquipo = [&](TQNBEquipo& e) { vueltos.push_back(e.Id); };
    auto viejo_ = Manual(h->puerto);
    auto& viejo = *viejo_;
    ASSERT_TRUE(viejo.Enviar(Saludo(0, "MANU")));
    const std::string bienvenida = Con(viejo.Recibir(), 241);
    ASSERT_FALSE(bienvenida.empty());
    const std::string secreto = Parte(bienvenida.substr(3), 1);
    ASSERT_EQ(secreto.size(), 16u);
    viejo.tcp.reset();  // the link drops
    viejo.set.reset();
    ASSERT_TRUE(Hasta([&] { return !h->t.Equipo(2)->Conectado; }));
    for (const char* intento : {"MANU", "MANU~", "MANU~0123456789abcdef"}) {
        auto otro_ = Manual(h->puerto);
        auto& otro = *otro_;
        ASSERT_TRUE(otro.Enviar(Saludo(2, std::string(intento))));
        EXPECT_TRUE(Con(otro.Recibir(), 241).empty()) << intento;
        EXPECT_FALSE(h->t.Equipo(2)->Conectado);
    }
    EXPECT_TRUE(vueltos.empty());
    auto vuelve_ = Manual(h->puerto);
    auto& vuelve = *vuelve_;
    ASSERT_TRUE(vuelve.Enviar(Saludo(2, "MANU~" + secreto)));
    const std::string otra = Con(vuelve.Recibir(), 241);
    ASSERT_FALSE(otra.empty());
    EXPECT_EQ(DecodificarByte(otra[1]), 2);
    EXPECT_TRUE(h->t.Equipo(2)->Conectado);
    EXPECT_EQ(vueltos, std::vector<int>{2});
}

TEST_F(Defensas, ARejoinIsRefusedWhileTheOldLinkIsAlive) {
    auto h = Servidor();
    auto a = Cliente(*h, "ANA");
    auto p_ = Manual(h->puerto);
    auto& p = *p_;
    ASSERT_TRUE(p.Enviar(Saludo(2, "ANA~" + a->t.TokenReconexion)));
    EXPECT_TRUE(Con(p.Recibir(), 241).empty());
}

TEST_F(Defensas, AProtectedGameAdmitsOnlyAProofOfItsPassword) {
    auto h = Servidor();
    h->t.ClavePartida = "secreta";
    auto p_ = Manual(h->puerto);
    auto& p = *p_;
    ASSERT_TRUE(p.Enviar(Saludo(0, "MANU")));
    std::string reto = Con(p.Recibir(), 241);
    ASSERT_EQ(reto.size(), 3u + 16u);
    EXPECT_EQ(DecodificarByte(reto[1]), 0);
    // While its proof is missing it hears nothing of the game, not even who plays.
    auto a = Cliente(*h, "ANA", false, "secreta");
    EXPECT_EQ(a->t.EquipoPropio->Id, 3);
    EXPECT_TRUE(p.Recibir().empty());
    // A wrong proof: no welcome, a fresh challenge.
    ASSERT_TRUE(p.Enviar(Saludo(0, "MANU~~" + PruebaClave(reto.substr(3), "otra"))));
    const std::string reto2 = Con(p.Recibir(), 241);
    ASSERT_EQ(DecodificarByte(reto2[1]), 0);
    EXPECT_NE(reto2, reto);
    EXPECT_TRUE(h->t.Equipo(2)->PendienteUnion);
    ASSERT_TRUE(p.Enviar(Saludo(0, "MANU~~" + PruebaClave(reto2.substr(3), "secreta"))));
    const std::string bienvenida = Con(p.Recibir(), 241);
    ASSERT_FALSE(bienvenida.empty());
    EXPECT_EQ(DecodificarByte(bienvenida[1]), 2);

    // Real clients: a wrong or missing password (or digest) does not join,
    // and each learns it was refused; the right digest alone joins.
    Nodo b("BEA"), c("CARO"), d("DANI"), e("ELE");
    b.t.ClavePartida = "mala";
    d.t.DigestoClavePartida = plat::Md5Hex("mala");
    e.t.DigestoClavePartida = plat::Md5Hex("secreta");
    // One after another: a few peers without a car of one address at a time.
    for (Nodo* n : {&b, &c, &d}) {
        ASSERT_TRUE(n->t.Conectar("127.0.0.1", h->puerto, plat::net::FreePort(), n->nombre, false));
        nodos.push_back(n);
        Quieto();
        EXPECT_EQ(n->t.EquipoPropio->Id, 0) << n->nombre;
        EXPECT_TRUE(n->t.ClaveRechazada) << n->nombre;
        n->t.Salir();
        Quitar(*n);
        Quieto();
    }
    int unidos = 0;
    for (auto& eq : h->t.Equipos()) unidos += eq.get()->PendienteUnion ? 0 : 1;
    EXPECT_EQ(unidos, 3);
    EXPECT_FALSE(h->r.Visto("entra 4"));
    ASSERT_TRUE(e.t.Conectar("127.0.0.1", h->puerto, plat::net::FreePort(), e.nombre, false));
    nodos.push_back(&e);
    ASSERT_TRUE(Hasta([&] { return e.t.EquipoPropio->Id != 0; }));
    EXPECT_FALSE(e.t.ClaveRechazada);
    Quitar(e);
}

TEST_F(Defensas, BrokenFramesAndDatagramsAreIgnored) {
    auto h = Servidor();
    auto a = Cliente(*h, "ANA");
    auto p_ = Manual(h->puerto);
    auto& p = *p_;
    ASSERT_TRUE(p.Enviar(Saludo(0, "MANU")));
    ASSERT_TRUE(Hasta([&] { return h->t.Equipo(3) && h->t.Equipo(3)->Conectado; }));
    // Short commands of every code, then random bytes.
    for (int codigo = 241; codigo <= 249; ++codigo) ASSERT_TRUE(p.Enviar(Cmd(codigo)));
    ASSERT_TRUE(p.Enviar(Cmd(246) + Cod(3) + "12"));
    std::string basura;
    uint32_t semilla = 12345;
    for (int i = 0; i < 3000; ++i) {
        semilla = semilla * 134775813u + 1u;
        basura += static_cast<char>(semilla >> 24);
    }
    const std::string sin(1, '\0');
    for (const std::string& d : {std::string(), std::string("x"), sin, Cod(5) + Cmd(244), Cod(5) + basura.substr(0, 500)})
        DatagramaDesde("127.0.0.1", h->puerto, d);
    Quieto();
    EXPECT_TRUE(h->t.Activo);
    EXPECT_TRUE(h->t.Equipo(3)->Conectado);
    // A zero length drops that link only.
    ASSERT_TRUE(p.tcp->SendAll(std::string("\xFA\xFA", 2) + basura));
    ASSERT_TRUE(Hasta([&] { return !h->t.Equipo(3)->Conectado; }));
    EXPECT_TRUE(h->t.BuscarEquipo(2).Conectado);
    ASSERT_TRUE(h->t.Enviar(2, "\x05sigue", false));
    EXPECT_TRUE(Hasta([&] { return !a->r.mensajes.empty(); }));
}

TEST_F(Defensas, AStalledPeerNeverHoldsTheStep) {
    auto h = Servidor();
    auto p_ = Manual(h->puerto);
    auto& p = *p_;
    ASSERT_TRUE(p.Enviar(Saludo(0, "MANU")));
    ASSERT_TRUE(Hasta([&] { return h->t.Equipo(2) && h->t.Equipo(2)->Conectado; }));
    // A length announcing 1000 bytes, then only ten of them.
    ASSERT_TRUE(p.tcp->SendAll(std::string("\xFA\x04", 2) + "0123456789"));
    // The steps go on while the rest never comes: a step that waited for it
    // would not come back, and the test's watch ends the program then.
    std::promise<void> pasado;
    std::thread vigia([f = pasado.get_future()]() mutable {
        if (f.wait_for(kEsperaMaxima) == std::future_status::ready) return;
        ADD_FAILURE() << "a step waited for the rest of a stalled frame";
        std::_Exit(1);
    });
    Quieto();
    pasado.set_value();
    vigia.join();
    EXPECT_TRUE(h->t.Equipo(2)->Conectado);
    ASSERT_TRUE(p.tcp->SendAll(std::string(990, 'z')));
    ASSERT_TRUE(Hasta([&] { return !h->r.mensajes.empty(); }));
    EXPECT_EQ(h->r.mensajes[0].second.size(), 1000u);
    EXPECT_TRUE(h->t.Equipo(2)->Conectado);
}

TEST_F(Defensas, ALeftPeersAddressNoLongerSpeaksForItsId) {
    auto h = Servidor();
    auto a = Cliente(*h, "ANA");
    Paso(2001);
    ASSERT_TRUE(Hasta([&] { return h->t.BuscarEquipo(2).UDPFunciona; }));
    const uint16_t viejo = a->t.PuertoUDPLocal();
    a->t.Salir();
    Quitar(*a);
    ASSERT_TRUE(Hasta([&] { return h->t.Equipo(2) == nullptr; }));
    auto p = Manual(h->puerto);
    ASSERT_TRUE(p->Enviar(Saludo(0, "NUEVO")));
    ASSERT_TRUE(Hasta([&] { return h->t.Equipo(2) && !h->t.Equipo(2)->PendienteUnion; }));
    h->r.mensajes.clear();
    ASSERT_TRUE(DatagramaDesde("127.0.0.1", h->puerto, Cod(9) + "\x05" "viejo" + std::string(1, '\0'), viejo));
    Quieto();
    EXPECT_TRUE(h->r.mensajes.empty());
}

}  // namespace
