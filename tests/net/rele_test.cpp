// The lossy relay between a client and its host (brakkon-rele), with no
// loss and no delay: whatever the links it passes through and whenever they
// open, each TCP link carries its bytes both ways and each datagram reaches
// the other side, and at its end it tells what it passed. The test plays the
// client and the host with raw sockets on loopback; every wait is for bytes
// to come, bounded only by a limit a hung relay reaches.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/net/net_start.h"
#include "tests/net/proceso_prueba.h"

namespace {

constexpr int kLimiteMs = 20000;

sockaddr_in Local(uint16_t puerto) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(puerto);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// A socket closed with its owner.
struct Socket {
    int fd = -1;
    explicit Socket(int f = -1) : fd(f) {}
    Socket(Socket&& o) noexcept : fd(o.fd) { o.fd = -1; }
    Socket& operator=(Socket&& o) noexcept {
        std::swap(fd, o.fd);
        return *this;
    }
    ~Socket() {
        if (fd >= 0) ::close(fd);
    }
};

// Waits for `n` bytes on `fd` (a stream or datagrams, read as they come).
std::string Recibir(int fd, size_t n) {
    std::string r;
    while (r.size() < n) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, kLimiteMs) <= 0) break;
        char b[512];
        const ssize_t k = ::recv(fd, b, sizeof b, 0);
        if (k <= 0) break;
        r.append(b, static_cast<size_t>(k));
    }
    return r;
}

bool Enviar(int fd, const std::string& s) { return ::send(fd, s.data(), s.size(), 0) == static_cast<ssize_t>(s.size()); }

// The host's side: its listening port and its datagram socket on one port.
struct Host {
    uint16_t puerto = plat::net::FreePort();
    Socket escucha{::socket(AF_INET, SOCK_STREAM, 0)}, udp{::socket(AF_INET, SOCK_DGRAM, 0)};
    bool Abrir() {
        const sockaddr_in a = Local(puerto);
        const int uno = 1;
        ::setsockopt(escucha.fd, SOL_SOCKET, SO_REUSEADDR, &uno, sizeof uno);
        return ::bind(escucha.fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0 && ::listen(escucha.fd, 8) == 0 &&
               ::bind(udp.fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
    }
    // The next link the relay opened toward it.
    Socket Aceptar() {
        pollfd p{escucha.fd, POLLIN, 0};
        if (::poll(&p, 1, kLimiteMs) <= 0) return Socket{};
        return Socket{::accept(escucha.fd, nullptr, nullptr)};
    }
};

// A client of the relay: its TCP link and its datagram socket.
struct Cliente {
    Socket tcp{::socket(AF_INET, SOCK_STREAM, 0)}, udp{::socket(AF_INET, SOCK_DGRAM, 0)};
    Socket enHost;  // the host's end of its link
    bool Conectar(uint16_t rele, Host& host) {
        const sockaddr_in a = Local(rele);
        if (::connect(tcp.fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) return false;
        enHost = host.Aceptar();
        return enHost.fd >= 0;
    }
};

// Each row: how many clients and in what order the test opens their links
// and sends their datagrams through the relay.
struct FilaRele {
    const char* nombre;
    int clientes;
    bool datagramaAntes;  // each client's datagram goes through before its link opens
    bool juntos;          // every link opens before any bytes go
};
void PrintTo(const FilaRele& f, std::ostream* os) { *os << f.nombre; }
const FilaRele kFilasRele[] = {
    {"one client", 1, false, false},
    {"one client whose datagram went through before its link opened", 1, true, false},
    {"three clients, each link opened after the last carried its bytes", 3, false, false},
    {"three clients, their links opened together, datagrams first", 3, true, true},
};

class Rele : public ::testing::TestWithParam<FilaRele> {};

TEST_P(Rele, EveryLinkCarriesItsBytesBothWaysWhenItOpens) {
    const FilaRele& f = GetParam();
    const std::string programa = std::string(BRAKKON_TOOLS_DIR) + "/brakkon-rele";
    if (!std::filesystem::exists(programa)) GTEST_SKIP() << "sin " << programa;
    Host host;
    ASSERT_TRUE(host.Abrir());
    const uint16_t propio = plat::net::FreePort();
    pruebas::Proceso rele({programa, std::to_string(propio), std::to_string(host.puerto), "0", "0", "0"});
    ASSERT_TRUE(rele.Vivo());
    ASSERT_TRUE(rele.Espera("escucha " + std::to_string(propio), kLimiteMs));
    std::vector<Cliente> clientes(static_cast<size_t>(f.clientes));
    const sockaddr_in haciaRele = Local(propio);
    // A datagram from the client to the host and the host's answer to where it came from.
    auto datagramas = [&](Cliente& c, int n) {
        const std::string ida = "ida " + std::to_string(n), vuelta = "vuelta " + std::to_string(n);
        ASSERT_EQ(::sendto(c.udp.fd, ida.data(), ida.size(), 0, reinterpret_cast<const sockaddr*>(&haciaRele), sizeof haciaRele),
                  static_cast<ssize_t>(ida.size()));
        sockaddr_in de{};
        socklen_t largo = sizeof de;
        char b[64];
        pollfd p{host.udp.fd, POLLIN, 0};
        ASSERT_GT(::poll(&p, 1, kLimiteMs), 0) << "datagram " << n << " never reached the host";
        const ssize_t k = ::recvfrom(host.udp.fd, b, sizeof b, 0, reinterpret_cast<sockaddr*>(&de), &largo);
        ASSERT_EQ(std::string(b, static_cast<size_t>(std::max<ssize_t>(k, 0))), ida);
        ::sendto(host.udp.fd, vuelta.data(), vuelta.size(), 0, reinterpret_cast<const sockaddr*>(&de), largo);
        EXPECT_EQ(Recibir(c.udp.fd, vuelta.size()), vuelta);
    };
    auto bytes = [&](Cliente& c, int n) {
        const std::string ida = "del cliente " + std::to_string(n), vuelta = "del host " + std::to_string(n);
        ASSERT_TRUE(Enviar(c.tcp.fd, ida));
        EXPECT_EQ(Recibir(c.enHost.fd, ida.size()), ida);
        ASSERT_TRUE(Enviar(c.enHost.fd, vuelta));
        EXPECT_EQ(Recibir(c.tcp.fd, vuelta.size()), vuelta);
    };
    for (int n = 0; n < f.clientes; ++n) {
        Cliente& c = clientes[static_cast<size_t>(n)];
        if (f.datagramaAntes) datagramas(c, n);
        ASSERT_TRUE(c.Conectar(propio, host)) << "link " << n << " never reached the host";
        if (!f.juntos) bytes(c, n);
        if (!f.datagramaAntes) datagramas(c, n);
    }
    if (f.juntos)
        for (int n = 0; n < f.clientes; ++n) bytes(clientes[static_cast<size_t>(n)], n);
    // The earlier links still carry bytes once the last one opened.
    for (int n = 0; n < f.clientes; ++n) bytes(clientes[static_cast<size_t>(n)], 10 + n);
    // Told to end, it tells what it passed (each datagram both ways).
    ::kill(rele.Pid(), SIGTERM);
    EXPECT_EQ(rele.Fin(kLimiteMs), std::optional<int>(0)) << rele.Salida();
    EXPECT_TRUE(rele.Dijo("rele " + std::to_string(2 * f.clientes) + " 0")) << rele.Salida();
}

INSTANTIATE_TEST_SUITE_P(Filas, Rele, ::testing::ValuesIn(kFilasRele));

}  // namespace
