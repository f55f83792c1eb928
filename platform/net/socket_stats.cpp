/*
 * Finds the process's sockets by walking /proc/self/fd, so no socket has to be registered here.
 * EachDescriptor hands each number to a callback, which returns true to go on or false to stop;
 * the callbacks ask the kernel what the descriptor is and pass over those that do not fit.
 */
#include "platform/net/socket_stats.h"

#include <dirent.h>
#include <netinet/in.h>
#include <linux/tcp.h>  // the system's tcp_info, with its byte and segment counts
#include <sys/socket.h>

#include <cstdlib>
#include <functional>

namespace plat::net {

namespace {

// Calls `f` with every open descriptor of the process.
void EachDescriptor(const std::function<bool(int)>& f) {
    DIR* d = opendir("/proc/self/fd");
    if (!d) return;
    const int own = dirfd(d);
    while (dirent* e = readdir(d)) {
        char* end = nullptr;
        const long fd = std::strtol(e->d_name, &end, 10);
        // Skips "." and "..", which are not numbers, and the descriptor opened for this very
        // listing.
        if (end == e->d_name || *end != '\0' || fd == own) continue;
        if (!f(static_cast<int>(fd))) break;
    }
    closedir(d);
}

}  // namespace

TcpTotals ProcessTcpTotals() {
    TcpTotals t;
    EachDescriptor([&](int fd) {
        tcp_info info{};
        socklen_t n = sizeof info;
        // Fails for anything but a TCP socket, which filters the descriptors.
        if (getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &n) != 0) return true;
        t.segmentsOut += info.tcpi_segs_out;
        t.segmentsIn += info.tcpi_segs_in;
        t.bytesOut += info.tcpi_bytes_acked;
        t.bytesIn += info.tcpi_bytes_received;
        return true;
    });
    return t;
}

bool WidenListenQueue(uint16_t port) {
    bool done = false;
    EachDescriptor([&](int fd) {
        int listening = 0;
        socklen_t n = sizeof listening;
        if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &n) != 0 || !listening) return true;
        sockaddr_in a{};
        socklen_t len = sizeof a;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0 || a.sin_family != AF_INET ||
            ntohs(a.sin_port) != port)
            return true;
        // On Linux, listen on a socket already listening just changes its queue length.
        done = listen(fd, SOMAXCONN) == 0;
        return false;
    });
    return done;
}

}  // namespace plat::net
