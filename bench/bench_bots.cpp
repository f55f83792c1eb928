// A headless race of 19 bots over 5 laps of the sample circuit, dry and wet:
// simulation only, no drawing. Reported as simulated seconds per wall second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <system_error>

#include "engine/circuito/circuito.h"
#include "tools/carrera_bots.h"
#include "bench/muestra_bench.h"

namespace {

constexpr int kBots = 19;
constexpr int kVueltas = 5;
constexpr int kLag = 30;

// The race as the tool runs it: grid, lights, laps to the flag, the cars
// touching, DRS and pit stops; dry (argument 0) or wet (1).
void BM_CarreraBots(benchmark::State& state) {
    // The sample circuit, generated once.
    static const MuestraBench muestra("brakkon-bench-bots");
    if (!muestra.Circuito()) {
        state.SkipWithError(muestra.Error().c_str());
        return;
    }
    generador::ModoCarrera modo;
    modo.Carrera = true;
    modo.Mojado = state.range(0) != 0;
    // The race ends at the flag, or after three times the reference time of
    // the race for the slowest.
    const int maxPasos = static_cast<int>(3 * kVueltas * muestra.Circuito()->DatosIA.Tiempo * 86400 * 1000 / kLag) + 2000;
    double simulados = 0;
    int64_t terminados = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto carrera = std::make_unique<generador::CarreraBots>(*muestra.Circuito(), kBots, kVueltas, 2026, nullptr, modo);
        state.ResumeTiming();
        int pasos = 0;
        while (pasos < maxPasos && !carrera->Terminada()) {
            carrera->Paso(kLag);
            ++pasos;
        }
        simulados += pasos * kLag / 1000.0;
        state.PauseTiming();
        for (const generador::Clasificado& d : carrera->Clasificacion()) terminados += d.Terminado;
        carrera.reset();
        state.ResumeTiming();
    }
    state.counters["segundos_simulados_por_segundo"] = benchmark::Counter(simulados, benchmark::Counter::kIsRate);
    state.counters["coches_en_meta"] = benchmark::Counter(static_cast<double>(terminados), benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(BM_CarreraBots)->Arg(0)->Arg(1)->ArgName("mojado")->Unit(benchmark::kMillisecond)->Iterations(1);
