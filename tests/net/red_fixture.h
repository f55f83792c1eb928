#pragma once
// Transports on loopback in one process, a fake clock for ticks, and a hand
// driven peer (raw sockets) for the cases where the test plays the other
// side. Timers move by the lapso handed to AtenderRed. Nothing waits for a
// while: a test waits for a condition (Hasta), or until the network is
// quiet (Quieto: every transport has handed out all it queued and nothing
// is left unread in a socket the test runs); each sleeps on the events that
// tell it (a message left, a reconnection connected, a barrier's markers
// came), bounded by a generous limit in real time that only a hung program
// reaches.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/comun/codigo_numeros.h"
#include "net/qnb_online.h"
#include "net/qnb_textos.h"
#include "net/trama_tcp.h"
#include "platform/core/clock.h"
#include "platform/net/sockets.h"
#include "tests/net/colas_sockets.h"

namespace red {

inline std::string Cmd(int codigo) { return std::string(1, CodificarByte(static_cast<int16_t>(codigo))); }
inline std::string Cod(int n) { return std::string(1, CodificarByte(static_cast<int16_t>(n))); }

// What one transport's events saw.
struct Registro {
    std::vector<std::string> eventos;  // "entra 2", "sale 3", "pierde 4", "homonimo 4", "nuevo 1", "salida", "perdida"
    std::vector<std::pair<int, std::string>> mensajes;  // sender id, text
    std::vector<int> lapsos;                             // elapsed ms handed with each
    std::vector<std::string> log;
    std::vector<std::thread::id> hilos;  // threads the events ran on
    bool Visto(const std::string& e) const {
        for (auto& x : eventos)
            if (x == e) return true;
        return false;
    }
};

class Nodo {
public:
    explicit Nodo(const std::string& nombre, bool asincrono = true, bool colaUnica = true, int16_t max = 8)
        : t(asincrono, colaUnica, max), nombre(nombre) {
        auto marcar = [this](const char* que) {
            return [this, que](TQNBEquipo& e) {
                r.eventos.push_back(std::string(que) + " " + std::to_string(e.Id));
                r.hilos.push_back(std::this_thread::get_id());
            };
        };
        t.OnEntraEquipo = marcar("entra");
        t.OnSaleEquipo = marcar("sale");
        t.OnPierdeEquipo = marcar("pierde");
        t.OnPierdeHomonimo = marcar("homonimo");
        t.OnNuevoServidor = marcar("nuevo");
        t.OnSalida = [this] { r.eventos.push_back("salida"); };
        t.OnConexionPerdida = [this] { r.eventos.push_back("perdida"); };
        t.OnMensajeRecibido = [this](TQNBEquipo& e, const std::string& texto, uint16_t lapso) {
            r.mensajes.push_back({e.Id, texto});
            r.lapsos.push_back(lapso);
        };
        t.Registro = [this](const std::string& l) { r.log.push_back(l); };
    }
    TQNBOnline t;
    std::string nombre;
    Registro r;
    uint16_t puerto = 0;
};

// Real time a wait may take before the test fails: only a hung program takes it.
constexpr std::chrono::seconds kEsperaMaxima{60};

// A peer driven by hand: a raw TCP link framed as the transport frames, and
// a UDP socket.
class PeerManual {
public:
    bool Conectar(uint16_t puerto) {
        plat::net::Address a;
        if (!plat::net::Resolve("127.0.0.1", puerto, a)) return false;
        tcp = plat::net::TcpSocket::Connect(a);
        if (!tcp) return false;
        set = std::make_unique<plat::net::SocketSet>(2);
        return set->Add(*tcp);
    }
    bool Enviar(const std::string& carga) {
        std::string trama;
        return CodificarTramaTCP(carga, trama) && tcp->SendAll(trama);
    }
    // The frames received since the last call, once everything on its way
    // has landed (the transports run meanwhile: `quieto`, else until this
    // link holds nothing more).
    std::vector<std::string> Recibir() {
        if (quieto) quieto();
        else QuietoSolo();
        Leer();
        std::vector<std::string> r;
        r.swap(llegadas);
        return r;
    }
    // Reads what has arrived, without waiting; true when something came.
    bool Leer() {
        bool algo = false;
        while (!cerrado && set && tcp && set->Check() > 0 && tcp->Ready()) {
            char b[4096];
            const int n = tcp->ReadSome(b, sizeof b);
            if (n <= 0) {
                cerrado = true;
                break;
            }
            algo = true;
            lector.Anadir(b, static_cast<size_t>(n));
        }
        std::string c;
        while (lector.Siguiente(c) == LectorTramas::Resultado::Trama) llegadas.push_back(c);
        return algo;
    }
    ~PeerManual() {
        if (alIrse) alIrse(this);
        if (set && tcp) set->Remove(*tcp);
    }
    std::unique_ptr<plat::net::TcpSocket> tcp;
    std::unique_ptr<plat::net::SocketSet> set;
    LectorTramas lector;
    std::vector<std::string> llegadas;  // frames read and not yet handed out
    bool cerrado = false;
    std::function<void()> quieto;  // waits until the transports are quiet
    std::function<void(PeerManual*)> alIrse;  // the fixture stops reading it

private:
    // Alone with its link: reads, once what was sent has landed, until a
    // read frees no more (what it read made room for what a sender held).
    void QuietoSolo() {
        do {
            if (!Aterrizado(kEsperaMaxima)) {
                ADD_FAILURE() << "what was sent never landed";
                return;
            }
        } while (Leer());
    }
};

class RedTest : public ::testing::Test {
protected:
    plat::FakeClock reloj{45000.5, 100000};
    plat::ScopedClock reloj_en_uso{reloj};
    // The waits' barrier, made before a test counts the process's threads.
    Barrera& barrera_ = Barrera::Una();
    std::vector<Nodo*> nodos;

