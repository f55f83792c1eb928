// A host's frame under a flood of links: 32 places, no car but the host's,
// and two crowds of 60 links from 30 addresses each that answer their
// welcome as a client does and open again at once whenever the host drops
// them (tools/inundacion/multitud.h, as brakkon-inundacion runs them). Every
// frame the host takes what connected and makes way for it, so nearly every
// link of the crowds comes and goes each frame. One iteration is one frame
// of 15 ms: the crowds' step, then the host's tick; the time counted is the
// host's tick in CPU time of its thread. Counters: links the crowds opened
// per frame, and the host's CPU per link admitted.
#include <benchmark/benchmark.h>

#include <ctime>
#include <string>

#include "bench/muestra_bench.h"
#include "net/juego/sesion_red.h"
#include "platform/net/net_start.h"
#include "tools/inundacion/multitud.h"

namespace {

constexpr int kLag = 15;

double CpuHilo() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_HostBajoInundacion(benchmark::State& state) {
    static MuestraBench muestra("brakkon-bench-inundacion");
    if (!muestra.Circuito()) {
        state.SkipWithError(muestra.Error().c_str());
        return;
    }
    SesionRed host(*muestra.Circuito(), 1, 32);
    host.NombreEquipo = "HOST";
    host.PuertoPropio = std::to_string(plat::net::FreePort());
    if (!host.IniciarConexion(true)) {
        state.SkipWithError("the host did not open its game");
        return;
    }
    host.sb_PracticaClick();
    inundacion::Multitud crowds[2];
    for (int n = 0; n < 2; ++n) {
        crowds[n].reconecta = true;
        crowds[n].vidaMs = 4500;
        crowds[n].habla = inundacion::Habla::Cliente;
        crowds[n].Empezar(static_cast<uint16_t>(std::stoi(host.PuertoPropio)), 60, 30, 21 + n);
    }
    double cpu = 0;
    for (auto _ : state) {
        for (auto& m : crowds) m.Paso(kLag);
        int lag = kLag;
        const double antes = CpuHilo();
        host.DXTimerTimer(lag);
        const double usado = CpuHilo() - antes;
        cpu += usado;
        state.SetIterationTime(usado);
    }
    const double abiertas = static_cast<double>(crowds[0].abiertas + crowds[1].abiertas);
    const double frames = static_cast<double>(state.iterations());
    state.counters["enlaces_fotograma"] = frames > 0 ? abiertas / frames : 0;
    state.counters["cpu_us_enlace"] = abiertas > 0 ? cpu / abiertas * 1e6 : 0;
    host.Partida.AbandonarPartida(false);
}
BENCHMARK(BM_HostBajoInundacion)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(1000);

}  // namespace
