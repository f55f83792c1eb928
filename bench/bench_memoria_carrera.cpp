// The resident memory of an offline race: `brakkon -CARRERA` (20 bots on the
// sample circuit, headless) in a process of its own, measured from outside
// through /proc while the race runs: its resident size at the end and its
// peak (VmRSS, VmHWM). Beside them stands the size of one 32-bit copy of
// the circuit picture, the unit the race's pictures are counted in, and
// the ratio. Needs the program and the sample data of this build folder.
#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/lanzar_programa.h"
#include "bench/programa_bench.h"
#include "platform/core/ini_file.h"
#include "platform/draw/picture.h"

namespace {

namespace fs = std::filesystem;

constexpr auto kDuracion = std::chrono::seconds(30);

// A line of /proc/<pid>/status in MB ("VmHWM", "VmRSS").
double MemoriaMB(pid_t pid, const std::string& clave) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string linea; std::getline(in, linea);)
        if (linea.rfind(clave + ":", 0) == 0) return std::stod(linea.substr(clave.size() + 1)) / 1024.0;
    return 0;
}

void BM_MemoriaCarreraOffline(benchmark::State& state) {
    const fs::path base = CopiarBaseBench(true);
    if (base.empty()) {
        state.SkipWithError("build the program and the sample data of this folder first");
        return;
    }
    // The size of the circuit's picture, named by its information file.
    int anchoCircuito = 0, altoCircuito = 0;
    {
        const fs::path carpeta = base / "Circuitos" / "Brakkonring";
        plat::IniFile info((carpeta / "Info.ini").string());
        plat::PictureSize((carpeta / info.ReadString("Datos", "Fichero", "Circuito.jpg")).string(), anchoCircuito,
                          altoCircuito);
    }
    for (auto _ : state) {
        const pid_t pid = LanzarPrograma(base, {(base / "brakkon").string(), "-CARRERA=Brakkonring,20,5,10"});
        if (pid <= 0) {
            state.SkipWithError("the program did not start");
            break;
        }
        double rss = 0;
        const auto inicio = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - inicio < kDuracion && ::waitpid(pid, nullptr, WNOHANG) == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            rss = MemoriaMB(pid, "VmRSS");
        }
        const double pico = MemoriaMB(pid, "VmHWM");
        TerminarPrograma(pid);
        const double copia = static_cast<double>(anchoCircuito) * altoCircuito * 4 / (1024.0 * 1024.0);
        state.counters["rss_MB"] = rss;
        state.counters["pico_MB"] = pico;
        state.counters["copia_circuito_MB"] = copia;
        state.counters["rss_en_copias"] = copia > 0 ? rss / copia : 0;
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count());
    }
    std::error_code ec;
    fs::remove_all(base, ec);
}

BENCHMARK(BM_MemoriaCarreraOffline)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
