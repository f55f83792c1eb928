#pragma once
// A pipe a test writes lines into, as a terminal or a test's program would.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace pruebas_core {

struct Tubo {
    int fd[2]{-1, -1};
    Tubo() { EXPECT_EQ(::pipe(fd), 0); }
    ~Tubo() {
        for (int f : fd)
            if (f >= 0) ::close(f);
    }
    void Escribir(const std::string& s) { ASSERT_EQ(::write(fd[1], s.data(), s.size()), static_cast<ssize_t>(s.size())); }
    // The writing end closed: what is in the pipe is the last.
    void Cerrar() {
        ::close(fd[1]);
        fd[1] = -1;
    }
};

}  // namespace pruebas_core
