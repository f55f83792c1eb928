#pragma once
// A program started by a test with pipes on its standard input and output:
// the test writes orders and waits for the lines it tells.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

extern char** environ;

namespace pruebas {

// One driver process with pipes on its standard input and output.
class Proceso {
public:
    explicit Proceso(std::vector<std::string> args) {
        int entrada[2], salida[2];
        if (::pipe(entrada) != 0 || ::pipe(salida) != 0) return;
        posix_spawn_file_actions_t acciones;
        posix_spawn_file_actions_init(&acciones);
        posix_spawn_file_actions_adddup2(&acciones, entrada[0], 0);
        posix_spawn_file_actions_adddup2(&acciones, salida[1], 1);
        posix_spawn_file_actions_addclose(&acciones, entrada[1]);
        posix_spawn_file_actions_addclose(&acciones, salida[0]);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &acciones, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&acciones);
        ::close(entrada[0]);
        ::close(salida[1]);
        escribir_ = entrada[1];
        leer_ = salida[0];
        ::fcntl(leer_, F_SETFL, O_NONBLOCK);
    }
    ~Proceso() {
        ::close(escribir_);
        ::close(leer_);
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    bool Vivo() const { return pid_ > 0; }
    // Waits (at most `ms`) for the program to end: its exit code (128 plus
    // the signal for one killed), or -1 when it goes on.
    int Fin(int ms = 30000) {
        for (int i = 0; i < ms && pid_ > 0; i += 10) {
            int estado = 0;
            if (::waitpid(pid_, &estado, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
            }
            Leer();
            ::usleep(10000);
        }
        return -1;
    }
    pid_t Pid() const { return pid_; }
    void Orden(const std::string& linea) {
        const std::string l = linea + "\n";
        EXPECT_EQ(::write(escribir_, l.data(), l.size()), static_cast<ssize_t>(l.size()));
    }
    // Waits (at most `ms`, ten seconds by default) for a line; true when it came.
    bool Espera(const std::string& esperada, int ms = 10000) {
        for (int i = 0; i < ms; ++i) {
            for (size_t k = visto_; k < lineas_.size(); ++k)
                if (lineas_[k] == esperada) return true;
            Leer();
        }
        ADD_FAILURE() << "no llego: " << esperada;
        return false;
    }
    // The lines that came after the last call, up to and including `fin`
    // (at most `ms` of waiting); the next call starts after them.
    std::vector<std::string> Hasta(const std::string& fin, int ms = 10000) {
        for (int i = 0; i < ms; ++i) {
            for (size_t k = visto_; k < lineas_.size(); ++k)
                if (lineas_[k] == fin) {
                    std::vector<std::string> r(lineas_.begin() + static_cast<long>(visto_), lineas_.begin() + static_cast<long>(k) + 1);
                    visto_ = k + 1;
                    return r;
                }
            Leer();
        }
        ADD_FAILURE() << "no llego: " << fin;
        return {};
    }

    // Reads what has come (without waiting) and tells whether a line that
    // starts with `inicio` is among it; the first such line goes to `linea`.
    bool Llego(const std::string& inicio, std::string* linea = nullptr) {
        Leer();
        for (size_t k = visto_; k < lineas_.size(); ++k)
            if (lineas_[k].rfind(inicio, 0) == 0) {
                if (linea) *linea = lineas_[k];
                return true;
            }
        return false;
    }

    // Everything the program wrote so far, for a failure's message.
    std::string Salida() const {
        std::string r;
        for (const std::string& l : lineas_) r += l + "\n";
        return r + parcial_;
    }

private:
    void Leer() {
        pollfd p{leer_, POLLIN, 0};
        if (::poll(&p, 1, 1) <= 0) return;
        char b[512];
        const ssize_t n = ::read(leer_, b, sizeof b);
        for (ssize_t k = 0; k < n; ++k) {
            if (b[k] == '\n') {
                lineas_.push_back(parcial_);
                parcial_.clear();
            } else {
                parcial_ += b[k];
            }
        }
    }

    size_t visto_ = 0;
    pid_t pid_ = -1;
    int escribir_ = -1, leer_ = -1;
    std::vector<std::string> lineas_;
    std::string parcial_;
};

}  // namespace pruebas
