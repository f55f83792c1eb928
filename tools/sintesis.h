#pragma once
// Small sound synthesis for the sample data: tones, harmonics, filtered
// noise and envelopes, written into 16-bit waves. Deterministic (seeded
// noise), so the generator writes the same files every time.
#include <cstdint>
#include <functional>

#include "platform/core/rtl.h"
#include "platform/sound/wave.h"

namespace generador {

constexpr int kFrecuenciaMuestras = 22050;

// A mono wave of `segundos`, each sample from `muestra`(time in seconds)
// (about -1..1), scaled so its peak is `pico`.
plat::Wave Sintetizar(double segundos, int pico, const std::function<double(double)>& muestra);

// Seeded noise, smoothed by a one-pole low-pass of `suavizado` (0 none .. 1 still).
class Ruido {
public:
    explicit Ruido(uint32_t semilla, double suavizado = 0) : azar_(semilla), a_(suavizado) {}
    double operator()();

private:
    rtl::Generator azar_;
    double a_, previo_ = 0;
};

// Attack and release in seconds of a sound `duracion` long, at time t.
double Envolvente(double t, double duracion, double ataque, double caida);

}  // namespace generador
