#include "platform/core/rtl.h"

#include <chrono>
#include <cmath>

namespace rtl {

namespace {

// A whole double as an int64, when it is one: -2^63 <= w < 2^63.
int64_t ToInt64(double whole) {
    if (!(whole >= -9223372036854775808.0 && whole < 9223372036854775808.0))
        throw EInvalidOp("Invalid floating point operation");
    return static_cast<int64_t>(whole);
}

}  // namespace

int64_t RoundOutOfRange(double x) {
    // nearbyint honours the default rounding mode, which rounds halves to even.
    return ToInt64(std::nearbyint(x));
}

int64_t TruncOutOfRange(double x) { return ToInt64(std::trunc(x)); }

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
