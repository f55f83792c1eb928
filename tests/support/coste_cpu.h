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

// The least CPU of up to three runs of `leer`, stopping once within
// `limite`: a fault costs the same each time, a busy machine does not.
template <typename F>
double CpuMinimo(double limite, F&& leer) {
    double cpu = 1e9;
    for (int intento = 0; intento < 3 && cpu > limite; ++intento) {
        const double t0 = CpuHilo();
        leer();
        cpu = std::min(cpu, CpuHilo() - t0);
    }
    return cpu;
}

}  // namespace testsupport
