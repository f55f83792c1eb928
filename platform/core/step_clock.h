#pragma once
// The clock of a program a test steps (the tests' own option of a program):
// its time stands still until the test's order "paso <n> [ms]" on the
// standard input gives it n frames of ms milliseconds (15 by default). The
// program spends that time in its own waits (Delay), so it runs frame by
// frame as it would on the system clock; once it wants more time than it
// was given it says "hecho" on the standard output and waits for the next
// order. Other lines of the input are the program's own: LineInput on the
// same input takes them from here, so no order is ever read as one of
// them. A stop signal, or the input closing, frees the clock: from then on
// a wait moves it by itself, so the program closes by its own path without
// a test that steps it.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "platform/core/clock.h"

namespace plat {

class StepClock : public Clock {
public:
    // Orders come on `fd`, "hecho" goes to `out`.
    explicit StepClock(rtl::TDateTime now, int fd = 0, std::FILE* out = stdout);
    rtl::TDateTime Now() override { return now_; }
    uint32_t Ticks() override { return ticks_; }
    void Delay(uint32_t ms) override;

    // The lines of the input besides the clock's orders, read so far (it
    // reads what has come, without waiting).
    std::vector<std::string> Lines();
    // The input closed.
    bool Closed() const { return closed_; }
    int Fd() const { return fd_; }

    // The clock in force, when it is a StepClock.
    static StepClock* InForce();

private:
    // Reads the input, waiting for it when `wait`; false when nothing can
    // come any more (the input closed, or a stop was asked for meanwhile).
    bool Read(bool wait);
    void Take(const std::string& line);
    void Advance(uint32_t ms);

    int fd_;
    std::FILE* out_;
    std::atomic<rtl::TDateTime> now_;
    std::atomic<uint32_t> ticks_{1000};
    uint64_t budget_ = 0;  // milliseconds given and not yet spent
    bool owed_ = false;    // an order was taken and its "hecho" not yet said
    bool closed_ = false, free_ = false;
    std::string pending_;
    std::deque<std::string> lines_;
};

}  // namespace plat