    std::unique_ptr<Nodo> Servidor(const std::string& nombre = "HOST", bool colaUnica = true) {
        auto n = std::make_unique<Nodo>(nombre, true, colaUnica);
        n->puerto = plat::net::FreePort();
        EXPECT_TRUE(n->t.CrearServidor(n->puerto, nombre));
        nodos.push_back(n.get());
        return n;
    }
    // A client joined to the host (welcome and peer list handled).
    std::unique_ptr<Nodo> Cliente(Nodo& host, const std::string& nombre, bool reserva = false,
                                  const std::string& clave = "") {
        auto n = std::make_unique<Nodo>(nombre);
        n->puerto = plat::net::FreePort();
        n->t.ClavePartida = clave;
        EXPECT_TRUE(n->t.Conectar("127.0.0.1", host.puerto, n->puerto, nombre, reserva));
        nodos.push_back(n.get());
        Hasta([&] { return n->t.EquipoPropio->Id != 0 || !n->t.Activo; });
        Quieto();
        return n;
    }
    // The node is no longer run (as a program that hangs); its sender
    // threads still hand out what it queued.
    void Quitar(Nodo& n) {
        std::erase(nodos, &n);
        quitados_.push_back(&n);
    }
    // A hand-driven peer connected to the port; its waits run the nodes.
    std::unique_ptr<PeerManual> Manual(uint16_t puerto) {
        auto p = std::make_unique<PeerManual>();
        EXPECT_TRUE(p->Conectar(puerto));
        Vigilar(*p);
        return p;
    }
    // A hand-driven peer of the test's own, read while the network quiets.
    void Vigilar(PeerManual& p) {
        p.quieto = [this] { Quieto(); };
        p.alIrse = [this](PeerManual* q) { std::erase(manuales_, q); };
        manuales_.push_back(&p);
    }

    // Runs every node's step with lapso 0 until the condition holds; false
    // when the network went quiet without it.
    bool Hasta(const std::function<bool()>& cond) {
        for (Nodo* n : nodos) n->t.AtenderRed(0);
        if (cond()) return true;
        // Everything on its way lands; without time passing nothing else
        // comes, so a condition that does not hold then never will.
        Quieto(cond);
        return cond();
    }
    // Runs every node's step with lapso 0 until the network is quiet: after
    // a round of steps (and of reading the hand-driven peers) every node has
    // handed out what it queued and any reconnection has connected, all of
    // it has landed, and the round took nothing from the system's queues
    // nor put anything in them. Sockets of a node the test no longer runs
    // keep what came for them. With `basta`, it ends as soon as that holds
    // after a round.
    bool Quieto(const std::function<bool()>& basta = nullptr) {
        const auto limite = std::chrono::steady_clock::now() + kEsperaMaxima;
        auto todos = [&](const auto& haz) {
            for (Nodo* n : nodos) haz(*n);
            for (Nodo* n : quitados_) haz(*n);
        };
        // Sleeps until the senders and reconnections are done and what they
        // sent has landed.
        auto asentar = [&] {
            todos([&](Nodo& n) {
                n.t.Anillos().EsperarOcioso(limite);
                n.t.EsperarReconexion(limite);
            });
            const auto resta = std::chrono::duration_cast<std::chrono::seconds>(limite - std::chrono::steady_clock::now());
            return Aterrizado(std::max(resta, std::chrono::seconds(1)));
        };
        auto ociosos = [&] {
            bool si = true;
            todos([&](Nodo& n) { si = si && n.t.Anillos().Ocioso() && !n.t.Reconectando(); });
            return si;
        };
        // A step takes one datagram at most: what each step took counts too.
        auto datagramas = [&] {
            uint64_t n = 0;
            for (Nodo* x : nodos) n += x->t.DatagramasRecibidos;
            return n;
        };
        if (!asentar()) {
            ADD_FAILURE() << "the network never went quiet";
            return false;
        }
        while (std::chrono::steady_clock::now() < limite) {
            const bool antesOciosos = ociosos();
            const ColasSockets antes = LeerColasSockets();
            const uint64_t tomados = datagramas();
            for (Nodo* n : nodos) n->t.AtenderRed(0);
            bool leido = datagramas() != tomados;
            for (PeerManual* p : manuales_) leido = p->Leer() || leido;
            if (basta && basta()) return true;
            if (!asentar()) break;
            if (antesOciosos && ociosos() && !leido && LeerColasSockets() == antes) return true;
        }
        ADD_FAILURE() << "the network never went quiet";
        return false;
    }
    // One timed step of `lapso` ms on each node, then what it sent lands.
    void Paso(uint32_t lapso) {
        reloj.Advance(lapso);
        for (Nodo* n : nodos) n->t.AtenderRed(lapso);
        Quieto();
    }

private:
    std::vector<PeerManual*> manuales_;
    std::vector<Nodo*> quitados_;  // nodes no longer run (they outlive the waits)
};

// The first received frame starting with the command, or empty.
inline std::string Con(const std::vector<std::string>& tramas, int codigo) {
    for (auto& t : tramas)
        if (!t.empty() && DecodificarByte(t[0]) == codigo) return t;
    return {};
}

}  // namespace red
