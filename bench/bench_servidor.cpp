// A dedicated server's frame with 20 clients on loopback: the server hosts
// without a driver of its own, each client joins with one bot that the AI
// drives round the sample circuit, practice then the race. One iteration
// is one frame of 15 ms: every client ticks, then the server; the time
// counted is the server's tick in CPU time of its thread. Counters: the
// server's share of one core at 66 frames a second, and the peak resident
// memory of the process (all 21 players share it; the server's own part
// is below that figure).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <ctime>
#include <thread>
#include <memory>
#include <string>
#include <vector>

#include "bench/muestra_bench.h"
#include "net/juego/sesion_red.h"
#include "platform/net/net_start.h"

namespace {

constexpr int kClientes = 20;
constexpr int kLag = 15;

double CpuHilo() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double PicoMemoriaMB() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return static_cast<double>(r.ru_maxrss) / 1024.0;
}

void Tick(SesionRed& s) {
    int lag = kLag;
    s.DXTimerTimer(lag);
}

void BM_Servidor20Clientes(benchmark::State& state) {
    static MuestraBench muestra("brakkon-bench-servidor");
    if (!muestra.Circuito()) {
        state.SkipWithError(muestra.Error().c_str());
        return;
    }
    const TCircuito& circuito = *muestra.Circuito();
    SesionRed servidor(circuito, 1, 32);
    servidor.EsServidorDedicado = true;
    servidor.NombreEquipo = "SERVIDOR";
    servidor.PuertoPropio = std::to_string(plat::net::FreePort());
    if (!servidor.IniciarConexion(true)) {
        state.SkipWithError("the server did not open its game");
        return;
    }
    servidor.TiempoPractica = 1;
    servidor.sb_PracticaClick();
    std::vector<std::unique_ptr<SesionRed>> clientes;
    for (int i = 0; i < kClientes; ++i) {
        auto c = std::make_unique<SesionRed>(circuito, static_cast<uint32_t>(100 + i), 32);
        c->NombreEquipo = "EQUIPO" + std::to_string(i);
        c->PuertoPropio = std::to_string(plat::net::FreePort());
        c->IdPartidaWeb = "127.0.0.1:" + servidor.PuertoPropio;
        if (!c->IniciarConexion(false)) {
            state.SkipWithError("a client did not join");
            return;
        }
        // The server's settings come first, then the client's bot joins.
        // Bounded in real time: the transport's sender threads deliver meanwhile.
        for (int k = 0; k < 5000 && c->TipoSesion == SesionNinguna; ++k) {
            Tick(servidor);
            c->AtenderRed(kLag);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The race number from the server, which answers on its own tick.
        const std::string nombre = "BOT" + std::to_string(i);
        c->PedirNumeroAlServidor(nombre);
        for (int k = 0; k < 5000 && c->Partida.NumeroAsignado == 0; ++k) {
            Tick(servidor);
            c->AtenderRed(kLag);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (c->Partida.NumeroAsignado <= 0) {
            state.SkipWithError("a client got no race number");
            return;
        }
        TCoche& bot = c->Partida.CrearCocheLocal(c->Partida.NumeroAsignado, nombre, true);
        c->UnirJugador(bot);
        bot.RetrasoSalida = 0;
        clientes.push_back(std::move(c));
    }
    int frames = 0;
    bool carrera = false;
    double cpu = 0;
    for (auto _ : state) {
        for (auto& c : clientes) Tick(*c);
        const double antes = CpuHilo();
        Tick(servidor);
        const double usado = CpuHilo() - antes;
        cpu += usado;
        state.SetIterationTime(usado);
        // After 20 s of practice the race starts.
        if (!carrera && ++frames == 20000 / kLag) {
            servidor.sb_CarreraClick();
            carrera = true;
        }
    }
    const double porTick = state.iterations() ? cpu / static_cast<double>(state.iterations()) : 0;
    state.counters["cpu_us_tick"] = porTick * 1e6;
    state.counters["nucleo_pct"] = porTick / (kLag / 1000.0) * 100.0;
    state.counters["pico_MB"] = PicoMemoriaMB();
    size_t coches = 0;
    for (const TCoche* c : servidor.ListaCoches) coches += c->Local ? 0 : 1;
    state.counters["coches"] = static_cast<double>(coches);
    for (auto& c : clientes) c->Partida.AbandonarPartida(false);
    servidor.Partida.AbandonarPartida(false);
}
BENCHMARK(BM_Servidor20Clientes)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(4000);

}  // namespace
