// The menu pages' heaviest reads, over many files: the players page's
// profile list with the configured player read (every start-up and every
// profile created or deleted), the six roster rows a refresh of the page
// draws (each row opens its profile for its car picture), and the circuit
// catalogue with and without its index file. Goal: a page refresh well
// under one frame (15 ms) and a start-up's lists under 100 ms with
// thousands of profiles or hundreds of circuits.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

#include "engine/coche/coche.h"
#include "menus/catalogos.h"
#include "menus/contexto_menus.h"
#include "platform/core/ini_file.h"
#include "platform/core/paths.h"

namespace fs = std::filesystem;

namespace {

// A base folder with `perfiles` player profiles and `circuitos` circuit folders.
class Carpeta {
public:
    Carpeta(int perfiles, int circuitos) {
        std::error_code ec;
        dir_ = fs::temp_directory_path(ec) / ("brakkon-bench-menus-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_ / "Jugadores", ec);
        for (int i = 0; i < perfiles; ++i) {
            std::ofstream f(dir_ / "Jugadores" / (Nombre(i) + ".ini"), std::ios::binary);
            f << "[Perfil]\r\nImagenCoche=f1-renault-r28-brakkon.bmp\r\nPais=es\r\nEscuderia=Equipo " << i
              << "\r\nNumero=" << i % 99 + 1 << "\r\n\r\n[Perfil Circuito BRAKKONRING]\r\nVecesJugadas=3\r\n";
        }
        for (int i = 0; i < circuitos; ++i) {
            const fs::path c = dir_ / "Circuitos" / ("Circuito" + std::to_string(i));
            fs::create_directories(c, ec);
            std::ofstream(c / "Info.ini", std::ios::binary) << "[Circuito]\r\nNombre=circuito " << i << "\r\n";
            std::ofstream(c / "Datos.trk", std::ios::binary) << "x";
        }
        base_ = plat::BaseFolder(dir_);
        ctx.Base = &base_;
    }
    ~Carpeta() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    static std::string Nombre(int i) { return "PILOTO" + std::to_string(100000 + i); }
    const plat::BaseFolder& Base() const { return base_; }
    const fs::path& Dir() const { return dir_; }
    ContextoMenus ctx;

private:
    fs::path dir_;
    plat::BaseFolder base_;
};

void ListaDeJugadores(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Carpeta carpeta(n, 0);
    plat::IniFile ini(carpeta.Dir() / "Brakkon.ini");
    ini.WriteString("Perfil", "NombreJugador", Carpeta::Nombre(n / 2));
    ConfiguracionCatalogos cfg;
    cfg.Ini = &ini;
    plat::SpriteEngine motor;
    EntornoCoche entorno;
    TCoche coche(motor, entorno, 1, 0, "", "", "", true, false, 0, 0);
    Catalogos cat;
    for (auto _ : state) {
        cat.JugadoresElegidos.clear();
        CargarJugadores(cat, carpeta.ctx, cfg, coche);
        benchmark::DoNotOptimize(cat.ListaPerfilesJugadores.data());
    }
    state.counters["profiles"] = static_cast<double>(cat.ListaPerfilesJugadores.size());
}

// The last page of the roster: six profiles found by name and opened.
void FilasDelRoster(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Carpeta carpeta(n, 0);
    for (auto _ : state)
        for (int fila = 0; fila < 6; ++fila) {
            const auto ruta = carpeta.Base().PathForBareName("Jugadores", Carpeta::Nombre(n - 6 + fila) + ".ini");
            std::string imagen;
            if (ruta) imagen = plat::IniFile(ruta->string()).ReadString("Perfil", "ImagenCoche", "");
            benchmark::DoNotOptimize(imagen.data());
        }
}

// The circuit list as a start-up reads it: each Info.ini opened when the
// index file is missing or stale, the index alone otherwise.
void CatalogoDeCircuitos(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const bool conIndice = state.range(1) != 0;
    Carpeta carpeta(0, n);
    ConfiguracionCatalogos cfg;
    Catalogos cat;
    CargarIndiceCircuitos(cat, carpeta.ctx, cfg, "", nullptr);
    for (auto _ : state) {
        if (!conIndice) {
            state.PauseTiming();
            std::error_code ec;
            fs::remove(carpeta.Dir() / IndiceCircuitos, ec);
            state.ResumeTiming();
        }
        CargarIndiceCircuitos(cat, carpeta.ctx, cfg, "", nullptr);
        benchmark::DoNotOptimize(cat.ListaCircuitos.data());
    }
    state.counters["circuits"] = static_cast<double>(cat.ListaCircuitos.size());
}

}  // namespace

BENCHMARK(ListaDeJugadores)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(FilasDelRoster)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(CatalogoDeCircuitos)->Args({50, 0})->Args({50, 1})->Args({500, 0})->Args({500, 1})->Unit(benchmark::kMillisecond);
