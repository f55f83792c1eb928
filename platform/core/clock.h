#pragma once
// The injectable clock: wall time as day fractions and the millisecond tick
// counter. The program runs on the system clock; tests install a FakeClock
// and move time by hand, so sessions, time-outs and pings run without waiting.
#include <atomic>
#include <cstdint>

#include "platform/core/datetime.h"

namespace plat {

class Clock {
public:
    virtual ~Clock() = default;
    // Local date and time as a day fraction (day 0 = 1899-12-30).
    virtual rtl::TDateTime Now() = 0;
    // Milliseconds since an arbitrary start, wrapping at 2^32.
    virtual uint32_t Ticks() = 0;
    // Sleeps; a fake clock advances itself instead.
    virtual void Delay(uint32_t ms) = 0;
};

// The clock in force: the system clock unless a test installed another.
Clock& CurrentClock();
// Installs a clock (not owned); nullptr restores the system clock.
void SetClock(Clock* clock);
// The system clock is in force (no test's clock): waits may then sleep on
// real input.
bool SystemClockInForce();

inline rtl::TDateTime Now() { return CurrentClock().Now(); }
// Today as a whole day number.
rtl::TDateTime Date();
inline uint32_t GetTicks() { return CurrentClock().Ticks(); }
inline void Delay(uint32_t ms) { CurrentClock().Delay(ms); }

// A clock that moves only when told to. Worker threads (network senders) may
// read it while a test moves it.
class FakeClock : public Clock {
public:
    explicit FakeClock(rtl::TDateTime now = 45000.5, uint32_t ticks = 1000) : now_(now), ticks_(ticks) {}
    rtl::TDateTime Now() override { return now_; }
    uint32_t Ticks() override { return ticks_; }
    void Delay(uint32_t ms) override { Advance(ms); }
    // Moves both the wall clock and the tick counter.
    void Advance(uint32_t ms) {
        ticks_ += ms;
        now_ = now_ + ms / rtl::MSecsPerDay;
    }
    void SetNow(rtl::TDateTime now) { now_ = now; }

private:
    std::atomic<rtl::TDateTime> now_;
    std::atomic<uint32_t> ticks_;
};

// Installs a clock for the life of a scope; the clock in force before comes
// back after it, so scopes nest.
class ScopedClock {
public:
    explicit ScopedClock(Clock& clock) : previous_(&CurrentClock()) { SetClock(&clock); }
    ~ScopedClock() { SetClock(previous_); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    Clock* previous_;
};

}  // namespace plat
