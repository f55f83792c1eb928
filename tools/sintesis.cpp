/*
 * Turns a function of time into a mono 16-bit wave, with seeded noise and an envelope that such a
 * function can draw on.
 */
#include "tools/sintesis.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace generador {

plat::Wave Sintetizar(double segundos, int pico, const std::function<double(double)>& muestra) {
    const int n = static_cast<int>(segundos * kFrecuenciaMuestras);
    std::vector<double> v(static_cast<size_t>(n));
    // The floor keeps a silent wave from dividing by zero; it stays all zeros.
    double maximo = 1e-9;
    for (int i = 0; i < n; ++i) {
        v[static_cast<size_t>(i)] = muestra(static_cast<double>(i) / kFrecuenciaMuestras);
        maximo = std::max(maximo, std::abs(v[static_cast<size_t>(i)]));
    }
    plat::Wave w;
    w.Rate = kFrecuenciaMuestras;
    w.Channels = 1;
    w.Samples.reserve(static_cast<size_t>(n));
    for (double x : v) w.Samples.push_back(static_cast<int16_t>(std::lround(x / maximo * pico)));
    return w;
}

double Ruido::operator()() {
    const double x = azar_.Random() * 2 - 1;
    // With 0.9, a tenth of each new value enters; with 0, none of the past remains.
    previo_ = a_ * previo_ + (1 - a_) * x;
    return previo_;
}

double Envolvente(double t, double duracion, double ataque, double caida) {
    if (t < 0 || t > duracion) return 0;
    double e = 1;
    if (ataque > 0 && t < ataque) e = t / ataque;
    // The smaller ramp wins when attack and release overlap.
    if (caida > 0 && t > duracion - caida) e = std::min(e, (duracion - t) / caida);
    return e;
}

}  // namespace generador
