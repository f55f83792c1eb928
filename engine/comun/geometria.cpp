/*
 * Plane distances, shortest turns, car-heading conversion and centred clamping, written as pure
 * functions on plain numbers.
 */
#include "engine/comun/geometria.h"

#include <cmath>

#include "platform/core/rtl.h"

double Distancia(double x1, double y1, double x2, double y2) {
    return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

int DiferenciaAngulo(double desde, double hasta) {
    const double directo = hasta - desde;
    // The same turn taken the other way round: from 350 to 10, directo is -340 and vuelta is 20,
    // so 20 is returned.
    const double vuelta = hasta > desde ? hasta - (desde + 360) : hasta + 360 - desde;
    return static_cast<int>(rtl::Round(std::fabs(directo) >= std::fabs(vuelta) ? vuelta : directo));
}

double RumboAGrados(double rumbo) { return static_cast<double>(rtl::Mod(rtl::Round((rumbo - 15) * 6), 360)); }

double GradosARumbo(double grados) { return static_cast<double>(rtl::Mod(rtl::Round(grados / 6) + 15, 60)); }

double AcotarCentrado(int16_t valor, int16_t mitad) {
    int v = valor;
    if (v < -mitad) v = -mitad;
    if (v > mitad) v = mitad;
    return v + mitad;
}
