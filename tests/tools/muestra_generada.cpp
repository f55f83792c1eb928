/*
 * Loads the sample circuit once per test program, shares it as a constant and words the failure
 * messages of tests that drive on it. The constructor reads the build's data when its marker file
 * exists, and otherwise generates the data in a temporary folder that the object owns. A loading
 * error is kept as text until the accessor checks it.
 */
#include "tests/tools/muestra_generada.h"

#include <gtest/gtest.h>

#include "tools/muestra_cargada.h"

namespace pruebas {

MuestraGenerada::MuestraGenerada() {
    base = BRAKKON_BASE_DIR;
    if (std::filesystem::exists(base / ".datos-generados")) {
        circuito = generador::LeerMuestra(plat::BaseFolder(base), error);
        return;
    }
    // A test program built on its own, without the build's sample data.
    propia_ = std::make_unique<testsupport::TempDir>();
    base = propia_->path();
    circuito = generador::CargarMuestra(plat::BaseFolder(base), error);
}

const MuestraGenerada& Muestra() {
    static const MuestraGenerada g;
    // Checked on every call, so a failed load shows up in each test that asks for the sample.
    EXPECT_EQ(g.error, "");
    return g;
}

std::string Lugar(const TCoche& c, int paso, char codigo) {
    return "step " + std::to_string(paso) + " at (" + std::to_string(static_cast<int>(c.CentroX)) + ", " +
           std::to_string(static_cast<int>(c.CentroY)) + ") on '" + std::string(1, codigo) + "'";
}

std::string RuedaEnPared(const generador::CarreraBots& carrera, const TCoche& c, int paso) {
    const int ruedas[4][2] = {{c.RuedaDelanteraIzquierdaX(false), c.RuedaDelanteraIzquierdaY(false)},
                              {c.RuedaDelanteraDerechaX(false), c.RuedaDelanteraDerechaY(false)},
                              {c.RuedaTraseraIzquierdaX(false), c.RuedaTraseraIzquierdaY(false)},
                              {c.RuedaTraseraDerechaX(false), c.RuedaTraseraDerechaY(false)}};
    for (const auto& w : ruedas) {
        const char k = carrera.Codigo(w[0], w[1]);
        // The first wheel found on either code gives the letter in the message; the position is
        // the car's centre.
        if (k == 'i' || k == 'w') return Lugar(c, paso, k);
    }
    return {};
}

}  // namespace pruebas
