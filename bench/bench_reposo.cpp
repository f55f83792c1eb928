// The CPU the program takes while nothing moves, from outside through /proc
// (a process of its own, headless on SDL's dummy drivers): the menus once
// the intro has scrolled in, a dedicated server with nothing hosted, and a
// dedicated server hosting a game nobody joined. Beside each idle figure
// stands the same process busy in the same run: the menus beside the
// intro's scroll, the servers beside their own first seconds (of the
// program, or of the game it hosts). Wake-ups count every thread's context
// switches. Needs the program and the sample data of this build folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/lanzar_programa.h"
#include "bench/programa_bench.h"
#include "platform/net/net_start.h"

namespace {

namespace fs = std::filesystem;

// The process's CPU seconds (user and system) and its threads' context switches.
struct Medida {
    double cpu = 0, cambios = 0;
};

Medida Medir(pid_t pid) {
    Medida m;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string linea;
    std::getline(stat, linea);
    const size_t fin = linea.rfind(')');
    if (fin != std::string::npos) {
        std::istringstream campos(linea.substr(fin + 2));
        std::string c;
        // Fields 14 and 15 (utime, stime); the first after ")" is field 3.
        for (int i = 3; i <= 15 && campos >> c; ++i)
            if (i == 14 || i == 15) m.cpu += std::stod(c) / static_cast<double>(::sysconf(_SC_CLK_TCK));
    }
    std::error_code ec;
    for (const auto& t : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        std::ifstream st(t.path() / "status");
        for (std::string l; std::getline(st, l);)
            if (l.find("voluntary_ctxt_switches:") != std::string::npos) m.cambios += std::stod(l.substr(l.find(':') + 1));
    }
    return m;
}

// Share of a core (percent) and wake-ups a second over the window.
void Ventana(pid_t pid, std::chrono::seconds s, double& cpu, double& despertares) {
    const Medida a = Medir(pid);
    std::this_thread::sleep_for(s);
    const Medida b = Medir(pid);
    cpu = 100.0 * (b.cpu - a.cpu) / static_cast<double>(s.count());
    despertares = (b.cambios - a.cambios) / static_cast<double>(s.count());
}

// One run of the program with `argumentos`: the busy window first (after
// `antes` seconds, and the console's `orden` when one is given), then the
// idle one (after `entre` more); the counters take the names given.
void Reposo(benchmark::State& state, std::vector<std::string> argumentos, int antes, int ocupado, int entre,
            const char* ocupadoCpu, const char* reposoCpu, const char* reposoDespertares, const std::string& orden = "") {
    const fs::path base = CopiarBaseBench(true);
    if (base.empty()) {
        state.SkipWithError("build the program and the sample data of this folder first");
        return;
    }
    {
        // A game hosted on a free port of its own, on no web list.
        plat::IniFile ini((base / "Brakkon.ini").string());
        ini.WriteString("Configuracion", "URL", "http://127.0.0.1:9/");
        ini.WriteInteger("Conexiones01", "Puerto2", plat::net::FreePort());
        ini.WriteBool("Conexiones01", "PublicarPartida", false);
        ini.UpdateFile();
    }
    argumentos.insert(argumentos.begin(), (base / "brakkon").string());
    for (auto _ : state) {
        const pid_t pid = LanzarPrograma(base, argumentos);
        if (pid <= 0) {
            state.SkipWithError("the program did not start");
            break;
        }
        double cpuOcupado = 0, despOcupado = 0, cpu = 0, desp = 0;
        std::this_thread::sleep_for(std::chrono::seconds(antes));
        if (!orden.empty() && !EscribirPrograma(orden)) {
            TerminarPrograma(pid);
            state.SkipWithError("the console took no order");
            break;
        }
        Ventana(pid, std::chrono::seconds(ocupado), cpuOcupado, despOcupado);
        std::this_thread::sleep_for(std::chrono::seconds(entre));
        Ventana(pid, std::chrono::seconds(10), cpu, desp);
        TerminarPrograma(pid);
        state.counters[reposoCpu] = cpu;
        state.counters[reposoDespertares] = desp;
        state.counters[ocupadoCpu] = cpuOcupado;
        state.SetIterationTime(antes + ocupado + entre + 10);
    }
    std::error_code ec;
    fs::remove_all(base, ec);
}

// The intro scrolls for about 13 s, then the menu waits.
void BM_MenusEnReposo(benchmark::State& state) {
    Reposo(state, {}, 3, 6, 8, "intro_cpu_pct", "menu_cpu_pct", "menu_despertares_s");
}

// A dedicated server with nothing hosted, beside its own start-up.
void BM_ServidorEnReposo(benchmark::State& state) {
    Reposo(state, {"-SERVER"}, 0, 3, 2, "arranque_cpu_pct", "servidor_cpu_pct", "servidor_despertares_s");
}

// A dedicated server hosting a game nobody joined (the console's
// "conectar"), beside the game's first seconds (its circuit loading, its
// practice starting).
void BM_ServidorHospedandoEnReposo(benchmark::State& state) {
    Reposo(state, {"-SERVER"}, 4, 3, 3, "hospedar_cpu_pct", "hospedando_cpu_pct", "hospedando_despertares_s", "conectar");
}

}  // namespace

BENCHMARK(BM_MenusEnReposo)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_ServidorEnReposo)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_ServidorHospedandoEnReposo)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
