#pragma once
// A clock that runs a whole number of times faster than the system's, for a
// test that plays a long session in a short while: wall time, ticks and
// delays all run that much faster, so sessions, lap times and the
// transport's time-outs keep their proportions to each other.
#include <chrono>
#include <cstdint>
#include <thread>

#include "platform/core/clock.h"

class RelojAcelerado : public plat::Clock {
public:
    explicit RelojAcelerado(int factor)
        : factor_(factor < 1 ? 1 : factor), inicio_(plat::Now()), origen_(std::chrono::steady_clock::now()) {}
    rtl::TDateTime Now() override { return inicio_ + Transcurrido() / rtl::MSecsPerDay; }
    uint32_t Ticks() override { return static_cast<uint32_t>(1000 + static_cast<uint64_t>(Transcurrido())); }
    void Delay(uint32_t ms) override { std::this_thread::sleep_for(std::chrono::microseconds(ms * 1000ll / factor_)); }
    int Factor() const { return factor_; }

private:
    // Milliseconds of this clock since it started.
    double Transcurrido() const {
        const auto real = std::chrono::steady_clock::now() - origen_;
        return std::chrono::duration<double, std::milli>(real).count() * factor_;
    }
    int factor_;
    rtl::TDateTime inicio_;
    std::chrono::steady_clock::time_point origen_;
};
