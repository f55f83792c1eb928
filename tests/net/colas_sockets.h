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
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

namespace red {

// (descriptor, inode of the socket) -> (queued to send, queued to read).
using ColasSockets = std::map<std::pair<int, uint64_t>, std::pair<int, int>>;

inline ColasSockets LeerColasSockets() {
    ColasSockets r;
    DIR* d = ::opendir("/proc/self/fd");
    if (!d) return r;
    while (const dirent* e = ::readdir(d)) {
        char destino[64];
        const std::string ruta = std::string("/proc/self/fd/") + e->d_name;
        const ssize_t n = ::readlink(ruta.c_str(), destino, sizeof destino - 1);
        if (n <= 0) continue;
        destino[n] = 0;
        if (std::string(destino).rfind("socket:[", 0) != 0) continue;
        const int fd = std::atoi(e->d_name);
        int envio = 0, lectura = 0;
        if (::ioctl(fd, SIOCOUTQ, &envio) != 0) envio = 0;
        if (::ioctl(fd, SIOCINQ, &lectura) != 0) lectura = 0;
        r[{fd, std::strtoull(destino + 8, nullptr, 10)}] = {envio, lectura};
    }
    ::closedir(d);
    return r;
}

}  // namespace red
