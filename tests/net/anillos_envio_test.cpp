// The outgoing rings and what a sender thread does with each record.
#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "tests/net/red_fixture.h"

namespace {

using namespace red;

// A loopback link whose far end the test reads.
struct ParEnlazado {
    ParEnlazado() {
        const uint16_t puerto = plat::net::FreePort();
        escucha = plat::net::TcpSocket::Listen(puerto);
        EXPECT_TRUE(lejos.Conectar(puerto));
        // The connection is made: once its last packet has landed it waits
        // in the listening socket's queue.
        EXPECT_TRUE(Aterrizado());
        cerca = escucha->Accept();
        EXPECT_TRUE(cerca);
        enlace = std::make_shared<Enlace>(std::move(cerca));
    }
    std::unique_ptr<plat::net::TcpSocket> escucha, cerca;
    EnlacePtr enlace;
    PeerManual lejos;  // reads on the link's other end
};

// Far end of the link (the manual peer reads both ways the same).
std::vector<std::string> Leer(PeerManual& p) { return p.Recibir(); }

TEST(AnillosEnvio, FullRingRefusesTheNextMessageAndKeepsTheWaitingOnes) {
    AnillosEnvio anillos(2);
    for (int i = 0; i < 127; ++i) ASSERT_TRUE(anillos.Escribir(1, {nullptr, std::to_string(i), false, 0}));
    EXPECT_EQ(anillos.Esperando(1), 127);
    EXPECT_FALSE(anillos.Escribir(1, {nullptr, "sobra", false, 0}));
    TMensajeOnline m;
    ASSERT_TRUE(anillos.Leer(1, m));
    EXPECT_EQ(m.Texto, "0");
    EXPECT_TRUE(anillos.Escribir(1, {nullptr, "cabe", false, 0}));
    for (int i = 1; i < 127; ++i) ASSERT_TRUE(anillos.Leer(1, m));
    ASSERT_TRUE(anillos.Leer(1, m));
    EXPECT_EQ(m.Texto, "cabe");
    EXPECT_FALSE(anillos.Leer(1, m));
    // Rings that do not exist take nothing.
    for (int id : {-1, 2, 250}) EXPECT_FALSE(anillos.Escribir(id, {nullptr, "x", false, 0})) << id;
}

TEST(AnillosEnvio, LateDroppableRecordsAreDroppedReliableOnesNever) {
    ParEnlazado par;
    struct Caso {
        bool descartable;
        uint32_t espera;
        bool enviado;
    };
    const Caso casos[] = {{true, 0, true}, {true, 300, true}, {true, 301, false}, {false, 301, true}, {false, 60000, true}};
    for (const Caso& c : casos) {
        const uint32_t cola = 1000;
        EXPECT_EQ(DespacharMensaje({par.enlace, "\x05m", c.descartable, cola}, cola + c.espera), c.enviado)
            << c.descartable << " " << c.espera;
        EXPECT_EQ(Leer(par.lejos).size(), c.enviado ? 1u : 0u);
    }
    // Too long, or on a link that was closed: nothing goes out.
    EXPECT_FALSE(DespacharMensaje({par.enlace, std::string(62499, 'x'), false, 0}, 0));
    EXPECT_FALSE(DespacharMensaje({nullptr, "x", false, 0}, 0));
    par.enlace->Anular();
    EXPECT_FALSE(DespacharMensaje({par.enlace, "x", false, 0}, 0));
    EXPECT_TRUE(Leer(par.lejos).empty());
}

TEST(AnillosEnvio, SenderThreadDrainsItsRingInOrder) {
    ParEnlazado par;
    AnillosEnvio anillos(1);
    {
        HiloEnvio hilo(anillos, 0);
        for (int i = 1; i <= 20; ++i) ASSERT_TRUE(anillos.Escribir(0, {par.enlace, "\x05" + Cod(i), false, plat::GetTicks()}));
        // Everything queued has been handed to the network, then read.
        ASSERT_TRUE(anillos.EsperarOcioso(std::chrono::steady_clock::now() + kEsperaMaxima));
        const std::vector<std::string> r = Leer(par.lejos);
        ASSERT_EQ(r.size(), 20u);
        for (int i = 1; i <= 20; ++i) EXPECT_EQ(r[static_cast<size_t>(i - 1)], "\x05" + Cod(i));
    }
    // A stopped thread leaves later records alone.
    ASSERT_TRUE(anillos.Escribir(0, {par.enlace, "x", false, 0}));
    EXPECT_EQ(anillos.Esperando(0), 1);
}

TEST_F(RedTest, ARemovedPeersQueuedMessagesNeverLeave) {
    auto h = Servidor();
    PeerManual p;
    ASSERT_TRUE(p.Conectar(h->puerto));
    Vigilar(p);
    ASSERT_TRUE(p.Enviar(Cmd(241) + Cod(0) + Cod(0) + "MANU"));
    Hasta([&] { return h->t.Equipo(2) && !h->t.Equipo(2)->PendienteUnion; });
    p.Recibir();
    TQNBEquipo* e = h->t.Equipo(2);
    EnlacePtr enlace = e->Socket;
    h->t.QuitarEquipo(*e);
    // Records still naming the link find it void; the peer's socket closed.
    EXPECT_TRUE(enlace->Anulado());
    EXPECT_FALSE(DespacharMensaje({enlace, "\x05tarde", false, plat::GetTicks()}, plat::GetTicks()));
    EXPECT_TRUE(h->t.Enviar(2, "\x05nadie", false));
    EXPECT_TRUE(p.Recibir().empty());
    EXPECT_TRUE(p.cerrado);
}

// A descriptor of a thread of its own, not of its process (newer systems
// than these headers know it).
constexpr unsigned kPidfdHilo = O_EXCL;

// The threads of this process still running, each as a descriptor that
// reads ready once it has ended (the system may list an ended thread a
// moment longer).
std::vector<int> HilosVivos() {
    std::vector<int> r;
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/task")) {
        const int fd = static_cast<int>(::syscall(SYS_pidfd_open, std::atoi(e.path().filename().c_str()), kPidfdHilo));
        if (fd < 0) continue;  // gone
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 0) == 1) {
            ::close(fd);
            continue;
        }
        r.push_back(fd);
    }
    return r;
}
size_t Hilos() {
    const std::vector<int> vivos = HilosVivos();
    for (const int fd : vivos) ::close(fd);
    return vivos.size();
}

