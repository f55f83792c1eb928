#pragma once
// What the test-driven programs share: a line told on standard output at
// once, and a whole line from standard input when one is there (never waits).
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <string>

inline void Decir(const std::string& linea) {
    std::printf("%s\n", linea.c_str());
    std::fflush(stdout);
}

// "fin" when the input has closed.
inline bool LineaDisponible(std::string& pendiente, std::string& linea) {
    pollfd p{0, POLLIN, 0};
    while (::poll(&p, 1, 0) > 0 && (p.revents & (POLLIN | POLLHUP))) {
        char c;
        if (::read(0, &c, 1) != 1) {
            linea = "fin";
            return true;
        }
        if (c == '\n') {
            linea = pendiente;
            pendiente.clear();
            return true;
        }
        pendiente += c;
    }
    return false;
}
