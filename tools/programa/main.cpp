// brakkon-datos <base folder>: fills the base folder with the sample content
// the game needs to run.
#include <cstdio>
#include <string>

#include "platform/core/paths.h"
#include "tools/generar_circuito.h"
#include "tools/graficos_muestra.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <base folder>\n", argv[0]);
        return 2;
    }
    const plat::BaseFolder base(argv[1]);
    std::string error;
    if (!generador::GenerarGraficos(base, error) ||
        !generador::GenerarCircuito(base, generador::OpcionesCircuito{}, error)) {
        std::fprintf(stderr, "brakkon-datos: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
