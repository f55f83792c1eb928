/*
 * Supplies the system clock and the pointer that decides which clock the program reads. While
 * current is null, CurrentClock falls back to systemClock; an installed clock is only pointed at,
 * so it must stay alive until it is replaced.
 */
#include "platform/core/clock.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <thread>

namespace plat {

namespace {

class SystemClock : public Clock {
public:
    rtl::TDateTime Now() override {
        using namespace std::chrono;
        auto now = system_clock::now();
        std::time_t secs = system_clock::to_time_t(now);
        std::tm local{};
        localtime_r(&secs, &local);
        int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
        // Seconds since 1970 in local time, then shifted to the 1899-12-30 epoch.
        double localSecs = static_cast<double>(secs) + local.tm_gmtoff;
        // 25569 is the day number of 1970-01-01, so noon local time on that day gives 25569.5.
        return 25569.0 + (std::floor(localSecs) + ms / 1000.0) / rtl::SecsPerDay;
    }
    uint32_t Ticks() override {
        using namespace std::chrono;
        // The steady clock keeps intervals unaffected by changes to the system time; the cast
        // keeps the low 32 bits.
        return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
    void Delay(uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

SystemClock systemClock;
Clock* current = nullptr;

}  // namespace

Clock& CurrentClock() { return current ? *current : systemClock; }

void SetClock(Clock* clock) { current = clock; }

// ScopedClock puts the earlier clock back by address, so current may point at systemClock instead
// of being null.
bool SystemClockInForce() { return current == nullptr || current == &systemClock; }

rtl::TDateTime Date() { return std::floor(Now()); }

}  // namespace plat
