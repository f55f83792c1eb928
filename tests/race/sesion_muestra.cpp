/*
 * Generates the sample circuit once into a temporary folder and builds the test sessions on it.
 * One local static holds the folder, the loaded circuit and the load error, and the accessors read
 * from it, so sessions made by bot count share one circuit. A session is wired to its own fake
 * transport and images in the constructor, and each tick moves its fake clock before running the
 * frame.
 */
#include "tests/race/sesion_muestra.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/muestra_copiada.h"
#include "tests/support/support.h"
#include "tools/graficos_muestra.h"
#include "tools/muestra_cargada.h"

namespace pruebas {

namespace {

struct Generada {
    testsupport::TempDir dir;
    std::string error;
    std::unique_ptr<TCircuito> circuito = testsupport::CargarMuestraEn(dir.path(), error);
};

const Generada& Muestra() {
    static const Generada g;
    EXPECT_EQ(g.error, "");
    return g;
}

}  // namespace

const plat::BaseFolder& BaseMuestra() {
    static const plat::BaseFolder base(Muestra().dir.path());
    return base;
}

const TCircuito& CircuitoMuestra() {
    const Generada& g = Muestra();
    static const TCircuito vacio;
    // A failed load has already been reported by Muestra, so an empty circuit avoids dereferencing
    // null.
    return g.circuito ? *g.circuito : vacio;
}

std::unique_ptr<TCircuito> CircuitoPropio() {
    TEntornoCircuito e;
    e.Base = BaseMuestra();
    return std::make_unique<TCircuito>(CircuitoMuestra().Directorio, e);
}

SesionPrueba::SesionPrueba(int bots) : SesionPrueba(CircuitoMuestra(), bots) {}

SesionPrueba::SesionPrueba(const TCircuito& circuito, int bots) : SesionPrincipal(circuito) {
    Red = &red;
    Entorno.Red = &red;
    Entorno.Imagenes = &imagenes_;
    const plat::Surface coche = generador::PintarCoche();
    for (int i = 1; i <= bots + 1; ++i) imagenes_.Add(NombreImagen("c", i)).SetPicture(coche.Clone());
    for (int i = 1; i <= bots; ++i) AgregarBot("BOT" + std::to_string(i));
}

int SesionPrueba::Tick(int lag) {
    // The clock moves by the full lag first; DXTimerTimer may then lower lag, so 200 ms in
    // practice comes back as 66.
    reloj.Advance(static_cast<uint32_t>(lag));
    DXTimerTimer(lag);
    return lag;
}

int SesionPrueba::Cuantos(int efecto) const {
    return static_cast<int>(std::count(efectos.begin(), efectos.end(), efecto));
}

}  // namespace pruebas
