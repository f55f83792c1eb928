#pragma once
// A program started by a test with pipes on its standard input and output:
// the test writes orders and waits for the lines it tells. Every wait is
// for a line, bounded in real time by a generous limit that only a hung
// program reaches; a program that ends, or tells "rechazado ..." (a refused
// join), fails the wait at once with what it said.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/esperas.h"

extern char** environ;

namespace pruebas {

// One driver process with pipes on its standard input and output.
class Proceso {
public:
    explicit Proceso(std::vector<std::string> args) {
        // An order to a program that has ended is not written; the wait that
        // follows tells so (the program itself keeps the usual SIGPIPE).
        ::signal(SIGPIPE, SIG_IGN);
        int entrada[2], salida[2];
        if (::pipe(entrada) != 0 || ::pipe(salida) != 0) return;
        posix_spawnattr_t atributos;
        posix_spawnattr_init(&atributos);
        sigset_t porDefecto;
        sigemptyset(&porDefecto);
        sigaddset(&porDefecto, SIGPIPE);
        posix_spawnattr_setsigdefault(&atributos, &porDefecto);
        posix_spawnattr_setflags(&atributos, POSIX_SPAWN_SETSIGDEF);
        posix_spawn_file_actions_t acciones;
        posix_spawn_file_actions_init(&acciones);
        posix_spawn_file_actions_adddup2(&acciones, entrada[0], 0);
        posix_spawn_file_actions_adddup2(&acciones, salida[1], 1);
        posix_spawn_file_actions_addclose(&acciones, entrada[1]);
        posix_spawn_file_actions_addclose(&acciones, salida[0]);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &acciones, &atributos, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&acciones);
        posix_spawnattr_destroy(&atributos);
        ::close(entrada[0]);
        ::close(salida[1]);
        escribir_ = entrada[1];
        leer_ = salida[0];
        ::fcntl(leer_, F_SETFL, O_NONBLOCK);
        if (pid_ <= 0) terminado_ = true;
        // Reads ready once the process ends: its end is waited for, not looked for.
        if (pid_ > 0) fin_ = testsupport::DescriptorFin(pid_);
    }
    ~Proceso() {
        if (fin_ >= 0) ::close(fin_);
        ::close(escribir_);
        ::close(leer_);
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Proceso(const Proceso&) = delete;
    Proceso& operator=(const Proceso&) = delete;

    bool Vivo() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }
    // The program closed its output (it ended).
    bool Terminado() const { return terminado_; }
    // Waits (at most `ms`) for the program to end, reading what it says
    // meanwhile: its exit status (128 + the signal when one ended it), or
    // nothing when it is still running.
    std::optional<int> Fin(int ms = 60000) {
        const auto limite = Reloj::now() + std::chrono::milliseconds(ms);
        while (pid_ > 0) {
            int estado = 0;
            const pid_t r = ::waitpid(pid_, &estado, WNOHANG);
            if (r == pid_) {
                pid_ = -1;
                Leer(0);
                return WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
            }
            if (r < 0 || fin_ < 0 || Reloj::now() >= limite) return std::nullopt;
            // A line, its output closing, or the process going (a sanitizer's
            // report may come after its output closed) ends this wait.
            pollfd p[2] = {{fin_, POLLIN, 0}, {leer_, POLLIN, 0}};
            if (::poll(p, terminado_ ? 1 : 2, Restante(limite)) > 0 && (p[1].revents & (POLLIN | POLLHUP))) Leer(0);
        }
        return std::nullopt;
    }
    void Orden(const std::string& linea) {
        const std::string l = linea + "\n";
        // A program that has ended takes no order; the wait that follows says so.
        if (::write(escribir_, l.data(), l.size()) < 0) return;
    }

    // Waits (at most `ms`) for the line `esperada` among those not yet
    // passed by Hasta; true when it came.
    bool Espera(const std::string& esperada, int ms = 60000) {
        if (Buscar([&](const std::string& l) { return l == esperada; }, ms)) return true;
        ADD_FAILURE() << "no llego: " << esperada << Motivo();
        return false;
    }
    // The lines that came after the last call, up to and including `fin`
    // (at most `ms` of waiting); the next call starts after them.
    std::vector<std::string> Hasta(const std::string& fin, int ms = 60000) {
        const std::optional<size_t> k = Buscar([&](const std::string& l) { return l == fin; }, ms);
        if (!k) {
            ADD_FAILURE() << "no llego: " << fin << Motivo();
            return {};
        }
        return Pasar(*k);
    }
    // The same up to the first line that starts with `inicio`.
    std::vector<std::string> HastaInicio(const std::string& inicio, int ms = 60000) {
        const std::optional<size_t> k = Buscar([&](const std::string& l) { return l.rfind(inicio, 0) == 0; }, ms);
        if (!k) {
            ADD_FAILURE() << "no llego: " << inicio << "..." << Motivo();
            return {};
        }
        return Pasar(*k);
    }
    // Waits for a line that starts with `inicio` and passes it (with the
    // lines before it), so the next wait looks at what came after; the
    // line, or nothing (and a failure) when it did not come.
    std::optional<std::string> Pasa(const std::string& inicio, int ms = 60000) {
        const std::optional<size_t> k = Buscar([&](const std::string& l) { return l.rfind(inicio, 0) == 0; }, ms);
        if (!k) {
            ADD_FAILURE() << "no llego: " << inicio << "..." << Motivo();
            return std::nullopt;
        }
        std::string linea = lineas_[*k];
        Pasar(*k);
        return linea;
    }

