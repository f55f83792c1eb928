// brakkon-carrera [bots] [laps] [dry|wet]: a race of bots on the sample
// circuit, from the start lights to the flag, with no screen; prints the
// classification with best laps, pit stops and incidents. The circuit is the
// one in the program's own folder (brakkon-datos writes it there); only
// where that folder has none is one generated, into a temporary folder.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "tools/carrera_bots.h"
#include "tools/muestra_cargada.h"

int main(int argc, char** argv) {
    const int bots = argc > 1 ? std::atoi(argv[1]) : 19;
    const int vueltas = argc > 2 ? std::atoi(argv[2]) : 5;
    const std::string clima = argc > 3 ? argv[3] : "dry";
    if (argc > 4 || bots < 1 || bots > 98 || vueltas < 1 || vueltas > 100 || (clima != "dry" && clima != "wet")) {
        std::fprintf(stderr, "usage: %s [bots 1..98] [laps 1..100] [dry|wet]\n", argv[0]);
        return 2;
    }
    std::string error;
    auto circuito = generador::LeerMuestra(plat::BaseFolder(plat::ExecutableFolder()), error);
    std::error_code ec;
    std::filesystem::path dir;
    if (!circuito) {
        std::fprintf(stderr, "brakkon-carrera: %s; generating the sample circuit\n", error.c_str());
        error.clear();
        dir = std::filesystem::temp_directory_path(ec) / ("brakkon-carrera-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir, ec);
        circuito = generador::CargarMuestra(plat::BaseFolder(dir), error);
    }
    int codigo = 0;
    if (!circuito) {
        std::fprintf(stderr, "brakkon-carrera: %s\n", error.c_str());
        codigo = 1;
    } else {
        generador::ModoCarrera modo;
        modo.Carrera = true;
        modo.Mojado = clima == "wet";
        generador::CarreraBots carrera(*circuito, bots, vueltas, 2026, nullptr, modo);
        // Three times the reference lap per lap is more than any car needs.
        const int maxPasos = static_cast<int>(3 * vueltas * circuito->DatosIA.Tiempo * 86400 * 1000 / 30) + 2000;
        int pasos = 0;
        while (!carrera.Terminada() && pasos < maxPasos) {
            carrera.Paso(30);
            ++pasos;
        }
        std::printf("%d bots, %d laps, %s: %s after %.1f s of race\n\n%s", bots, vueltas, clima.c_str(),
                    carrera.Terminada() ? "finished" : "stopped", pasos * 0.03, carrera.TextoClasificacion().c_str());
    }
    circuito.reset();
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    return codigo;
}
