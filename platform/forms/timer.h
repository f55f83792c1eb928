#pragma once
// A timer component: OnTimer runs from the message loop (both pumps) once
// Interval milliseconds have passed on the injectable clock, never inside
// its own handler.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/forms/component.h"
#include "platform/forms/types.h"

namespace plat {

class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;
    const char* ClassName() const override { return "TTimer"; }

    bool Enabled() const { return enabled_; }
    // Enabling (or changing the interval) starts the wait afresh.
    void SetEnabled(bool e);
    int Interval() const { return interval_; }
    void SetInterval(int ms);

    TNotifyEvent OnTimer;
    // A poller that has something to look at only sometimes says when
    // (unset: always): while it returns false the timer neither fires nor
    // wakes an idle message loop.
    std::function<bool()> ActiveWhile;

    // Runs OnTimer when due at `now`; true when it ran (message loop).
    bool FireIfDue(uint32_t now);
    // Milliseconds from `now` until it is due; nullopt while it cannot fire.
    std::optional<uint32_t> DueIn(uint32_t now) const;

private:
    bool enabled_ = true, running_ = false;
    int interval_ = 1000;
    uint32_t start_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace plat
