#include "platform/core/step_clock.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/core/line_input.h"
#include "platform/core/stop_signal.h"

namespace plat {

namespace {
// A frame when an order names no length.
constexpr uint32_t kFotogramaMs = 15;
}  // namespace

StepClock::StepClock(rtl::TDateTime now, int fd, std::FILE* out) : fd_(fd), out_(out), now_(now) {}

StepClock* StepClock::InForce() { return SystemClockInForce() ? nullptr : dynamic_cast<StepClock*>(&CurrentClock()); }

void StepClock::Advance(uint32_t ms) {
    ticks_ += ms;
    now_ = now_ + ms / rtl::MSecsPerDay;
}

void StepClock::Delay(uint32_t ms) {
    while (ms > 0) {
        if (free_) {
            Advance(ms);
            return;
        }
        if (budget_ == 0) {
            // The frames given are spent: the test hears so, and gives more.
            if (owed_) {
                std::fputs("hecho\n", out_);
                std::fflush(out_);
                owed_ = false;
            }
            while (budget_ == 0 && !free_)
                if (!Read(true)) free_ = true;
            continue;
        }
        const uint32_t paso = static_cast<uint32_t>(std::min<uint64_t>(ms, budget_));
        Advance(paso);
        budget_ -= paso;
        ms -= paso;
    }
}

std::vector<std::string> StepClock::Lines() {
    Read(false);
    std::vector<std::string> r(lines_.begin(), lines_.end());
    lines_.clear();
    return r;
}

bool StepClock::Read(bool wait) {
    while (!closed_) {
        // A wait sleeps on the input and on the stop's descriptor too: a
        // signal that comes just before the poll still wakes it.
        pollfd p[2] = {{fd_, POLLIN, 0}, {wait ? StopRequestFd() : -1, POLLIN, 0}};
        if (wait && StopRequested()) return false;
        const int r = ::poll(p, 2, wait ? -1 : 0);
        if (r < 0 && errno == EINTR) continue;
        if (r == 0) break;
        if (r < 0) {
            closed_ = true;
            break;
        }
        if (!(p[0].revents & (POLLIN | POLLHUP | POLLNVAL | POLLERR))) {
            // Only the stop's descriptor: the flag says whether it still holds.
            if (!StopRequested()) ClearStopRequest();
            continue;
        }
        if (!(p[0].revents & (POLLIN | POLLHUP))) {
            // Nothing can be read there (a descriptor not open).
            closed_ = true;
            break;
        }
        if (!ReadInto(fd_, pending_)) {
            closed_ = true;
            break;
        }
        for (const std::string& l : TakeLines(pending_, false)) Take(l);
        // A wait ends once the time it waits for came.
        if (wait && budget_ > 0) return true;
    }
    if (closed_)
        for (const std::string& l : TakeLines(pending_, true)) Take(l);
    return !closed_ || budget_ > 0;
}

void StepClock::Take(const std::string& l) {
    if (l.rfind("paso", 0) == 0 && (l.size() == 4 || l[4] == ' ')) {
        int n = 1, ms = static_cast<int>(kFotogramaMs);
        std::sscanf(l.c_str() + 4, "%d %d", &n, &ms);
        budget_ += static_cast<uint64_t>(std::clamp(n, 1, 100000)) * static_cast<uint64_t>(std::clamp(ms, 1, 1000));
        owed_ = true;
        return;
    }
    lines_.push_back(l);
}

}  // namespace plat
