#pragma once
// Peers that speak the transport by hand over raw links from loopback
// addresses of their own (127.x.y.z), as a hostile machine would: one
// link, and a crowd of links that greet, keep alive or answer as clients
// do and reconnect. The hostile tests drive them in their own process, and
// brakkon-inundacion runs a crowd as a process of its own.
#include <arpa/inet.h>
#include <errno.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/comun/codigo_numeros.h"
#include "net/trama_tcp.h"

namespace inundacion {

inline std::string Byte(int n) { return std::string(1, CodificarByte(static_cast<int16_t>(n))); }

// A raw TCP link from a loopback address of the caller's choosing, framed
// as the transport frames; never waits.
class Crudo {
public:
    Crudo(const std::string& origen, uint16_t puerto) : origen_(origen) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        ::inet_pton(AF_INET, origen.c_str(), &a.sin_addr);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        // Each frame goes out as it is sent, as the game's own links send:
        // not held until the host acknowledges the one before.
        const int uno = 1;
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &uno, sizeof uno);
        sockaddr_in d{};
        d.sin_family = AF_INET;
        d.sin_port = htons(puerto);
        ::inet_pton(AF_INET, "127.0.0.1", &d.sin_addr);
        ::connect(fd_, reinterpret_cast<sockaddr*>(&d), sizeof d);
    }
    ~Crudo() { ::close(fd_); }
    Crudo(const Crudo&) = delete;
    Crudo& operator=(const Crudo&) = delete;

    bool Enviar(const std::string& carga) {
        std::string trama;
        if (!CodificarTramaTCP(carga, trama)) return false;
        // Connected on loopback at once; the bytes go whole. Until the link
        // takes them (connected, room in its queue) the send sleeps on it,
        // a quarter of a second at most: a host that reads nothing holds it no longer.
        const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(250);
        for (;;) {
            const ssize_t n = ::send(fd_, trama.data(), trama.size(), MSG_NOSIGNAL);
            if (n == static_cast<ssize_t>(trama.size())) return true;
            if (n >= 0 || (errno != EAGAIN && errno != ENOTCONN)) return false;
            const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(limite - std::chrono::steady_clock::now()).count();
            pollfd p{fd_, POLLOUT, 0};
            if (resta <= 0 || ::poll(&p, 1, static_cast<int>(resta) + 1) <= 0) return false;
        }
    }
    // Reads what came; false once the host closed the link.
    bool Leer() {
        if (cerrado_) return false;
        char b[4096];
        for (;;) {
            const ssize_t n = ::recv(fd_, b, sizeof b, MSG_DONTWAIT);
            if (n > 0) {
                lector_.Anadir(b, static_cast<size_t>(n));
                continue;
            }
            if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != ENOTCONN)) cerrado_ = true;
            break;
        }
        std::string t;
        while (lector_.Siguiente(t) == LectorTramas::Resultado::Trama) recibidas.push_back(t);
        return !cerrado_;
    }
    // The first frame received that starts with the code (empty when none yet).
    std::string Con(int codigo) {
        Leer();
        for (const std::string& t : recibidas)
            if (!t.empty() && DecodificarByte(t[0]) == codigo) return t;
        return {};
    }
    const std::string& Origen() const { return origen_; }
    std::vector<std::string> recibidas;
    // Race numbers asked for on this link (111): the host answers each (112) in turn.
    size_t numerosPedidos = 0;

private:
    int fd_ = -1;
    std::string origen_;
    LectorTramas lector_;
    bool cerrado_ = false;
};

// A crowd of raw links: `conexiones` links spread over `direcciones`
// addresses (127.0.<red>.1 on; or 127.0.0.1, the real client's own, when
// `red` is 0). Each says hello and, by `habla`, nothing else, or keeps its
// link alive with the transport's commands (keep-alives and pings), or
// also answers its welcome as a client of the game does. Each closes itself
// after `vidaMs` (0: never) and, with `reconecta`, opens again at once
// whenever its link ends, by itself or by the host.
enum class Habla { Nada, Transporte, Cliente };
struct Multitud {
    struct Uno {
        std::string origen;
        std::unique_ptr<Crudo> link;
        int edad = 0;
        bool respondido = false;
    };
    std::vector<Uno> unos;
    uint16_t puerto = 0;
    int vidaMs = 0;
    bool reconecta = false;
    Habla habla = Habla::Nada;
    uint64_t abiertas = 0;

    void Abrir(Uno& u) {
        u.link = std::make_unique<Crudo>(u.origen, puerto);
        u.link->Enviar(Byte(241) + Byte(0) + Byte(0) + "MULTITUD");
        u.edad = 0;
        u.respondido = false;
        ++abiertas;
    }
    void Empezar(uint16_t p, int conexiones, int direcciones, int red) {
        puerto = p;
        for (int i = 0; i < conexiones; ++i) {
            Uno u;
            u.origen = red == 0 ? std::string("127.0.0.1")
                                : "127.0." + std::to_string(red) + "." + std::to_string(1 + i % direcciones);
            unos.push_back(std::move(u));
        }
        for (Uno& u : unos) Abrir(u);
    }
    void Paso(int ms) {
        for (Uno& u : unos) {
            if (!u.link) continue;
            const int antes = u.edad;
            u.edad += ms;
            const bool vivo = u.link->Leer();
            if (vivo && !(vidaMs > 0 && u.edad >= vidaMs)) {
                if (habla == Habla::Cliente && !u.respondido) {
                    const std::string bienvenida = u.link->Con(241);
                    if (bienvenida.size() > 1 && DecodificarByte(bienvenida[1]) > 0) {
                        u.link->Enviar(Byte(246) + bienvenida[1] + "0006500N");
                        u.respondido = true;
                    }
                }
                // A keep-alive and a ping every second.
                if (habla != Habla::Nada && u.edad / 1000 != antes / 1000) {
                    u.link->Enviar(Byte(243) + "*");
                    u.link->Enviar(Byte(247) + "*");
                }
                continue;
            }
            u.link.reset();
            if (reconecta) Abrir(u);
        }
    }
};

}  // namespace inundacion
