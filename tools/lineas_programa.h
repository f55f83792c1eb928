#pragma once
// What the test-driven programs share: a line told on standard output at
// once, and a whole line from standard input when one is there (never waits).
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

inline void Decir(const std::string& linea) {
    std::printf("%s\n", linea.c_str());
    std::fflush(stdout);
}

// "fin" when the input has closed. What has come is read in one go and
// kept in `pendiente` until its lines are taken.
inline bool LineaDisponible(std::string& pendiente, std::string& linea) {
    for (;;) {
        const size_t fin = pendiente.find('\n');
        if (fin != std::string::npos) {
            linea = pendiente.substr(0, fin);
            pendiente.erase(0, fin + 1);
            return true;
        }
        pollfd p{0, POLLIN, 0};
        if (::poll(&p, 1, 0) <= 0 || !(p.revents & (POLLIN | POLLHUP))) return false;
        char b[4096];
        const ssize_t n = ::read(0, b, sizeof b);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            linea = "fin";
            return true;
        }
        pendiente.append(b, static_cast<size_t>(n));
    }
}
