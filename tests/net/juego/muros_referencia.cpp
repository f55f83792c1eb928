// Walls between two places of the circuit, and the reference lap's frames
// across one: where the tests put a peer's car a jump no car drives.
#include "tests/net/juego/muros_referencia.h"

#include <cmath>

#include "engine/circuito/circuito.h"
#include "engine/circuito/circuito_superficies.h"
#include "engine/vueltas/datos_fantasma.h"
#include "engine/vueltas/vuelta_fotograma.h"

namespace hostiles {

// Whether the straight way between two places (top-left corners of a car)
// crosses a wall of the ground level (what no car drives through, however
// long it takes).
bool CruzaMuro(const TCircuito& circuito, double x0, double y0, double x1, double y1) {
    const int mitad = 16;
    const int pasos = static_cast<int>(std::hypot(x1 - x0, y1 - y0) / 2) + 1;
    for (int i = 0; i <= pasos; ++i) {
        const double u = static_cast<double>(i) / pasos;
        const int x = static_cast<int>(x0 + (x1 - x0) * u) + mitad, y = static_cast<int>(y0 + (y1 - y0) * u) + mitad;
        if (EsMuro(static_cast<char>(circuito.SueloEn(x / 4, y / 4)), 0)) return true;
    }
    return false;
}

// The reference lap's frame nearest `lejos` px in a straight line from a
// place, across a wall from it (-1: none within 10 %).
long FrameAlLado(const TCircuito& circuito, const TDatosFantasma& ref, double x, double y, double lejos) {
    long mejor = -1;
    double error = lejos / 10;
    for (size_t i = 0; i < ref.Fotogramas.size(); i += 5) {
        const double fx = FotogramaX(ref.Fotogramas[i]), fy = FotogramaY(ref.Fotogramas[i]);
        const double e = std::fabs(std::hypot(fx - x, fy - y) - lejos);
        if (e < error && CruzaMuro(circuito, x, y, fx, fy)) error = e, mejor = static_cast<long>(i);
    }
    return mejor;
}

}  // namespace hostiles
