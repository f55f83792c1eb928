#pragma once
// The sample circuit and its laps as a fresh checkout gets them, loaded the
// way a race loads them, for the tests that drive cars on it.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/circuito/circuito.h"
#include "engine/coche/coche.h"
#include "tests/support/support.h"
#include "tools/carrera_bots.h"

namespace pruebas {

struct MuestraGenerada {
    // The base folder that holds it: the build's own sample data (made once
    // per build by brakkon-datos), else a folder generated here.
    std::filesystem::path base;
    std::unique_ptr<TCircuito> circuito;
    std::string error;
    MuestraGenerada();

private:
    std::unique_ptr<testsupport::TempDir> propia_;
};

// The one generated for this program (a failure to generate it is reported
// in the test that asked first).
const MuestraGenerada& Muestra();

// Where the car is at a step, on a ground code, for failure messages.
std::string Lugar(const TCoche& c, int paso, char codigo);
// A wheel of the car on a wall or a barrier: where the car was, else empty.
std::string RuedaEnPared(const generador::CarreraBots& carrera, const TCoche& c, int paso);

}  // namespace pruebas
