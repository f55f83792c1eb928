// Three instances: the host goes, with or without a backup, or falls
// silent; the backup takes over and the other client follows it.
#include <algorithm>
#include <vector>

#include "tests/net/red_fixture.h"

namespace {

using namespace red;

class Migracion : public RedTest {
protected:
    void SetUp() override {
        h = Servidor("HOST");
        a = Cliente(*h, "ANA", true);
        b = Cliente(*h, "BEA", false);
        Quieto();
    }
    // The session carries a message each way between the new host and the client.
    void Circula(Nodo& host, Nodo& cliente) {
        host.r.mensajes.clear();
        cliente.r.mensajes.clear();
        ASSERT_TRUE(host.t.Enviar(0, "\x05" "ida", false));
        ASSERT_TRUE(cliente.t.Enviar(0, "\x05" "vuelta", false));
        ASSERT_TRUE(Hasta([&] { return !host.r.mensajes.empty() && !cliente.r.mensajes.empty(); }));
        EXPECT_EQ(host.r.mensajes[0], (std::pair<int, std::string>{cliente.t.EquipoPropio->Id, "\x05vuelta"}));
        EXPECT_EQ(cliente.r.mensajes[0], (std::pair<int, std::string>{host.t.EquipoPropio->Id, "\x05ida"}));
    }
    // The host leaves: ANA takes over, BEA follows her there and their
    // datagram channel works both ways.
    void MigrarConDatagramas() {
        h->t.Salir();
        Quitar(*h);
        ASSERT_TRUE(Hasta([&] { return a->t.EsServidor && b->t.CambioServidor; }));
        Paso(5000);
        ASSERT_TRUE(Hasta([&] { return b->t.EquipoPropio->Conectado; }));
        Paso(2001);
        ASSERT_TRUE(Hasta([&] { return b->t.EquipoPropio->UDPFunciona && a->t.BuscarEquipo(3).UDPFunciona; }));
    }
    void EventosEnEsteHilo() {
        for (Nodo* n : {h.get(), a.get(), b.get()})
            for (auto id : n->r.hilos) EXPECT_EQ(id, std::this_thread::get_id());
    }
    std::unique_ptr<Nodo> h, a, b;
};

TEST_F(Migracion, EveryoneKnowsTheBackup) {
    for (Nodo* n : {h.get(), a.get(), b.get()}) {
        EXPECT_EQ(n->t.IdReserva, 2);
        if (n != h.get()) {
            EXPECT_EQ(n->t.IPReserva, "127.0.0.1");
        }
        EXPECT_EQ(n->t.PuertoReserva, a->puerto);
    }
}

TEST_F(Migracion, HostLeavesWithABackupThatTakesOverAndTheOtherFollows) {
    a->r.eventos.clear();
    h->t.Salir();
    Quitar(*h);
    ASSERT_TRUE(Hasta([&] { return a->t.EsServidor && b->t.CambioServidor; }));
    EXPECT_TRUE(a->r.Visto("nuevo 2"));
    EXPECT_TRUE(b->r.Visto("sale 1"));
    // The other client reconnects 5000 ms later, keeping its id.
    Paso(4999);
    EXPECT_FALSE(b->t.EquipoPropio->Conectado);
    Paso(1);
    ASSERT_TRUE(Hasta([&] { return b->t.EquipoPropio->Conectado; }));
    EXPECT_EQ(b->t.EquipoPropio->Id, 3);
    EXPECT_EQ(b->t.EquipoServidor->Id, 2);
    EXPECT_TRUE(b->r.Visto("nuevo 2"));
    EXPECT_TRUE(a->t.BuscarEquipo(3).Conectado);
    EXPECT_FALSE(a->r.Visto("entra 3"));  // a rejoin, not a new peer
    Circula(*a, *b);
    EventosEnEsteHilo();
}

TEST_F(Migracion, HostLeavesWithoutBackupAndEveryClientLosesTheSession) {
    a->t.IdReserva = b->t.IdReserva = 0;
    a->t.IPReserva.clear();
    b->t.IPReserva.clear();
    h->t.Salir();
    Quitar(*h);
    ASSERT_TRUE(Hasta([&] { return !a->t.Activo && !b->t.Activo; }));
    EXPECT_EQ(a->r.eventos.back(), "perdida");
    EXPECT_EQ(b->r.eventos.back(), "perdida");
}

TEST_F(Migracion, SilentHostIsReplacedByItsBackup) {
    Quitar(*h);  // the host stops answering, its sockets stay open
    for (int s = 0; s < 30 && !(b->t.EquipoPropio->Conectado && b->t.EquipoServidor == &b->t.BuscarEquipo(2)); ++s)
        Paso(1000);
    EXPECT_TRUE(a->t.EsServidor);
    EXPECT_TRUE(a->r.Visto("nuevo 2"));
    ASSERT_TRUE(Hasta([&] { return b->t.EquipoPropio->Conectado; }));
    EXPECT_EQ(b->t.EquipoServidor->Id, 2);
    EXPECT_EQ(b->t.EquipoPropio->Id, 3);
    EXPECT_TRUE(b->t.Activo);
    Circula(*a, *b);
    // The old host is dropped as lost once 35,000 ms pass without it.
    for (int s = 0; s < 36 && a->t.Equipo(1); ++s) Paso(1000);
    EXPECT_EQ(a->t.Equipo(1), nullptr);
    EXPECT_TRUE(a->r.Visto("pierde 1"));
    // The other client drops it when the new host's list no longer names it.
    EXPECT_TRUE(Hasta([&] { return b->r.Visto("pierde 1") && b->t.Equipo(1) == nullptr; }));
    EventosEnEsteHilo();
}

// A host silent for over 25 s with no backup known, then heard again: its client
// gets back to it as its host (the same entry, id and name), with no
// announcement of a new host.
TEST_F(Migracion, WithoutABackupASilentHostHeardAgainStaysTheHost) {
    for (Nodo* n : {a.get(), b.get()}) {
        n->t.IdReserva = 0;
        n->t.IPReserva.clear();
    }
    // ANA stands still too: each client's attempt every 5 s waits in the
    // host's queue, and two clients' attempts from one address would fill
    // the host's room for peers without a car.
    Quitar(*h);
    Quitar(*a);
    for (int s = 0; s < 31; ++s) Paso(1000);
    EXPECT_TRUE(b->t.CambioServidor || !b->t.EquipoPropio->Conectado);
    nodos.push_back(h.get());
    ASSERT_TRUE(Hasta([&] { return b->t.EquipoPropio->Conectado; }));
    EXPECT_FALSE(b->r.Visto("nuevo 0"));
    EXPECT_FALSE(b->r.Visto("nuevo 1"));
    ASSERT_NE(b->t.EquipoServidor, nullptr);
    EXPECT_EQ(b->t.EquipoServidor->Id, 1);
    EXPECT_EQ(b->t.EquipoServidor->Nombre, "HOST");
    EXPECT_EQ(b->t.EquipoPropio->Id, 3);
    Circula(*h, *b);
}

TEST_F(Migracion, TheNewHostAnswersUdpHandshakes) { MigrarConDatagramas(); }

// A client's datagrams are numbered on from its earlier links: its first
// batch after the handshake, to its first host as to the new host it
// follows there after a hundred batches to the old one, tells of none lost
// (a car's clock, kept by its batches and the ones lost before them, would
// jump that far ahead of its positions).
TEST_F(Migracion, AClientsFirstBatchOnEachLinkTellsOfNoDatagramLost) {
    std::vector<int> perdidos;
    auto contar = [&perdidos](Nodo& host) {
        perdidos.clear();
        host.t.OnMensajeRecibido = [&perdidos, &host](TQNBEquipo&, const std::string&, uint16_t) {
            if (host.t.EnLote()) perdidos.push_back(host.t.DatagramasPerdidos());
        };
    };
    const std::string lote = Cmd(249) + Cod(30) + "\x05" "d";
    Paso(2001);
    ASSERT_TRUE(Hasta([&] { return b->t.EquipoPropio->UDPFunciona && h->t.BuscarEquipo(3).UDPFunciona; }));
    contar(*h);
    ASSERT_TRUE(b->t.Enviar(0, lote, true));
    ASSERT_TRUE(Hasta([&] { return perdidos.size() == 1; }));
    EXPECT_EQ(perdidos, std::vector<int>{0});
    for (int i = 0; i < 99; ++i) ASSERT_TRUE(b->t.Enviar(0, lote, true));
    ASSERT_TRUE(Hasta([&] { return perdidos.size() == 100; }));
    EXPECT_EQ(std::count(perdidos.begin(), perdidos.end(), 0), 100);

    MigrarConDatagramas();
    if (HasFatalFailure()) return;
    contar(*a);
    ASSERT_TRUE(b->t.Enviar(0, lote, true));
    ASSERT_TRUE(Hasta([&] { return perdidos.size() == 1; }));
    EXPECT_EQ(perdidos, std::vector<int>{0});
}

TEST_F(Migracion, OnlyThePeersOwnSecretRejoinsTheNewHost) {
    h->t.Salir();
    Quitar(*h);
    ASSERT_TRUE(Hasta([&] { return a->t.EsServidor; }));
    // Someone else claiming id 3 at the new host, without B's secret.
    auto p = Manual(a->puerto);
    ASSERT_TRUE(p->Enviar(Cmd(241) + Cod(3) + Cod(0) + "BEA~" + std::string(16, '0')));
    EXPECT_TRUE(Con(p->Recibir(), 241).empty());
    EXPECT_FALSE(a->t.BuscarEquipo(3).Conectado);
}

}  // namespace
