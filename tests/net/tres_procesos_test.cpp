// A session across three processes on loopback (the brakkon-red driver): a
// host and two clients join, carry batches by UDP and TCP, and when the host
// quits its backup takes over and the other client follows.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "tests/net/red_fixture.h"

extern char** environ;

namespace {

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
    void Orden(const std::string& linea) {
        const std::string l = linea + "\n";
        EXPECT_EQ(::write(escribir_, l.data(), l.size()), static_cast<ssize_t>(l.size()));
    }
    // Waits (at most ten seconds) for a line; true when it came.
    bool Espera(const std::string& esperada) {
        for (int i = 0; i < 10000; ++i) {
            for (auto& l : lineas_)
                if (l == esperada) return true;
            pollfd p{leer_, POLLIN, 0};
            if (::poll(&p, 1, 1) > 0) {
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
        }
        ADD_FAILURE() << "no llego: " << esperada;
        return false;
    }

private:
    pid_t pid_ = -1;
    int escribir_ = -1, leer_ = -1;
    std::vector<std::string> lineas_;
    std::string parcial_;
};

TEST(TresProcesos, JoinCarryBatchesAndFollowTheBackupWhenTheHostQuits) {
    const std::string programa = std::string(BRAKKON_BASE_DIR) + "/brakkon-red";
    if (!std::filesystem::exists(programa)) GTEST_SKIP() << "sin " << programa;
    const std::string ph = std::to_string(plat::net::FreePort());
    const std::string pa = std::to_string(plat::net::FreePort());
    const std::string pb = std::to_string(plat::net::FreePort());
    // Time runs ten times faster in the drivers' timers.
    Proceso h({programa, "host", ph, "HOST", "10"});
    ASSERT_TRUE(h.Vivo());
    ASSERT_TRUE(h.Espera("id 1"));
    Proceso a({programa, "join", ph, pa, "ANA", "S", "10"});
    ASSERT_TRUE(a.Espera("id 2"));
    Proceso b({programa, "join", ph, pb, "BEA", "N", "10"});
    ASSERT_TRUE(b.Espera("id 3"));
    ASSERT_TRUE(a.Espera("entra 3"));
    // The UDP handshakes succeed; droppable batches then travel by datagram.
    ASSERT_TRUE(a.Espera("udp 1"));
    ASSERT_TRUE(b.Espera("udp 1"));
    h.Orden("lote del-host");
    a.Orden("lote de-ana");
    b.Orden("fiable de-bea");
    ASSERT_TRUE(a.Espera("msg 1 del-host"));
    ASSERT_TRUE(b.Espera("msg 1 del-host"));
    ASSERT_TRUE(h.Espera("msg 2 de-ana"));
    ASSERT_TRUE(h.Espera("msg 3 de-bea"));
    // The host quits: ANA (the backup) takes over, BEA follows it.
    h.Orden("salir");
    ASSERT_TRUE(h.Espera("salida"));
    ASSERT_TRUE(a.Espera("nuevo 2"));
    ASSERT_TRUE(b.Espera("nuevo 2"));
    b.Orden("fiable sigue-bea");
    ASSERT_TRUE(a.Espera("msg 3 sigue-bea"));
    a.Orden("lote sigue-ana");
    ASSERT_TRUE(b.Espera("msg 2 sigue-ana"));
    a.Orden("fin");
    b.Orden("fin");
}

}  // namespace
