// A headless race of 19 bots over 5 laps of the sample circuit: simulation
// only, no drawing. Reported as simulated seconds per wall second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <system_error>

#include "engine/circuito.h"
#include "tools/carrera_bots.h"
#include "bench/muestra_bench.h"

namespace {

constexpr int kBots = 19;
constexpr int kVueltas = 5;
constexpr int kLag = 30;

void BM_CarreraBots(benchmark::State& state) {
    // The sample circuit, generated once.
    static const MuestraBench muestra("brakkon-bench-bots");
    if (!muestra.Circuito()) {
        state.SkipWithError(muestra.Error().c_str());
        return;
    }
    // The race ends when every bot has done its laps, or after twice the
    // reference time of the race for the slowest.
    const int maxPasos = static_cast<int>(2 * kVueltas * muestra.Circuito()->DatosIA.Tiempo * 86400 * 1000 / kLag) + 2000;
    double simulados = 0;
    int64_t vueltas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto carrera = std::make_unique<generador::CarreraBots>(*muestra.Circuito(), kBots, kVueltas);
        for (TCoche* c : carrera->Coches()) c->Gasolina = 150;
        state.ResumeTiming();
        int pasos = 0;
        auto terminada = [&] {
            for (size_t i = 0; i < carrera->Coches().size(); ++i)
                if (carrera->CrucesMeta(i) <= kVueltas) return false;
            return true;
        };
        while (pasos < maxPasos && !terminada()) {
            carrera->Paso(kLag);
            ++pasos;
        }
        simulados += pasos * kLag / 1000.0;
        state.PauseTiming();
        for (size_t i = 0; i < carrera->Coches().size(); ++i) vueltas += std::max(0, carrera->CrucesMeta(i) - 1);
        carrera.reset();
        state.ResumeTiming();
    }
    state.counters["segundos_simulados_por_segundo"] = benchmark::Counter(simulados, benchmark::Counter::kIsRate);
    state.counters["vueltas_por_bot"] =
        benchmark::Counter(static_cast<double>(vueltas) / kBots, benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(BM_CarreraBots)->Unit(benchmark::kMillisecond)->Iterations(1);
