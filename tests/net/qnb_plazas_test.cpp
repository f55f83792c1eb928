// Slots of a hosted game under a crowd of connections that never play: the
// host takes every waiting connection in one step and keeps peers without a
// car no more than the free places, whatever address they come from. A
// newcomer that finds no room takes the place of the youngest such peer of
// the most crowded address, unless that one is a newcomer in its first
// seconds; a peer with a car keeps its slot. And what a turn holds for one
// peer leaves in one write.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tests/net/red_fixture.h"

namespace {

using namespace red;

class Plazas : public RedTest {};

// A raw TCP connection from a loopback address, connected without waiting.
struct Crudo {
    int fd = -1;
    Crudo(const char* origen, uint16_t puerto) {
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        ::inet_pton(AF_INET, origen, &a.sin_addr);
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        sockaddr_in d{};
        d.sin_family = AF_INET;
        d.sin_port = htons(puerto);
        ::inet_pton(AF_INET, "127.0.0.1", &d.sin_addr);
        ::connect(fd, reinterpret_cast<sockaddr*>(&d), sizeof d);
    }
    ~Crudo() { ::close(fd); }
    Crudo(const Crudo&) = delete;
    Crudo& operator=(const Crudo&) = delete;
    // Connected (the system completed the handshake), waiting at most `ms`.
    bool Conectado(int ms) const {
        pollfd p{fd, POLLOUT, 0};
        if (::poll(&p, 1, ms) <= 0) return false;
        int error = 0;
        socklen_t n = sizeof error;
        return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &n) == 0 && error == 0;
    }
    bool Escribir(const std::string& carga) {
        std::string trama;
        return CodificarTramaTCP(carga, trama) && ::send(fd, trama.data(), trama.size(), MSG_NOSIGNAL) ==
                                                     static_cast<ssize_t>(trama.size());
    }
    // The host closed it (end of stream or reset) without a byte for us.
    bool Cerrado() const {
        char b[512];
        for (;;) {
            const ssize_t n = ::recv(fd, b, sizeof b, MSG_DONTWAIT);
            if (n == 0) return true;
            if (n < 0) return errno != EAGAIN && errno != EWOULDBLOCK;
        }
    }
};

std::string Hola(const std::string& nombre) { return Cmd(241) + Cod(0) + Cod(0) + nombre; }

// Peers other than the host's own that have told of no car.
int SinCoche(TQNBOnline& t) {
    int n = 0;
    for (auto& e : t.Equipos()) n += e.get() != t.EquipoPropio && !e->ConCoche;
    return n;
}

TEST_F(Plazas, ACrowdThatSaysHelloAndNothingElseHoldsNoMoreThanTheFreePlacesAndARealPeerStillGetsIn) {
    Nodo anfitrion("HOST", true, true, 32);
    Nodo* h = &anfitrion;
    h->puerto = plat::net::FreePort();
    ASSERT_TRUE(h->t.CrearServidor(h->puerto, "HOST"));
    nodos.push_back(h);
    const int kPocos = h->t.MaxSinCoche();
    // 500 connections at once: the system queues them all for the host.
    std::vector<std::unique_ptr<Crudo>> multitud;
    for (int i = 0; i < 500; ++i) multitud.push_back(std::make_unique<Crudo>("127.0.0.1", h->puerto));
    int conectados = 0;
    for (auto& c : multitud) conectados += c->Conectado(2000);
    EXPECT_EQ(conectados, 500);
    for (auto& c : multitud) c->Escribir(Hola("MULTITUD"));
    // One network step answers every waiting connection: each beyond the
    // few takes the place of the youngest, so a few stay.
    h->t.AtenderRed(0);
    EXPECT_EQ(h->t.ConexionesAceptadas + h->t.ConexionesRechazadas, 500u);
    Quieto();
    EXPECT_EQ(SinCoche(h->t), kPocos);
    int cerrados = 0;
    for (auto& c : multitud) cerrados += c->Cerrado();
    EXPECT_EQ(cerrados, 500 - kPocos);

    // A peer from another address takes the place of one of the crowd (the
    // address that connects most makes way).
    auto otro = std::make_unique<Crudo>("127.0.0.2", h->puerto);
    ASSERT_TRUE(otro->Conectado(2000));
    ASSERT_TRUE(otro->Escribir(Hola("OTRO")));
    ASSERT_TRUE(Hasta([&] { return h->t.ConexionesAceptadas + h->t.ConexionesRechazadas == 501u; }));
    Quieto();
    EXPECT_FALSE(otro->Cerrado());
    EXPECT_EQ(SinCoche(h->t), kPocos);

    // A real peer from the crowd's address takes the place of another, and
    // keeps it with its car.
    auto real = Cliente(*h, "REAL");
    ASSERT_TRUE(real->t.Activo);
    ASSERT_GT(real->t.EquipoPropio->Id, 0);
    EXPECT_EQ(SinCoche(h->t), kPocos);
    h->t.MarcarConCoche(real->t.EquipoPropio->Id);
    // More newcomers from the crowd's address: each takes a crowd slot,
    // never the playing peer's, nor the one of the less crowded address.
    std::vector<std::unique_ptr<Crudo>> nuevos;
    for (int i = 0; i < kPocos + 2; ++i) {
        nuevos.push_back(std::make_unique<Crudo>("127.0.0.1", h->puerto));
        ASSERT_TRUE(nuevos.back()->Conectado(2000));
        nuevos.back()->Escribir(Hola("NUEVO"));
        Quieto();
    }
    EXPECT_NE(h->t.Equipo(real->t.EquipoPropio->Id), nullptr);
    EXPECT_TRUE(real->t.Activo);
    EXPECT_FALSE(otro->Cerrado());
    // The real peer's car holds one of the places.
    EXPECT_EQ(SinCoche(h->t), kPocos - 1);
}

