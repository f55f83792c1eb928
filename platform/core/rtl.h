#pragma once
// The run-time library's number semantics that stored files, peers and the
// game's tuning depend on: banker's rounding, truncation and the 32-bit
// linear congruential random generator.
#include <cstdint>
#include <stdexcept>
#include <string>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace rtl {

// A text that is not a number, or a date or time out of range.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A floating-point value that has no integer: not a number, infinite, or
// beyond the 64-bit range. The program's message loop reports it.
class EInvalidOp : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The slow side of Round and Trunc: a value the conversion instruction
// answered with its "no integer" mark, which is -2^63 itself or one that has
// no integer (then EInvalidOp).
int64_t RoundOutOfRange(double x);
int64_t TruncOutOfRange(double x);

// Nearest integer, halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// Throws EInvalidOp for a value that has none. The simulation calls both
// in every step: on x86-64 each is the one conversion instruction (the
// processor's rounding mode rounds halves to even, as nearbyint does).
inline int64_t Round(double x) {
#if defined(__x86_64__)
    const int64_t r = _mm_cvtsd_si64(_mm_set_sd(x));
    if (r != INT64_MIN) [[likely]] return r;
#endif
    return RoundOutOfRange(x);
}
// Towards zero. Throws EInvalidOp as Round.
inline int64_t Trunc(double x) {
#if defined(__x86_64__)
    const int64_t r = _mm_cvttsd_si64(_mm_set_sd(x));
    if (r != INT64_MIN) [[likely]] return r;
#endif
    return TruncOutOfRange(x);
}
// The fractional part, with the sign of x.
double Frac(double x);

// Integer division and remainder take the dividend's sign, as C++'s / and %
// already do; these names make the intent plain where a formula relies on it.
constexpr int64_t Div(int64_t a, int64_t b) { return a / b; }
constexpr int64_t Mod(int64_t a, int64_t b) { return a % b; }

// The 32-bit linear congruential generator: seed := seed * 134775813 + 1.
// The program owns one global instance; files are scrambled with another so
// that scrambling never disturbs the game's sequence.
class Generator {
public:
    explicit Generator(uint32_t seed = 0) : seed_(seed) {}
    uint32_t Seed() const { return seed_; }
    void SetSeed(uint32_t seed) { seed_ = seed; }
    // A whole number 0 <= r < range; 0 when range <= 0.
    int32_t Random(int32_t range);
    // A real 0 <= r < 1.
    double Random();
    // The next raw 32-bit state.
    uint32_t Next();
    // Seeds from the wall clock, as the program does at start-up.
    void Randomize();

private:
    uint32_t seed_;
};

// The program's global generator.
Generator& GlobalRandom();
inline int32_t Random(int32_t range) { return GlobalRandom().Random(range); }
inline double Random() { return GlobalRandom().Random(); }
inline void Randomize() { GlobalRandom().Randomize(); }

}  // namespace rtl
