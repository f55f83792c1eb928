// brakkon-datos <base folder>: fills the base folder with the sample content
// the game needs to run.
#include <cstdio>
#include <string>

#include "platform/core/paths.h"
#include "tools/circuito_muestra.h"
#include "tools/generar_circuito.h"
#include "tools/generar_configuracion.h"
#include "tools/generar_skin.h"
#include "tools/generar_sonidos.h"
#include "tools/graficos_comisarios.h"
#include "tools/graficos_efectos.h"
#include "tools/graficos_muestra.h"
#include "tools/idioma_muestra.h"
#include "tools/informe_muestra.h"
#include "tools/muestra_perfiles.h"
#include "tools/vuelta_muestra.h"

// Returns 2 for a wrong argument count, 1 when a step fails and 0 when all succeed. The steps
// share one base folder and one error string, and each tells failure by returning false.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <base folder>\n", argv[0]);
        return 2;
    }
    const plat::BaseFolder base(argv[1]);
    // The layout is costly to build: once for the circuit and its laps.
    const generador::CircuitoMuestra muestra;
    // Kept in a variable because two steps need it: the laps are given the same Carpeta the
    // circuit was generated with.
    const generador::OpcionesCircuito opciones;
    std::string error;
    // The || chain runs the steps in the order written and stops at the first failure: if
    // GenerarSkin returns false, no graphics, circuit or sounds are attempted. Nothing here undoes
    // the steps already done.
    if (!generador::GenerarConfiguracion(base, error) || !generador::GenerarSkin(base, {}, error) ||
        !generador::GenerarGraficos(base, error) || !generador::GenerarIdiomas(base, error) ||
        !generador::GenerarPerfiles(base, error) ||
        !generador::GenerarCircuito(base, muestra, opciones, error) ||
        !generador::GenerarVueltas(base, muestra, opciones.Carpeta, generador::OpcionesVuelta{}, error) ||
        !generador::EscribirGraficos(base, "Graficos", generador::GraficosEfectos(), error) ||
        !generador::EscribirGraficos(base, "Graficos", generador::GraficosComisarios(), error) ||
        !generador::GenerarSonidos(base, generador::OpcionesSonidos{}, error) || !generador::GenerarMusica(base, error) ||
        !generador::GenerarInformeMuestra(base, error)) {
        std::fprintf(stderr, "brakkon-datos: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
