// Joining, ids, the peer list, sending and the turn slots, between real
// transports on loopback.
#include <algorithm>

#include "tests/net/red_fixture.h"

namespace {

using namespace red;

// Runs real hosts and clients inside one process and compares what each one recorded with exact
// expected lists. Every test starts its host first, since a client needs the host's port, and each
// client finishes joining before the next starts, so ids follow the order of creation. Nodes take
// in traffic only while a wait steps them. The turn tests call the turn function themselves, so
// every flush happens at a known frame. The last test checks the datagram sequence rule alone,
// without a network.
class Sesion : public RedTest {};

TEST_F(Sesion, ClientsJoinWithTheLowestFreeIdsAndLearnEachOther) {
    auto h = Servidor("HOST");
    auto a = Cliente(*h, "ANA");
    auto b = Cliente(*h, "BEA");
    Quieto();
    EXPECT_EQ(h->t.EquipoPropio->Id, 1);
    EXPECT_EQ(a->t.EquipoPropio->Id, 2);
    EXPECT_EQ(b->t.EquipoPropio->Id, 3);
    EXPECT_EQ(a->t.EquipoServidor->Nombre, "HOST");
    EXPECT_EQ(h->t.BuscarEquipo(3).Nombre, "BEA");
    EXPECT_EQ(h->t.BuscarEquipo(2).IP, "127.0.0.1");
    EXPECT_EQ(h->r.eventos, (std::vector<std::string>{"entra 1", "entra 2", "entra 3"}));
    // A client: the host, itself, then each peer the list names first.
    EXPECT_EQ(a->r.eventos, (std::vector<std::string>{"entra 1", "entra 2", "entra 3"}));
    EXPECT_EQ(b->r.eventos, (std::vector<std::string>{"entra 1", "entra 3", "entra 2"}));
    EXPECT_EQ(b->t.BuscarEquipo(2).Nombre, "ANA");
    EXPECT_FALSE(a->t.TokenReconexion.empty());
    EXPECT_NE(a->t.TokenReconexion, b->t.TokenReconexion);
}

TEST_F(Sesion, OpeningAgainWhileOpenChangesNothing) {
    auto h = Servidor("HOST");
    auto a = Cliente(*h, "ANA");
    // True also covers the case of being open already, so the unchanged name and id are what prove
    // the second call did nothing.
    EXPECT_TRUE(h->t.CrearServidor(plat::net::FreePort(), "OTRO"));
    EXPECT_EQ(h->t.Nombre, "HOST");
    EXPECT_TRUE(a->t.Conectar("127.0.0.1", 1, 2, "OTRO", true));
    EXPECT_EQ(a->t.Nombre, "ANA");
    EXPECT_EQ(a->t.EquipoPropio->Id, 2);
}

TEST_F(Sesion, MessagesReachPeersAndNamesTheirSender) {
    auto h = Servidor();
    EXPECT_TRUE(h->t.Enviar(0, "\x05solo", false));  // nobody to send to
    auto a = Cliente(*h, "ANA");
    auto b = Cliente(*h, "BEA");
    ASSERT_TRUE(h->t.Enviar(0, "\x05todos", false));
    ASSERT_TRUE(h->t.Enviar(3, "\x05para3", false));
    // The literal is split because "d" and "e" are hex digits and would otherwise join the \x06
    // escape. Id 0 from a client reaches the host, and BEA's list has no entry from ANA.
    ASSERT_TRUE(a->t.Enviar(0, "\x06" "de2", false));
    Hasta([&] { return b->r.mensajes.size() >= 2 && !h->r.mensajes.empty(); });
    EXPECT_EQ(a->r.mensajes, (std::vector<std::pair<int, std::string>>{{1, "\x05todos"}}));
    EXPECT_EQ(b->r.mensajes, (std::vector<std::pair<int, std::string>>{{1, "\x05todos"}, {1, "\x05para3"}}));
    EXPECT_EQ(h->r.mensajes, (std::vector<std::pair<int, std::string>>{{2, "\x06" "de2"}}));
}

TEST_F(Sesion, OversizeMessagesAreRefusedAndLogged) {
    auto h = Servidor();
    auto a = Cliente(*h, "ANA");
    // The limit is exact: 62498 bytes pass and one more is refused.
    EXPECT_FALSE(h->t.Enviar(2, std::string(62499, 'x'), false));
    EXPECT_FALSE(h->r.log.empty());
    EXPECT_TRUE(h->t.Enviar(2, std::string(62498, 'y'), false));
    Hasta([&] { return !a->r.mensajes.empty(); });
    ASSERT_EQ(a->r.mensajes.size(), 1u);
    EXPECT_EQ(a->r.mensajes[0].second.size(), 62498u);
    EXPECT_FALSE(h->t.EnviarTCP(nullptr, "x"));
}

TEST_F(Sesion, HostTurnSlotsServeEachPeerInItsTurn) {
    auto h = Servidor();
    std::vector<std::unique_ptr<Nodo>> c;
    for (const char* n : {"P2", "P3", "P4", "P5"}) c.push_back(Cliente(*h, n));
    h->t.ActivarUDP(false);
    Quieto();
    // Reliable to all slots, droppable to slot 0 only.
    h->t.AcumularSubTrama(true, "\x07R", false);
    h->t.AcumularSubTrama(false, "\x08" "D", true);
    // One flush per slot. Reliable data for id n leaves in slot (n - 1) % 4, so id 5 shares slot 0
    // with id 3's droppable turn, two slots away from that peer's reliable one.
    for (int turno = 0; turno < 4; ++turno) h->t.EnviarTramaTurno(20);
    auto total = [&] {
        size_t n = 0;
        for (auto& c1 : c) n += c1->r.mensajes.size();
        return n;
    };
    // Four reliable copies plus one droppable; the wait that follows lets any surplus message
    // arrive and spoil the lists.
    ASSERT_TRUE(Hasta([&] { return total() >= 5; }));
    Quieto();
    // Slot k was flushed after (k + 1) frames of 20 ms: its elapsed value names it.
    std::vector<std::vector<std::string>> porTurno(4);
    // An elapsed value of 60 gives 60 / 20 - 1 = 2, the third slot.
    for (auto& n : c)
        for (size_t i = 0; i < n->r.mensajes.size(); ++i)
            porTurno[static_cast<size_t>(n->r.lapsos[i] / 20 - 1)].push_back(std::to_string(n->t.EquipoPropio->Id) +
                                                                             n->r.mensajes[i].second);
    for (auto& t : porTurno) std::sort(t.begin(), t.end());
    EXPECT_EQ(porTurno[0], (std::vector<std::string>{"3\x08" "D", "5\x07R"}));
    EXPECT_EQ(porTurno[1], (std::vector<std::string>{"2\x07R"}));
    EXPECT_EQ(porTurno[2], (std::vector<std::string>{"3\x07R"}));
    EXPECT_EQ(porTurno[3], (std::vector<std::string>{"4\x07R"}));
    // Each slot's clock ran 20 ms per frame since its last flush.
    EXPECT_EQ(h->t.LapsoEnviado, 80);
}

TEST_F(Sesion, ClientSendsOnlyInTheHostsSlots) {
    auto h = Servidor();
    auto a = Cliente(*h, "ANA");
    a->t.UDPActivo = false;
    std::vector<std::string> recibido;
    for (int frame = 0; frame < 4; ++frame) {
        // A false first argument queues for the current slot only, so frame 1's messages sit in
        // slot 1, which serves the host neither kind.
        a->t.AcumularSubTrama(false, "\x07" + Cod(frame), false);
        a->t.AcumularSubTrama(false, "\x08" + Cod(frame), true);
        a->t.EnviarTramaTurno(30);
    }
    ASSERT_TRUE(Hasta([&] { return h->r.mensajes.size() >= 2; }));
    Quieto();
    for (auto& m : h->r.mensajes) recibido.push_back(m.second);
    // Host id 1: reliable in slot 0, droppable in slot 2; the rest is dropped.
    EXPECT_EQ(recibido, (std::vector<std::string>{"\x07" + Cod(0), "\x08" + Cod(2)}));
    // Slots that had nobody to serve are emptied too, so unsent data doesn't pile up for the next
    // round.
    for (int s = 0; s < 4; ++s) {
        EXPECT_TRUE(a->t.TramasFiables[static_cast<size_t>(s)].empty());
        EXPECT_TRUE(a->t.TramasDescartables[static_cast<size_t>(s)].empty());
    }
}

TEST_F(Sesion, PerPeerSenderThreadsCarryTheSameTraffic) {
    // With the single queue off, each peer gets its own sender thread.
    auto h = Servidor("HOST", false);
    auto a = Cliente(*h, "ANA");
    auto b = Cliente(*h, "BEA");
    EXPECT_TRUE(h->t.BuscarEquipo(2).HiloPropio());
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(h->t.Enviar(0, "\x05" + Cod(i + 1), false));
    Hasta([&] { return a->r.mensajes.size() == 50 && b->r.mensajes.size() == 50; });
    // Must stop the test on a short list, because the loop below indexes all 50 entries to check
    // their order.
    ASSERT_EQ(b->r.mensajes.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(b->r.mensajes[static_cast<size_t>(i)].second, "\x05" + Cod(i + 1));
}

TEST_F(Sesion, SalirTellsEveryoneAndClosesQuietly) {
    auto h = Servidor();
    auto a = Cliente(*h, "ANA");
    auto b = Cliente(*h, "BEA");
    b->t.Salir();
    // Later waits no longer step BEA, but its sender threads still deliver the goodbye.
    Quitar(*b);
    EXPECT_FALSE(b->t.Activo);
    EXPECT_EQ(b->r.eventos.back(), "salida");
    Hasta([&] { return a->r.Visto("sale 3"); });
    EXPECT_TRUE(h->r.Visto("sale 3"));
    EXPECT_EQ(h->t.Equipo(3), nullptr);
    EXPECT_EQ(a->t.Equipo(3), nullptr);
    // The host counts itself, so ANA makes two.
    EXPECT_EQ(h->t.Equipos().size(), 2u);
}

TEST(SecuenciaDatagramas, NewerOrFarBehindIsTaken) {
    struct Caso {
        int anterior, nueva;
        bool tomada;
    };
    // Numbers wrap, so 5 after 249 is newer although smaller, while 95 after 100 is merely late
    // and a repeated 100 is a duplicate.
    const Caso casos[] = {{249, 5, true}, {100, 95, false}, {100, 100, false}, {0, 1, true}, {249, 0, true}, {5, 249, true}};
    for (const Caso& c : casos) EXPECT_EQ(SecuenciaAceptada(c.anterior, c.nueva), c.tomada) << c.anterior << "/" << c.nueva;
}

}  // namespace
