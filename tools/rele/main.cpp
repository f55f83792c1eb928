// brakkon-rele: a lossy link between one player's program and its host, for
// sweeps of whole weekends on the system clock. A client joins the relay's
// port instead of the host's; the relay passes its TCP link through as it
// is and its datagrams (both ways) with a loss and a delay.
//
//   brakkon-rele <own port> <host port> <loss %> <min ms> <max ms> [seed [burst period s] [burst ms]]
//
// Each datagram is lost with the chance given, else held a delay drawn
// between min and max ms (so they may overtake each other, as on a real
// route). With a burst period, every that many seconds the link loses every
// datagram for the burst's ms. Once it listens it prints "escucha <own
// port>", and at the end (standard input closed, or SIGTERM) "rele
// <datagrams passed> <lost>" on standard output.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <queue>
#include <random>
#include <string>
#include <vector>

namespace {

volatile sig_atomic_t fin = 0;
void AlFin(int) { fin = 1; }

using Reloj = std::chrono::steady_clock;

sockaddr_in Local(int puerto) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(puerto));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// A TCP link passed through: the client's end and the host's.
struct Tubo {
    int cliente = -1, host = -1;
};

// A datagram held until its moment.
struct Retenido {
    Reloj::time_point cuando;
    int socket;
    sockaddr_in destino;
    std::string datos;
    bool operator>(const Retenido& o) const { return cuando > o.cuando; }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr, "uso: brakkon-rele <puerto propio> <puerto host> <perdida %%> <min ms> <max ms> "
                             "[semilla [periodo rafaga s] [rafaga ms]]\n");
        return 2;
    }
    const int propio = std::atoi(argv[1]), puertoHost = std::atoi(argv[2]);
    const int perdida = std::atoi(argv[3]), minimo = std::atoi(argv[4]), maximo = std::max(minimo, std::atoi(argv[5]));
    const unsigned semilla = argc > 6 ? static_cast<unsigned>(std::atoi(argv[6])) : 94u;
    const int periodo = argc > 7 ? std::atoi(argv[7]) : 0, rafaga = argc > 8 ? std::atoi(argv[8]) : 0;
    signal(SIGTERM, AlFin);
    signal(SIGPIPE, SIG_IGN);
    std::mt19937 azar(semilla);
    std::uniform_int_distribution<int> cien(0, 99), espera(minimo, maximo);

    const sockaddr_in aqui = Local(propio), host = Local(puertoHost);
    const int escucha = socket(AF_INET, SOCK_STREAM, 0);
    const int uno = 1;
    setsockopt(escucha, SOL_SOCKET, SO_REUSEADDR, &uno, sizeof uno);
    const int udp = socket(AF_INET, SOCK_DGRAM, 0);
    if (bind(escucha, reinterpret_cast<const sockaddr*>(&aqui), sizeof aqui) != 0 || listen(escucha, 8) != 0 ||
        bind(udp, reinterpret_cast<const sockaddr*>(&aqui), sizeof aqui) != 0) {
        std::perror("brakkon-rele");
        return 1;
    }
    std::printf("escucha %d\n", propio);
    std::fflush(stdout);
    std::vector<Tubo> tubos;
    // Each client address's own datagram socket toward the host, so that
    // the host's answers come back to it.
    std::map<std::pair<uint32_t, uint16_t>, int> haciaHost;
    std::map<int, sockaddr_in> clienteDe;
    std::priority_queue<Retenido, std::vector<Retenido>, std::greater<>> cola;
    long pasados = 0, perdidos = 0;
    const Reloj::time_point inicio = Reloj::now();
    auto enRafaga = [&] {
        if (periodo <= 0 || rafaga <= 0) return false;
        const long ms = std::chrono::duration_cast<std::chrono::milliseconds>(Reloj::now() - inicio).count();
        return ms % (periodo * 1000L) >= periodo * 1000L - rafaga;
    };
    auto retener = [&](int s, const sockaddr_in& destino, std::string datos) {
        if (enRafaga() || cien(azar) < perdida) {
            ++perdidos;
            return;
        }
        cola.push({Reloj::now() + std::chrono::milliseconds(espera(azar)), s, destino, std::move(datos)});
    };
    char buf[65536];
    while (!fin) {
        std::vector<pollfd> fds = {{escucha, POLLIN, 0}, {udp, POLLIN, 0}, {0, POLLIN, 0}};
        // The links polled: one accepted below waits for the next round.
        const size_t vigilados = tubos.size();
        for (const Tubo& t : tubos) {
            fds.push_back({t.cliente, POLLIN, 0});
            fds.push_back({t.host, POLLIN, 0});
        }
        for (const auto& [clave, s] : haciaHost) fds.push_back({s, POLLIN, 0});
        int plazo = 50;
        if (!cola.empty())
            plazo = static_cast<int>(std::max<long>(
                0, std::chrono::duration_cast<std::chrono::milliseconds>(cola.top().cuando - Reloj::now()).count()));
        poll(fds.data(), fds.size(), std::min(plazo, 50));
        while (!cola.empty() && cola.top().cuando <= Reloj::now()) {
            const Retenido& r = cola.top();
            sendto(r.socket, r.datos.data(), r.datos.size(), 0, reinterpret_cast<const sockaddr*>(&r.destino),
                   sizeof r.destino);
            ++pasados;
            cola.pop();
        }
        if (fds[2].revents & (POLLIN | POLLHUP)) {
            if (read(0, buf, sizeof buf) <= 0) break;
        }
        if (fds[0].revents & POLLIN) {
            const int c = accept(escucha, nullptr, nullptr);
            const int h = socket(AF_INET, SOCK_STREAM, 0);
            if (c >= 0 && connect(h, reinterpret_cast<const sockaddr*>(&host), sizeof host) == 0) {
                setsockopt(c, IPPROTO_TCP, TCP_NODELAY, &uno, sizeof uno);
                setsockopt(h, IPPROTO_TCP, TCP_NODELAY, &uno, sizeof uno);
                tubos.push_back({c, h});
            } else {
                if (c >= 0) close(c);
                close(h);
            }
        }
        if (fds[1].revents & POLLIN) {
            sockaddr_in de{};
            socklen_t largo = sizeof de;
            const ssize_t n = recvfrom(udp, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&de), &largo);
            if (n > 0) {
                int& s = haciaHost[{de.sin_addr.s_addr, de.sin_port}];
                if (s == 0) {
                    s = socket(AF_INET, SOCK_DGRAM, 0);
                    const sockaddr_in cualquiera = Local(0);
                    bind(s, reinterpret_cast<const sockaddr*>(&cualquiera), sizeof cualquiera);
                    clienteDe[s] = de;
                }
                retener(s, host, std::string(buf, static_cast<size_t>(n)));
            }
        }
        size_t i = 3;
        std::vector<size_t> cerrados;
        for (size_t t = 0; t < vigilados; ++t, i += 2) {
            for (int lado = 0; lado < 2; ++lado) {
                if (!(fds[i + lado].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                const int de = lado == 0 ? tubos[t].cliente : tubos[t].host, a = lado == 0 ? tubos[t].host : tubos[t].cliente;
                const ssize_t n = read(de, buf, sizeof buf);
                if (n <= 0 || write(a, buf, static_cast<size_t>(n)) != n) {
                    cerrados.push_back(t);
                    break;
                }
            }
        }
        for (; i < fds.size(); ++i) {
            if (!(fds[i].revents & POLLIN)) continue;
            const ssize_t n = recv(fds[i].fd, buf, sizeof buf, 0);
            if (n > 0) retener(udp, clienteDe[fds[i].fd], std::string(buf, static_cast<size_t>(n)));
        }
        for (auto c = cerrados.rbegin(); c != cerrados.rend(); ++c) {
            close(tubos[*c].cliente);
            close(tubos[*c].host);
            tubos.erase(tubos.begin() + static_cast<long>(*c));
        }
    }
    std::printf("rele %ld %ld\n", pasados, perdidos);
    return 0;
}
