// Opening the replay browser over 50 replays of a one-hour, 20-car race
// (60 ms lines, about 20 lap frames a line): every file is read whole; the
// list keeps headers only. Beside it, in the same iteration, a plain read of
// the same files (each into memory, nothing looked at): the least an opening
// costs; the ratio of the two is what the browser adds. Times are CPU
// seconds of the thread. Peak memory is the resident peak while the browser
// reads them (the kernel's peak is reset before).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "menus/lista_repeticiones.h"
#include "menus/longitudes_repeticiones.h"
#include "menus/repeticion_fichero.h"
#include "bench/tiempo_cpu.h"

namespace {

// The folder of 50 replays, written once for the program.
struct Carpeta {
    std::filesystem::path raiz;
    Carpeta() {
        raiz = std::filesystem::temp_directory_path() / ("brakkon_bench_rep_" + std::to_string(::getpid()));
        std::filesystem::create_directories(raiz / "Repeticiones");
        const plat::BaseFolder base(raiz);
        {
            TRepeticiones r;
            r.Circuito = "MONZA";
            r.IntervaloLineas = 60;
            for (int i = 1; i <= 20; ++i) {
                auto j = std::make_unique<TJugadorRepeticion>();
                j->IDCoche = static_cast<int16_t>(i);
                j->Nombre = "PILOTO" + std::to_string(i);
                j->Local = i == 1 ? "S" : "N";
                r.Jugadores.push_back(std::move(j));
            }
            // One hour at 60 ms: 60,000 lines of 20 cars' frames.
            r.Lineas.assign(60000, std::string(20 * 26, 'a'));
            base.WriteFile("Repeticiones/r0.zvk", TextoRepeticion(r));
        }
        for (int i = 1; i < 50; ++i)
            std::filesystem::copy_file(raiz / "Repeticiones/r0.zvk",
                                       raiz / ("Repeticiones/r" + std::to_string(i) + ".zvk"));
    }
    ~Carpeta() { std::filesystem::remove_all(raiz); }
};

// The resident peak (VmHWM) in MB; ResetPeak starts it afresh.
double PicoMB() {
    std::ifstream f("/proc/self/status");
    std::string linea;
    while (std::getline(f, linea))
        if (linea.rfind("VmHWM:", 0) == 0) return std::stod(linea.substr(6)) / 1024.0;
    return -1;
}
void ReiniciarPico() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Every replay's bytes read into memory, as a reader without a format would.
size_t LeerPlano(const std::filesystem::path& carpeta) {
    size_t total = 0;
    for (const auto& e : std::filesystem::directory_iterator(carpeta)) {
        const int fd = ::open(e.path().c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        if (fd < 0) continue;
        if (::fstat(fd, &st) == 0) {
            std::string datos(static_cast<size_t>(st.st_size), '\0');
            size_t leidos = 0;
            while (leidos < datos.size()) {
                const ssize_t n = ::read(fd, datos.data() + leidos, datos.size() - leidos);
                if (n <= 0) break;
                leidos += static_cast<size_t>(n);
            }
            benchmark::DoNotOptimize(datos.data());
            total += leidos;
        }
        ::close(fd);
    }
    return total;
}

void BM_AbrirNavegador(benchmark::State& state) {
    static Carpeta carpeta;
    const plat::BaseFolder base(carpeta.raiz);
    double pico = 0, plano = 0, apertura = 0;
    for (auto _ : state) {
        const double t0 = SegundosCpu();
        if (LeerPlano(carpeta.raiz / "Repeticiones") == 0) state.SkipWithError("no replay was read");
        const double t1 = SegundosCpu();
        ReiniciarPico();
        TListaRepeticiones lista;
        auto invalidas = lista.Cargar(base, {"MONZA"});
        benchmark::DoNotOptimize(invalidas);
        const double t2 = SegundosCpu();
        if (lista.Lista.size() != 50) state.SkipWithError("not every replay was read");
        pico = std::max(pico, PicoMB());
        plano += t1 - t0;
        apertura += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["apertura_s"] = apertura / n;
    state.counters["lectura_plana_s"] = plano / n;
    state.counters["apertura_por_lectura"] = plano > 0 ? apertura / plano : 0;
    state.counters["peak_MB"] = pico;
    state.counters["file_MB"] =
        static_cast<double>(std::filesystem::file_size(carpeta.raiz / "Repeticiones/r0.zvk")) / (1024.0 * 1024.0);
}
BENCHMARK(BM_AbrirNavegador)->Unit(benchmark::kMillisecond)->Iterations(3);


// Sorting 500 replays of a one- or two-minute race (60 ms lines of 20 cars' frames)
// by length: the first opening and sort counts each replay's lines once and
// notes them beside the replays; every later opening and sort takes the
// notes and reads no replay whole. Beside it, a plain read of the files.
struct Quinientas {
    std::filesystem::path raiz;
    Quinientas() {
        raiz = std::filesystem::temp_directory_path() / ("brakkon_bench_orden_" + std::to_string(::getpid()));
        std::filesystem::create_directories(raiz / "Repeticiones");
        const plat::BaseFolder base(raiz);
        for (int i = 0; i < 500; ++i) {
            TRepeticiones r;
            r.Circuito = "MONZA";
            r.IntervaloLineas = 60;
            r.Lineas.assign(static_cast<size_t>(1000 + (i * 37) % 500), std::string(20 * 26, 'a'));
            base.WriteFile("Repeticiones/r" + std::to_string(i) + ".zvk", TextoRepeticion(r));
        }
    }
    ~Quinientas() { std::filesystem::remove_all(raiz); }
};

void BM_OrdenarPorLongitud(benchmark::State& state) {
    static Quinientas carpeta;
    const plat::BaseFolder base(carpeta.raiz);
    double primera = 0, siguientes = 0, orden = 0, plano = 0;
    int vueltas = 0;
    for (auto _ : state) {
        std::filesystem::remove(carpeta.raiz / FicheroLongitudes);
        const double t0 = SegundosCpu();
        if (LeerPlano(carpeta.raiz / "Repeticiones") == 0) state.SkipWithError("no replay was read");
        const double t1 = SegundosCpu();
        TListaRepeticiones lista;
        lista.Cargar(base, {"MONZA"});
        lista.Ordenar(ColumnaRepeticion::Longitud);
        const double t2 = SegundosCpu();
        lista.Cargar(base, {"MONZA"});
        const double t3 = SegundosCpu();
        lista.Ordenar(ColumnaRepeticion::Longitud);
        const double t4 = SegundosCpu();
        if (lista.Lista.size() != 500) state.SkipWithError("not every replay was listed");
        plano += t1 - t0;
        primera += t2 - t1;
        siguientes += t3 - t2;
        orden += t4 - t3;
        ++vueltas;
    }
    state.counters["primera_apertura_y_orden_s"] = primera / vueltas;
    state.counters["apertura_siguiente_s"] = siguientes / vueltas;
    state.counters["orden_siguiente_s"] = orden / vueltas;
    state.counters["lectura_plana_s"] = plano / vueltas;
}
BENCHMARK(BM_OrdenarPorLongitud)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
