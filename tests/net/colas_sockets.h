#pragma once
// What the system holds in this process's sockets: for each socket the
// process has open, the bytes queued to send (not yet taken by the other
// end) and to read (not yet read here; for a datagram socket, the next
// datagram's size). A listening socket shows none: a connection it queues
// shows as a socket of its own once taken. Asked of the system directly, so
// a test can tell that nothing is on its way any more without waiting a while;
// and a wait until what the process sent has landed.
#include <dirent.h>
#include <linux/sock_diag.h>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace red {

// (descriptor, inode of the socket) -> (queued to send, queued to read).
using ColasSockets = std::map<std::pair<int, uint64_t>, std::pair<int, int>>;

// The process's sockets: descriptor and inode. Read from the names in
// /proc, not by asking each descriptor: another thread may be opening one.
inline std::vector<std::pair<int, uint64_t>> DescriptoresSockets() {
    std::vector<std::pair<int, uint64_t>> r;
    DIR* d = ::opendir("/proc/self/fd");
    if (!d) return r;
    while (const dirent* e = ::readdir(d)) {
        char destino[64];
        const std::string ruta = std::string("/proc/self/fd/") + e->d_name;
        const ssize_t n = ::readlink(ruta.c_str(), destino, sizeof destino - 1);
        if (n <= 0) continue;
        destino[n] = 0;
        if (std::string(destino).rfind("socket:[", 0) != 0) continue;
        r.push_back({std::atoi(e->d_name), std::strtoull(destino + 8, nullptr, 10)});
    }
    ::closedir(d);
    return r;
}

inline ColasSockets LeerColasSockets() {
    ColasSockets r;
    for (const auto& socket : DescriptoresSockets()) {
        int envio = 0, lectura = 0;
        if (::ioctl(socket.first, SIOCOUTQ, &envio) != 0) envio = 0;
        if (::ioctl(socket.first, SIOCINQ, &lectura) != 0) lectura = 0;
        r[socket] = {envio, lectura};
    }
    return r;
}

// Packets on their way through the loopback device: sent, and queued in
// the system's per-processor backlogs for a socket to take (a datagram
// there is in no socket's queue any more, nor yet in its receiver's). Any
// process's, not only this one's; 0 where the system does not tell.
inline int PaquetesEnCamino() {
    std::FILE* f = std::fopen("/proc/net/softnet_stat", "r");
    if (!f) return 0;
    int total = 0;
    char linea[512];
    while (std::fgets(linea, sizeof linea, f)) {
        // The twelfth column: that processor's backlog.
        char* p = linea;
        unsigned long campo = 0;
        for (int i = 0; i < 12; ++i) {
            char* fin = nullptr;
            campo = std::strtoul(p, &fin, 16);
            if (fin == p) {
                campo = 0;
                break;
            }
            p = fin;
        }
        total += static_cast<int>(campo);
    }
    std::fclose(f);
    return total;
}

// What each socket holds as the system counts its memory: received and not
// read, being sent, queued to send, held for it while it was busy, and
// dropped. A packet landing moves them, a datagram behind another too.
inline std::vector<uint32_t> MemoriaSockets(const std::vector<std::pair<int, uint64_t>>& sockets) {
    constexpr int kCampos[] = {SK_MEMINFO_RMEM_ALLOC, SK_MEMINFO_WMEM_ALLOC, SK_MEMINFO_WMEM_QUEUED,
                               SK_MEMINFO_BACKLOG, SK_MEMINFO_DROPS};
    std::vector<uint32_t> r;
    r.reserve(sockets.size() * std::size(kCampos));
    for (const auto& [fd, inodo] : sockets) {
        uint32_t m[SK_MEMINFO_VARS] = {};
        socklen_t largo = sizeof m;
        ::getsockopt(fd, SOL_SOCKET, SO_MEMINFO, m, &largo);
        for (const int c : kCampos) r.push_back(m[c]);
    }
    return r;
}

// Waits until what this process handed to the network has landed: nothing
// on its way through loopback, and the process's sockets held still across
// a yield, twice over (a packet the system is putting into a socket right
// now moves them). Bytes a socket holds because its reader does not read
// hold still: they do not keep it waiting. Bounded by `limite` of real
// time, which only a system that stopped delivering reaches; false then.
// It runs after every round of the network: the sockets are listed once
// (nothing opens or closes one meanwhile), and asked one question each.
inline bool Aterrizado(std::chrono::seconds limite = std::chrono::seconds(60)) {
    const auto fin = std::chrono::steady_clock::now() + limite;
    const auto sockets = DescriptoresSockets();
    std::vector<uint32_t> antes = MemoriaSockets(sockets);
    for (int quietas = 0; std::chrono::steady_clock::now() < fin;) {
        std::this_thread::yield();
        const bool vacio = PaquetesEnCamino() == 0;
        std::vector<uint32_t> ahora = MemoriaSockets(sockets);
        quietas = vacio && ahora == antes ? quietas + 1 : 0;
        if (quietas == 2) return true;
        antes = std::move(ahora);
    }
    return false;
}

}  // namespace red
