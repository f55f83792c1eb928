// The whole `brakkon-carrera 19 5 dry` command as a user runs it: a process
// of its own that reads the sample circuit of this build's folder, races 19
// bots over 5 laps from the lights to the flag and prints the
// classification. Reported against real time: seconds of race it prints per
// second of the command, by the wall clock and by the command's CPU time.
// Needs the program and the sample data of this build folder.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Salida {
    bool ok = false;
    std::string texto;
    double pared = 0, cpu = 0;  // seconds
};

// Runs the program to its end with its output on a pipe.
Salida Ejecutar(std::vector<std::string> args) {
    Salida s;
    int tubo[2];
    if (::pipe(tubo) != 0) return s;
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_adddup2(&acciones, tubo[1], 1);
    posix_spawn_file_actions_addclose(&acciones, tubo[0]);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = -1;
    const bool lanzado = posix_spawn(&pid, argv[0], &acciones, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&acciones);
    ::close(tubo[1]);
    char buf[4096];
    for (ssize_t n; lanzado && (n = ::read(tubo[0], buf, sizeof buf)) > 0;) s.texto.append(buf, static_cast<size_t>(n));
    ::close(tubo[0]);
    if (!lanzado) return s;
    int estado = 0;
    rusage uso{};
    if (::wait4(pid, &estado, 0, &uso) != pid) return s;
    s.pared = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    s.cpu = static_cast<double>(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) +
            static_cast<double>(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) * 1e-6;
    s.ok = WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
    return s;
}

void BM_ProgramaCarrera(benchmark::State& state) {
    const fs::path bin = BRAKKON_BASE_DIR;
    if (!fs::exists(bin / "brakkon-carrera") || !fs::exists(bin / ".datos-generados")) {
        state.SkipWithError("build the program and the sample data of this folder first");
        return;
    }
    double carrera = 0, pared = 0, cpu = 0;
    for (auto _ : state) {
        const Salida s = Ejecutar({(bin / "brakkon-carrera").string(), "19", "5", "dry"});
        // "19 bots, 5 laps, dry: finished after 408.3 s of race"
        const size_t p = s.texto.find("after ");
        if (!s.ok || p == std::string::npos || s.texto.find("finished") == std::string::npos) {
            state.SkipWithError(("the race did not run to the flag: " + s.texto.substr(0, 200)).c_str());
            return;
        }
        carrera += std::strtod(s.texto.c_str() + p + 6, nullptr);
        pared += s.pared;
        cpu += s.cpu;
    }
    state.counters["segundos_de_carrera"] = carrera / static_cast<double>(state.iterations());
    state.counters["tiempo_real_por_segundo_pared"] = pared > 0 ? carrera / pared : 0;
    state.counters["tiempo_real_por_segundo_cpu"] = cpu > 0 ? carrera / cpu : 0;
}

}  // namespace

BENCHMARK(BM_ProgramaCarrera)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
