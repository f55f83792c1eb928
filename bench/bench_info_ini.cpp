// Loading a circuit's Info.ini with the most track objects it may hold (999,
// each a section of a dozen keys), as the circuit loader reads it: the file
// opened once, then every object's keys looked up. Goal: well under 50 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

#include "engine/circuito/circuito_muebles.h"
#include "platform/core/ini_file.h"

namespace {

std::filesystem::path EscribirInfo() {
    std::error_code ec;
    const auto dir = std::filesystem::temp_directory_path(ec) /
                     ("brakkon-bench-info-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir, ec);
    std::ofstream f(dir / "Info.ini", std::ios::binary);
    f << "[General]\r\nNombre=Brakkonring\r\nAncho=8192\r\nAlto=4096\r\n\r\n";
    for (int n = 1; n <= UltimoObjeto; ++n) {
        f << "[" << SeccionObjeto(n) << "]\r\nFichero=arbol" << n % 7 << ".bmp\r\nPosiciones=4\r\nPosicionesV=1\r\n"
          << "InicioAleatorio=1\r\nX=" << n * 7 % 8000 << "\r\nY=" << n * 13 % 4000 << "\r\nZ=20\r\n"
          << "Velocidad=1000\r\nRetardo=0\r\nAlpha=255\r\nAlphaAuto=180\r\nTipoAlpha=0\r\n\r\n";
    }
    return dir;
}

void CargarInfoConTodosLosObjetos(benchmark::State& state) {
    const auto dir = EscribirInfo();
    int64_t objetos = 0;
    for (auto _ : state) {
        const plat::IniFile info(dir / "Info.ini");
        for (int n = 1; n <= UltimoObjeto && info.SectionExists(SeccionObjeto(n)); ++n) {
            const TObjetoCircuito o = LeerObjeto(info, SeccionObjeto(n));
            benchmark::DoNotOptimize(o.X);
            ++objetos;
        }
    }
    state.counters["objects"] = benchmark::Counter(static_cast<double>(objetos) / state.iterations());
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace

BENCHMARK(CargarInfoConTodosLosObjetos)->Unit(benchmark::kMillisecond);
