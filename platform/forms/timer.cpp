/*
 * Runs interval timers by polling: each registers with Application, DueIn reports the remaining
 * wait and FireIfDue calls the handler.
 */
#include "platform/forms/timer.h"

#include "platform/core/clock.h"
#include "platform/forms/application.h"

namespace plat {

TTimer::TTimer(TComponent* owner) : TComponent(owner) {
    start_ = GetTicks();
    Application->AddTimer(this);
}

TTimer::~TTimer() {
    *alive_ = false;
    Application->RemoveTimer(this);
}

void TTimer::SetEnabled(bool e) {
    if (e && !enabled_) start_ = GetTicks();
    enabled_ = e;
}

void TTimer::SetInterval(int ms) {
    interval_ = ms < 0 ? 0 : ms;
    start_ = GetTicks();
}

std::optional<uint32_t> TTimer::DueIn(uint32_t now) const {
    if (!enabled_ || interval_ <= 0 || running_ || !OnTimer || (ActiveWhile && !ActiveWhile())) return std::nullopt;
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32.
    const uint32_t passed = now - start_;
    return passed >= static_cast<uint32_t>(interval_) ? 0 : static_cast<uint32_t>(interval_) - passed;
}

bool TTimer::FireIfDue(uint32_t now) {
    if (!enabled_ || interval_ <= 0 || running_ || !OnTimer) return false;
    if (now - start_ < static_cast<uint32_t>(interval_)) return false;
    if (ActiveWhile && !ActiveWhile()) return false;
    // Counting restarts from now, so missed intervals are not made up.
    start_ = now;
    running_ = true;
    // The handler may free the timer.
    std::shared_ptr<bool> alive = alive_;
    // A copy, because freeing the timer would destroy OnTimer while it runs.
    TNotifyEvent handler = OnTimer;
    handler(this);
    if (*alive) running_ = false;
    return true;
}

}  // namespace plat