    // Reads what the program writes, as it comes, until `bien` holds (at
    // most `ms`); false when the program ended or the time ran out first.
    bool HastaQue(const std::function<bool()>& bien, int ms = 60000) {
        const auto limite = Reloj::now() + std::chrono::milliseconds(ms);
        for (;;) {
            Leer(0);
            if (bien()) return true;
            if (terminado_ || Reloj::now() >= limite) return false;
            Leer(Restante(limite));
        }
    }

    // Reads what has come (without waiting) and tells whether a line that
    // starts with `inicio` is among it; the first such line goes to `linea`.
    bool Llego(const std::string& inicio, std::string* linea = nullptr) {
        Leer(0);
        for (size_t k = visto_; k < lineas_.size(); ++k)
            if (lineas_[k].rfind(inicio, 0) == 0) {
                if (linea) *linea = lineas_[k];
                return true;
            }
        return false;
    }

    // Reads what has come (without waiting) and tells whether the line
    // `linea` is among the lines not yet passed.
    bool Dijo(const std::string& linea) {
        Leer(0);
        return std::find(lineas_.begin() + static_cast<long>(visto_), lineas_.end(), linea) != lineas_.end();
    }

    // Everything the program wrote so far (the "hecho" lines left out), for
    // a failure's message and for waits that look for a part of it: kept as
    // it comes, as the waits ask for it every few frames of a long game.
    const std::string& Salida() const { return salida_; }

    // "hecho" lines told so far: a frame step done on the test's clock
    // (they are counted, not kept among the lines).
    uint64_t Hechos() const { return hechos_; }
    // Waits until the program has told `n` "hecho" lines in all; false
    // when it ended, refused or hung (at most `ms`) first.
    bool EsperaHechos(uint64_t n, int ms = 60000) {
        if (HastaQue([&] { return hechos_ >= n || Rechazado(); }, ms) && hechos_ >= n) return true;
        ADD_FAILURE() << "sin paso " << n << Motivo();
        return false;
    }

private:
    using Reloj = std::chrono::steady_clock;

    static int Restante(Reloj::time_point limite) { return testsupport::MsHasta(limite); }
    // The index of the first line from `visto_` on that `es` takes, read
    // as it comes; nothing when the program ended, refused or took too long.
    std::optional<size_t> Buscar(const std::function<bool(const std::string&)>& es, int ms) {
        const auto limite = Reloj::now() + std::chrono::milliseconds(ms);
        size_t k = visto_;
        for (;;) {
            for (; k < lineas_.size(); ++k)
                if (es(lineas_[k])) return k;
            if (terminado_ || Rechazado() || Reloj::now() >= limite) return std::nullopt;
            Leer(Restante(limite));
        }
    }
    std::vector<std::string> Pasar(size_t k) {
        std::vector<std::string> r(lineas_.begin() + static_cast<long>(visto_), lineas_.begin() + static_cast<long>(k) + 1);
        visto_ = k + 1;
        return r;
    }
    bool Rechazado() const { return rechazo_ != std::string::npos; }
    std::string Motivo() const {
        const char* porque = Rechazado() ? " (the join was refused)" : terminado_ ? " (the program ended)" : " (in time)";
        return std::string(porque) + "\n" + Salida();
    }
    // Reads everything that is there, waiting at most `ms` for something to come.
    void Leer(int ms) {
        pollfd p{leer_, POLLIN, 0};
        if (terminado_ || ::poll(&p, 1, ms) <= 0) return;
        char b[4096];
        for (;;) {
            const ssize_t n = ::read(leer_, b, sizeof b);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) terminado_ = true;
            if (n <= 0) return;
            for (ssize_t k = 0; k < n; ++k) {
                if (b[k] != '\n') {
                    parcial_ += b[k];
                    salida_ += b[k];
                    continue;
                }
                if (parcial_ == "hecho") {
                    ++hechos_;
                    salida_.resize(salida_.size() - parcial_.size());
                } else {
                    if (parcial_.rfind("rechazado", 0) == 0 && !Rechazado()) rechazo_ = lineas_.size();
                    lineas_.push_back(parcial_);
                    salida_ += '\n';
                }
                parcial_.clear();
            }
        }
    }

    size_t visto_ = 0;
    size_t rechazo_ = std::string::npos;  // the line of a refused join
    uint64_t hechos_ = 0;
    bool terminado_ = false;
    pid_t pid_ = -1;
    int escribir_ = -1, leer_ = -1;
    int fin_ = -1;  // the process's descriptor (pidfd)
    std::vector<std::string> lineas_;
    std::string parcial_;
    std::string salida_;  // every line with its end, then the partial one
};

}  // namespace pruebas