// The sender threads live while a session is open: a transport made and
// left, hosting or joined, keeps none (the menus after a game).
TEST_F(RedTest, SenderThreadsLiveOnlyWhileTheSessionIsOpen) {
    // Until threads joined have ended, down to `n` (each end wakes it).
    auto hilosHasta = [](size_t n) {
        const auto limite = std::chrono::steady_clock::now() + kEsperaMaxima;
        std::vector<pollfd> vivos;
        for (const int fd : HilosVivos()) vivos.push_back({fd, POLLIN, 0});
        while (vivos.size() > n) {
            const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(limite - std::chrono::steady_clock::now());
            if (resta.count() <= 0 || ::poll(vivos.data(), vivos.size(), static_cast<int>(resta.count()) + 1) <= 0) break;
            std::erase_if(vivos, [](const pollfd& p) { return p.revents != 0 && ::close(p.fd) == 0; });
        }
        for (const pollfd& p : vivos) ::close(p.fd);
        return vivos.size();
    };
    const size_t antes = Hilos();
    for (const bool colaUnica : {true, false}) {
        {
            Nodo ocioso("OCIOSO", true, colaUnica);
            EXPECT_EQ(Hilos(), antes) << "a transport with no session sends nothing";
        }
        auto h = Servidor("HOST", colaUnica);
        EXPECT_GT(Hilos(), antes);
        auto c = Cliente(*h, "CLI");
        ASSERT_NE(c->t.EquipoPropio->Id, 0);
        c->t.Salir();
        ASSERT_TRUE(Hasta([&] { return h->t.Equipos().size() == 1; }));
        h->t.Salir();
        std::erase(nodos, h.get());
        std::erase(nodos, c.get());
        EXPECT_EQ(hilosHasta(antes), antes) << "colaUnica " << colaUnica;
        // A new session has its thread again, and it carries messages.
        ASSERT_TRUE(h->t.CrearServidor(h->puerto, "HOST"));
        nodos.push_back(h.get());
        auto otro = Cliente(*h, "OTRO");
        EXPECT_NE(otro->t.EquipoPropio->Id, 0);
        EXPECT_TRUE(h->t.Enviar(otro->t.EquipoPropio->Id, "\x05hola", false));
        ASSERT_TRUE(Hasta([&] {
            return std::any_of(otro->r.mensajes.begin(), otro->r.mensajes.end(),
                               [](const auto& m) { return m.second == "\x05hola"; });
        }));
        otro->t.Cerrar();
        h->t.Cerrar();
        nodos.clear();
        EXPECT_EQ(hilosHasta(antes), antes);
    }
}

}  // namespace
