#pragma once
// The grid slot of a circuit nearest a point: where the game may put a car
// that a test then drives on from that point.
#include <cmath>

#include "engine/circuito/circuito_carrera.h"

inline PuntoSalida ParrillaCercana(const TCircuito& circuito, double x, double y) {
    const CircuitoCarrera pista(circuito);
    PuntoSalida sitio;
    double cerca = 1e18;
    for (int n = 1; n <= 32; ++n) {
        const PuntoSalida s = pista.Parrilla(n);
        const double d = std::hypot(s.X - x, s.Y - y);
        if (d < cerca) cerca = d, sitio = s;
    }
    return sitio;
}
