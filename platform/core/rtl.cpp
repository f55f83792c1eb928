#include "platform/core/rtl.h"

#include <chrono>
#include <cmath>

namespace rtl {

int64_t Round(double x) {
    // nearbyint honours the default rounding mode, which rounds halves to even.
    return static_cast<int64_t>(std::nearbyint(x));
}

int64_t Trunc(double x) { return static_cast<int64_t>(std::trunc(x)); }

double Frac(double x) { return x - std::trunc(x); }

uint32_t Generator::Next() {
    seed_ = seed_ * 134775813u + 1u;
    return seed_;
}

int32_t Generator::Random(int32_t range) {
    if (range <= 0) return 0;
    uint64_t r = static_cast<uint64_t>(Next()) * static_cast<uint32_t>(range);
    return static_cast<int32_t>(r >> 32);
}

double Generator::Random() { return static_cast<double>(Next()) / 4294967296.0; }

void Generator::Randomize() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    seed_ = static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

Generator& GlobalRandom() {
    static Generator global;
    return global;
}

}  // namespace rtl