// A full game (its socket set holds four peers here): a newcomer takes the
// slot of a peer that greeted and then said nothing, never a player's.
TEST_F(Plazas, AFullGameMakesRoomOnlyFromAPeerThatNeverPlayed) {
    Nodo h("HOST", true, true, 4);
    h.puerto = plat::net::FreePort();
    ASSERT_TRUE(h.t.CrearServidor(h.puerto, "HOST"));
    nodos.push_back(&h);
    std::vector<std::unique_ptr<Nodo>> jugadores;
    for (const char* n : {"A", "B", "C"}) {
        jugadores.push_back(Cliente(h, n));
        h.t.MarcarConCoche(jugadores.back()->t.EquipoPropio->Id);
    }
    auto ocioso = std::make_unique<Crudo>("127.0.0.3", h.puerto);
    ASSERT_TRUE(ocioso->Conectado(2000));
    ASSERT_TRUE(ocioso->Escribir(Hola("OCIOSO")));
    ASSERT_TRUE(Hasta([&] { return h.t.Equipos().size() == 5; }));
    // Full: a newcomer takes the place of the peer that only greeted (a
    // second ago: a client of the game would have answered its welcome).
    Paso(1001);
    auto pronto = std::make_unique<Crudo>("127.0.0.4", h.puerto);
    ASSERT_TRUE(pronto->Conectado(2000));
    ASSERT_TRUE(Hasta([&] { return ocioso->Cerrado(); }));
    EXPECT_FALSE(pronto->Cerrado());
    // A real client takes the newcomer's (it never greeted in a second),
    // and with its short time to become a player, nobody takes its own: the
    // next is refused.
    Paso(1001);
    jugadores.push_back(Cliente(h, "D"));
    EXPECT_TRUE(jugadores.back()->t.Activo);
    EXPECT_GT(jugadores.back()->t.EquipoPropio->Id, 0);
    EXPECT_TRUE(pronto->Cerrado());
    auto tarde = std::make_unique<Crudo>("127.0.0.4", h.puerto);
    ASSERT_TRUE(tarde->Conectado(2000));
    ASSERT_TRUE(Hasta([&] { return h.t.ConexionesRechazadas == 1; }));
    EXPECT_TRUE(tarde->Cerrado());
    EXPECT_EQ(h.t.Equipos().size(), 5u);
    for (auto& j : jugadores) {
        EXPECT_NE(h.t.Equipo(j->t.EquipoPropio->Id), nullptr);
        EXPECT_TRUE(j->t.Activo);
    }
    EXPECT_TRUE(h.r.Visto("pierde 5")) << "the idle peer was announced gone";
    // Its short time over and still without a car, it makes way in its turn.
    for (int i = 0; i < 6; ++i) Paso(1000);
    auto luego = std::make_unique<Crudo>("127.0.0.4", h.puerto);
    ASSERT_TRUE(luego->Conectado(2000));
    ASSERT_TRUE(Hasta([&] { return !jugadores.back()->t.EquipoPropio->Conectado || !jugadores.back()->t.Activo; }));
    for (size_t i = 0; i + 1 < jugadores.size(); ++i) EXPECT_NE(h.t.Equipo(jugadores[i]->t.EquipoPropio->Id), nullptr);
}

// What is said outside a turn leaves at once (a host that is busy after
// saying it, starting a session or loading a circuit, must not fall silent
// to its peers), and the turn's batch follows in order.
TEST_F(Plazas, WhatIsSaidOutsideATurnLeavesAtOnceAndBeforeTheTurnsBatch) {
    auto h = Servidor();
    auto a = Cliente(*h, "ANA");
    ASSERT_EQ(a->t.EquipoPropio->Id, 2);
    Quieto();
    // Up to turn 1, the turn of peer 2's reliable batch.
    while (h->t.Turno != 1) h->t.EnviarTramaTurno(15);
    a->r.mensajes.clear();
    const uint64_t antes = h->t.EscriturasTCP;
    h->t.Enviar(2, Cmd(120) + "uno", false);
    h->t.Enviar(0, Cmd(120) + "dos", false);
    EXPECT_EQ(h->t.EscriturasTCP - antes, 2u);
    ASSERT_TRUE(Hasta([&] { return a->r.mensajes.size() >= 2; })) << "heard before any turn";
    h->t.AcumularSubTrama(true, Cod(3) + Cod(2) + "tres$$", false);
    for (int k = 0; k < 4; ++k) h->t.EnviarTramaTurno(15);
    EXPECT_EQ(h->t.EscriturasTCP - antes, 3u);
    ASSERT_TRUE(Hasta([&] { return a->r.mensajes.size() >= 3; }));
    EXPECT_EQ(a->r.mensajes[0].second, Cmd(120) + "uno");
    EXPECT_EQ(a->r.mensajes[1].second, Cmd(120) + "dos");
    EXPECT_EQ(a->r.mensajes[2].second, Cod(3) + Cod(2) + "tres$$");
    EXPECT_EQ(a->r.mensajes.size(), 3u);
}

}  // namespace
