/*
 * Pure arithmetic with no shared state: each function turns its arguments into one weight or
 * factor.
 */
#include "engine/coche/fuerzas.h"

#include <cmath>

double PesoCombustible(double f, double g1, double g2, double g3) {
    if (f < g1) return f;
    if (f < g2) return g1 + (f - g1) / 2;
    // With limits 10, 20 and 50, f = 26 gives 10 + 5 + 2 = 17.
    if (f < g3) return g1 + (g2 - g1) / 2 + (f - g2) / 3;
    return g1 + (g2 - g1) / 2 + (g3 - g2) / 3 + (f - g3) / 5;
}

double FactorAgua(double w, double p1, double p2, double p1a2) {
    if (w < 1) return 1;
    if (w <= p1a2 && p1a2 != 0) return 0.95 - w * p1 / p1a2;
    return 0.95 - p1 - w * p2 / 64;
}

double CurvaPedal(double pedal, double control) {
    // A negative pedal has no real power; the pedals never go below 0.
    if (pedal <= 0) return 0;
    return std::pow(pedal / 128, control / 128);
}
