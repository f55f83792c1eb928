#pragma once
// Transports on loopback in one process, a fake clock for ticks, and a hand
// driven peer (raw sockets) for the cases where the test plays the other
// side. Timers move by the lapso handed to AtenderRed; only socket I/O waits,
// in short bounded polls.
#include <gtest/gtest.h>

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
    // Frames received so far (reads what has arrived, waits up to `ms`).
    std::vector<std::string> Recibir(int ms = 50) {
        std::vector<std::string> r;
        for (int i = 0; i < ms; ++i) {
            while (set->Check() > 0 && tcp->Ready()) {
                char b[4096];
                const int n = tcp->ReadSome(b, sizeof b);
                if (n <= 0) {
                    cerrado = true;
                    break;
                }
                lector.Anadir(b, static_cast<size_t>(n));
            }
            if (bombear) bombear();
            std::string c;
            while (lector.Siguiente(c) == LectorTramas::Resultado::Trama) r.push_back(c);
            if (cerrado) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return r;
    }
    ~PeerManual() {
        if (set && tcp) set->Remove(*tcp);
    }
    std::unique_ptr<plat::net::TcpSocket> tcp;
    std::unique_ptr<plat::net::SocketSet> set;
    LectorTramas lector;
    bool cerrado = false;
    std::function<void()> bombear;  // runs the transports while it waits
};

class RedTest : public ::testing::Test {
protected:
    plat::FakeClock reloj{45000.5, 100000};
    plat::ScopedClock reloj_en_uso{reloj};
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
        Asentar();
        return n;
    }
    void Quitar(Nodo& n) { std::erase(nodos, &n); }
    // A hand-driven peer connected to the port; its waits run the nodes.
    std::unique_ptr<PeerManual> Manual(uint16_t puerto) {
        auto p = std::make_unique<PeerManual>();
        EXPECT_TRUE(p->Conectar(puerto));
        p->bombear = [this] {
            for (Nodo* n : nodos) n->t.AtenderRed(0);
        };
        return p;
    }

    // Runs every node's step with lapso 0 until the condition holds (at most
    // about three seconds of real time).
    bool Hasta(const std::function<bool()>& cond) {
        for (int i = 0; i < 3000; ++i) {
            for (Nodo* n : nodos) n->t.AtenderRed(0);
            if (cond()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // Lets what is in flight arrive: a few rounds of lapso-0 steps.
    void Asentar(int ms = 25) {
        for (int i = 0; i < ms; ++i) {
            for (Nodo* n : nodos) n->t.AtenderRed(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // One timed step of `lapso` ms on each node, then in-flight data lands.
    void Paso(uint32_t lapso, int asentar = 10) {
        reloj.Advance(lapso);
        for (Nodo* n : nodos) n->t.AtenderRed(lapso);
        Asentar(asentar);
    }
};

// The first received frame starting with the command, or empty.
inline std::string Con(const std::vector<std::string>& tramas, int codigo) {
    for (auto& t : tramas)
        if (!t.empty() && DecodificarByte(t[0]) == codigo) return t;
    return {};
}

}  // namespace red
