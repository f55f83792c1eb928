#pragma once
// The work bound of hostile input: no picture or reply takes more than 50 ms
// of CPU per 64 KB (or part of it) it holds. The bound is an
// order-of-magnitude guard, not a timing: twenty times the goal, or for a
// small file declaring a large picture eight times a reference of the same
// run (what the largest picture decoded whole costs at the least in this
// build), while the faults it guards against cost from ten to thousands of
// times that.
#include <gtest/gtest.h>
#include <time.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace testsupport {

// CPU seconds of the calling thread.
inline double CpuHilo() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Twenty times the goal of 50 ms per 64 KB begun: the tests run under the
// sanitizers, several times slower than the build players run, on a machine
// other work shares; the faults this bound keeps out cost hundreds of times
// the goal (seconds for a few kilobytes).
inline double LimiteCoste(size_t bytes) { return 20 * 0.050 * static_cast<double>(bytes / 65536 + 1); }

// The work of the largest picture a decoder takes whole, as this build on
// this machine does it now: 2048 x 2048 palette indices into a fresh
// picture (the best of three).
inline double ReferenciaCoste() {
    double mejor = 1e9;
    for (int k = 0; k < 3; ++k) {
        const double t0 = CpuHilo();
        std::vector<uint8_t> indices(size_t{2048} * 2048, static_cast<uint8_t>(k));
        std::vector<uint32_t> paleta(256, 0xFF00FF00u);
        std::vector<uint32_t> pixeles(indices.size());
        for (size_t i = 0; i < indices.size(); ++i) pixeles[i] = paleta[indices[i]] + static_cast<uint32_t>(i);
        mejor = std::min(mejor, CpuHilo() - t0);
        EXPECT_EQ(pixeles[7], 0xFF00FF07u);
    }
    return mejor;
}

// A work's CPU and the limit it was judged by, made from a reference.
struct CosteJuzgado {
    double cpu = 0, referencia = 0, limite = 0;
};

// The work (each run after `preparar`, outside the measure) judged against
// `limite(referencia)`: its least CPU of up to three runs. A reference
// measured at the start may be from a calmer machine than the work's: when
// the work is over its limit, the reference (`medir`) and the work are
// measured again side by side, up to three rounds, and the work is judged
// by the best of each there. A busy machine slows both alike; the faults
// these bounds keep out cost ten to a thousand times the reference, however
// busy the machine.
template <typename Limite, typename Preparar, typename Trabajo, typename Medir>
CosteJuzgado JuzgarCoste(double referencia, Limite&& limite, Preparar&& preparar, Trabajo&& trabajo, Medir&& medir) {
    auto correr = [&] {
        preparar();
        const double t0 = CpuHilo();
        trabajo();
        return CpuHilo() - t0;
    };
    CosteJuzgado c{1e9, referencia, limite(referencia)};
    for (int intento = 0; intento < 3 && c.cpu > c.limite; ++intento) c.cpu = std::min(c.cpu, correr());
    if (c.cpu <= c.limite) return c;
    CosteJuzgado junto{1e9, 1e9, 0};
    for (int ronda = 0; ronda < 3 && junto.cpu > junto.limite; ++ronda) {
        preparar();
        junto.referencia = std::min(junto.referencia, medir());
        junto.cpu = std::min(junto.cpu, correr());
        junto.limite = limite(junto.referencia);
    }
    return junto;
}

}  // namespace testsupport
