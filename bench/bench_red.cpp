// The network transport on loopback: how many batches a host pushes to 20
// clients, and what 20 bot cars cost on the wire when their own car step
// feeds a client's transport at the frame rate, with the host in a process
// of its own (the brakkon-red driver) sending the cars' states back out.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "net/qnb_online.h"
#include "net/transporte_coche_qnb.h"
#include "platform/net/net_start.h"
#include "tools/carrera_bots.h"
#include "bench/muestra_bench.h"

extern char** environ;

namespace {

constexpr int kClientes = 20;

void Drenar(std::vector<std::unique_ptr<TQNBOnline>>& clientes) {
    for (auto& c : clientes) c->AtenderRed(0);
}

// Batches of 120 bytes from a host to 20 joined clients, each read by its
// client: frames per second pushed by the host (a frame = one batch to one
// client).
void BM_HostLotesA20Clientes(benchmark::State& state) {
    const uint16_t puerto = plat::net::FreePort();
    TQNBOnline host(true, state.range(0) == 0, 32);
    if (!host.CrearServidor(puerto, "HOST")) {
        state.SkipWithError("no host");
        return;
    }
    host.UDPActivo = false;
    host.Registro = [](const std::string&) {};
    int recibidos = 0;
    std::vector<std::unique_ptr<TQNBOnline>> clientes;
    for (int i = 0; i < kClientes; ++i) {
        auto c = std::make_unique<TQNBOnline>(true, true, 32);
        c->OnMensajeRecibido = [&](TQNBEquipo&, const std::string&, uint16_t) { ++recibidos; };
        if (!c->Conectar("127.0.0.1", puerto, plat::net::FreePort(), "C" + std::to_string(i), false)) {
            state.SkipWithError("no client");
            return;
        }
        clientes.push_back(std::move(c));
        // The listening socket's queue is short: accept as they come.
        for (int k = 0; k < 50 && host.Equipos().size() < clientes.size() + 1; ++k) {
            host.AtenderRed(0);
            Drenar(clientes);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    for (int i = 0; i < 2000 && host.Equipos().size() < kClientes + 1; ++i) {
        host.AtenderRed(0);
        Drenar(clientes);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const std::string lote(120, 'x');
    int64_t enviados = 0;
    // One round: every client gets the batch in its turn and reads it.
    for (auto _ : state) {
        host.AcumularSubTrama(true, "\x05" + lote, false);
        for (int slot = 0; slot < 4; ++slot) host.EnviarTramaTurno(15);
        enviados += kClientes;
        for (int i = 0; i < 100000 && recibidos < enviados; ++i) Drenar(clientes);
    }
    state.counters["tramas_por_segundo"] = benchmark::Counter(static_cast<double>(recibidos), benchmark::Counter::kIsRate);
}

// The driver process with pipes on its standard input and output.
class Driver {
public:
    Driver(const std::string& programa, const std::string& puerto) {
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) return;
        posix_spawn_file_actions_t a;
        posix_spawn_file_actions_init(&a);
        posix_spawn_file_actions_adddup2(&a, in[0], 0);
        posix_spawn_file_actions_adddup2(&a, out[1], 1);
        std::string p = programa, m = "host", pu = puerto, n = "HOST";
        char* argv[] = {p.data(), m.data(), pu.data(), n.data(), nullptr};
        if (posix_spawn(&pid, argv[0], &a, nullptr, argv, environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&a);
        ::close(in[0]);
        ::close(out[1]);
        escribir_ = in[1];
        leer_ = out[0];
    }
    ~Driver() {
        Orden("fin");
        if (pid > 0) ::waitpid(pid, nullptr, 0);
        ::close(escribir_);
        ::close(leer_);
    }
    void Orden(const std::string& l) {
        const std::string s = l + "\n";
        if (::write(escribir_, s.data(), s.size()) < 0) return;
    }
    // The next output line starting with the prefix (waits up to 5 s).
    std::string Linea(const std::string& prefijo) {
        std::string linea;
        for (int i = 0; i < 5000; ++i) {
            pollfd p{leer_, POLLIN, 0};
            if (::poll(&p, 1, 1) <= 0) continue;
            char c;
            while (::read(leer_, &c, 1) == 1) {
                if (c != '\n') {
                    linea += c;
                    continue;
                }
                if (linea.rfind(prefijo, 0) == 0) return linea;
                linea.clear();
                break;
            }
        }
        return {};
    }
    // CPU time of the process so far, in clock ticks.
    long Cpu() const {
        std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
        std::string s((std::istreambuf_iterator<char>(f)), {});
        std::istringstream campos(s.substr(s.rfind(')') + 2));
        std::string x;
        long utime = 0, stime = 0;
        for (int i = 3; i <= 15 && campos >> x; ++i) {
            if (i == 14) utime = std::stol(x);
            if (i == 15) stime = std::stol(x);
        }
        return utime + stime;
    }
    pid_t pid = -1;

private:
    int escribir_ = -1, leer_ = -1;
};

// 20 bots on the sample circuit, stepped every 30 ms of real time for five
// seconds; their car step feeds a client joined to a host in its own process.
void BM_CochesEnRed(benchmark::State& state) {
    static const MuestraBench muestra("brakkon-bench-red");
    const std::string programa =
        (std::filesystem::path(BRAKKON_TOOLS_DIR) / "brakkon-red").string();
    if (!muestra.Circuito() || !std::filesystem::exists(programa)) {
        state.SkipWithError("no sample circuit or no brakkon-red");
        return;
    }
    constexpr int kCoches = 20, kLag = 30, kSegundos = 5;
    for (auto _ : state) {
        const std::string puerto = std::to_string(plat::net::FreePort());
        Driver host(programa, puerto);
        if (host.Linea("id ").empty()) {
            state.SkipWithError("host did not start");
            return;
        }
        host.Orden("eco");
        TQNBOnline cliente(true, true, 8);
        if (!cliente.Conectar("127.0.0.1", static_cast<uint16_t>(std::stoi(puerto)), plat::net::FreePort(), "BOTS",
                              false)) {
            state.SkipWithError("no client");
            return;
        }
        TransporteCocheQNB red(cliente);
        generador::CarreraBots carrera(*muestra.Circuito(), kCoches, 3);
        for (TCoche* c : carrera.Coches()) c->Entorno.Red = &red;
        for (int i = 0; i < 200 && cliente.EquipoPropio->Id == 0; ++i) {
            cliente.AtenderRed(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Warm up (UDP handshake), then measure.
        auto frame = std::chrono::steady_clock::now();
        auto correr = [&](int frames) {
            for (int f = 0; f < frames; ++f) {
                cliente.AtenderRed(kLag);
                carrera.Paso(kLag);
                cliente.EnviarTramaTurno(kLag);
                frame += std::chrono::milliseconds(kLag);
                std::this_thread::sleep_until(frame);
            }
        };
        correr(100);
        host.Orden("bytes");
        const double hostAntes = std::stod(host.Linea("bytes ").substr(6));
        const uint64_t clienteAntes = cliente.BytesEnviados;
        const long cpuAntes = host.Cpu();
        correr(kSegundos * 1000 / kLag);
        const long cpuDespues = host.Cpu();
        host.Orden("bytes");
        const double hostDespues = std::stod(host.Linea("bytes ").substr(6));
        const double segundos = kSegundos;
        state.counters["cliente_bytes_s_por_coche"] =
            static_cast<double>(cliente.BytesEnviados - clienteAntes) / segundos / kCoches;
        state.counters["host_bytes_s_por_coche"] = (hostDespues - hostAntes) / segundos / kCoches;
        state.counters["host_cpu_pct"] =
            100.0 * static_cast<double>(cpuDespues - cpuAntes) / static_cast<double>(sysconf(_SC_CLK_TCK)) / segundos;
        state.counters["udp"] = cliente.EquipoPropio->UDPFunciona ? 1 : 0;
        cliente.Salir();
    }
}

}  // namespace

// Arg 1: one shared ring and sender thread; 0: a ring and thread per peer.
BENCHMARK(BM_HostLotesA20Clientes)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CochesEnRed)->Iterations(1)->Unit(benchmark::kMillisecond);
