// Reading the online game list when the service sends a long one: a reply
// of about 1 MB (some 5,300 records of 40 fields) read into games, beside a
// plain pass over the same bytes (counting the field marks) measured in the
// same run. The reader runs on the user-interface thread while the lobby
// waits. Goal: under 50 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "web/partidas_web.h"

namespace {

std::string Lista() {
    std::string cuerpo;
    for (int k = 0; cuerpo.size() < (1u << 20); ++k) {
        const std::string n = std::to_string(k);
        std::string f[41];
        f[1] = "Servidor " + n;
        f[2] = "10.0." + std::to_string(k % 250) + ".9:6500";
        f[3] = f[8] = "Brakkonring";
        f[4] = std::to_string(k % 12);
        f[5] = "Carrera";
        f[6] = "Partida de prueba <b>" + n + "</b>";
        f[10] = "ANA,PEDRO,EVA";
        f[11] = "16";
        f[12] = "S";
        f[13] = "112";
        f[15] = "es";
        f[16] = "C";
        for (int i : {23, 25, 28, 29, 30, 31, 32}) f[i] = "10";
        f[33] = "http://127.0.0.1/banner" + n + ".gif";
        for (int i = 1; i <= 40; ++i) cuerpo += f[i] + "#";
        cuerpo += "$@#";
    }
    return "@@brakkon#1#1#0# #0# #@@$$" + cuerpo + "$$FFIINN";
}

void LeerListaDeUnMega(benchmark::State& state) {
    const std::string lista = Lista();
    size_t partidas = 0;
    for (auto _ : state) {
        const TListaLeida r = LeerListaPartidas(lista);
        partidas = r.Partidas.size();
        benchmark::DoNotOptimize(partidas);
    }
    state.counters["games"] = static_cast<double>(partidas);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(lista.size()));
}

// The reference: one plain pass over the same bytes.
void PasadaSimpleDeUnMega(benchmark::State& state) {
    const std::string lista = Lista();
    for (auto _ : state) {
        size_t marcas = static_cast<size_t>(std::count(lista.begin(), lista.end(), '#'));
        benchmark::DoNotOptimize(marcas);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(lista.size()));
}

}  // namespace

BENCHMARK(LeerListaDeUnMega)->Unit(benchmark::kMillisecond);
BENCHMARK(PasadaSimpleDeUnMega)->Unit(benchmark::kMillisecond);
