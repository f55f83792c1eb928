#pragma once
// What the system holds in this process's sockets: for each socket the
// process has open, the bytes queued to send (not yet taken by the other
// end) and to read (not yet read here; for a datagram socket, the next
// datagram's size). A listening socket shows none: a connection it queues
// shows as a socket of its own once taken. Asked of the system directly, so
// a test can tell that nothing is on its way any more without waiting a while.
#include <dirent.h>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <utility>

namespace red {

// (descriptor, inode of the socket) -> (queued to send, queued to read).
using ColasSockets = std::map<std::pair<int, uint64_t>, std::pair<int, int>>;

inline ColasSockets LeerColasSockets() {
    ColasSockets r;
    DIR* d = ::opendir("/proc/self/fd");
    if (!d) return r;
    while (const dirent* e = ::readdir(d)) {
        // Asked of the descriptor itself: cheaper than reading its link, and
        // this runs after every step of the network.
        const int fd = std::atoi(e->d_name);
        struct stat st {};
        if (e->d_name[0] == '.' || fd == ::dirfd(d) || ::fstat(fd, &st) != 0 || !S_ISSOCK(st.st_mode)) continue;
        int envio = 0, lectura = 0;
        if (::ioctl(fd, SIOCOUTQ, &envio) != 0) envio = 0;
        if (::ioctl(fd, SIOCINQ, &lectura) != 0) lectura = 0;
        r[{fd, static_cast<uint64_t>(st.st_ino)}] = {envio, lectura};
    }
    ::closedir(d);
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

// Waits until what this process handed to the network has landed: nothing
// on its way through loopback, and the process's socket queues held still
// across a yield, twice over (a packet the system is putting into a socket
// right now moves them). Bytes a socket holds because its reader does not
// read hold still: they do not keep it waiting. Bounded by `limite` of real
// time, which only a system that stopped delivering reaches; false then.
inline bool Aterrizado(std::chrono::seconds limite = std::chrono::seconds(60)) {
    const auto fin = std::chrono::steady_clock::now() + limite;
    ColasSockets antes = LeerColasSockets();
    for (int quietas = 0; std::chrono::steady_clock::now() < fin;) {
        std::this_thread::yield();
        const bool vacio = PaquetesEnCamino() == 0;
        ColasSockets ahora = LeerColasSockets();
        quietas = vacio && ahora == antes ? quietas + 1 : 0;
        if (quietas == 2) return true;
        antes = std::move(ahora);
    }
    return false;
}

}  // namespace red
