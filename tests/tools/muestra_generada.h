#pragma once
// The sample circuit and its laps as a fresh checkout gets them: generated
// into a temporary base folder and loaded the way a race loads them, once
// per test program.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/circuito.h"
#include "platform/core/paths.h"
#include "tests/support/support.h"
#include "tools/muestra_cargada.h"

struct MuestraGenerada {
    testsupport::TempDir dir;
    std::unique_ptr<TCircuito> circuito;
    std::string error;
    MuestraGenerada() : circuito(generador::CargarMuestra(plat::BaseFolder(dir.path()), error)) {}
};

inline const MuestraGenerada& Generada() {
    static const MuestraGenerada g;
    EXPECT_EQ(g.error, "");
    return g;
}

inline const TCircuito& CircuitoGenerado() { return *Generada().circuito; }
