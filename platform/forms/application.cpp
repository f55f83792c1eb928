#include "platform/forms/application.h"

#include <algorithm>

#include "platform/core/clock.h"
#include "platform/forms/wait_input.h"
#include "platform/core/stop_signal.h"
#include "platform/draw/display.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/timer.h"

namespace plat {

namespace {
// A modal loop in progress, the forms it blocks, and the blocks its own
// form bore when the loop began (put back when it ends).
struct ModalFrame {
    TForm* form;
    std::vector<TForm*> blocked;
    int ownBlocks;
};

// Built in this order and destroyed in the reverse one: the forms the
// application owns go while the screen and the modal list still exist.
std::vector<ModalFrame> g_modal;
TScreen g_screen;
TApplication g_application;
}  // namespace

TApplication* const Application = &g_application;
TScreen* const Screen = &g_screen;

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() {
    // Forms owned by the application go first, while the screen still exists.
    DestroyComponents();
}

void TApplication::SetTitle(const std::string& t) {
    title_ = t;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SetWindowTitle(t);
}

void TApplication::Run() {
    while (!terminated_) HandleMessage();
}

void TApplication::HandleMessage() {
    try {
        const bool stop = StopRequested();
        if (stop && !stopAnswered_) {
            stopAnswered_ = true;
            if (OnStopRequest)
                OnStopRequest();
            else
                queue_.push_back(TInputEvent{TInputEvent::Quit});
        }
        stopAnswered_ = stop;
        PumpSdl();
        if (!queue_.empty()) {
            TInputEvent e = queue_.front();
            queue_.pop_front();
            Dispatch(e);
            return;
        }
        FireTimers();
        FreeReleased();
        UpdateHint();
        Paint();
        Idle();
    } catch (const std::exception& e) {
        HandleException(e);
    }
}

void TApplication::HandleException(const std::exception& e) {
    if (OnException) {
        OnException(this, e);
        return;
    }
    MessageDlg(e.what(), mtError, {mbOK});
}

void TApplication::ProcessMessages() {
    PumpSdl();
    // Events posted by the handlers themselves wait for the next pump, so a
    // handler that pumps cannot keep this loop alive forever.
    size_t n = queue_.size();
    while (n-- > 0 && !queue_.empty()) {
        TInputEvent e = queue_.front();
        queue_.pop_front();
        Dispatch(e);
    }
    FireTimers();
    FreeReleased();
    UpdateHint();
    Paint();
}

void TApplication::Idle() {
    bool done = true;
    if (!inIdle_) {
        // Cleared however the handler ends, so an exception out of it does
        // not stop the idle step for good.
        struct Guard {
            bool& flag;
            ~Guard() { flag = false; }
        } guard{inIdle_};
        inIdle_ = true;
        if (OnIdle) OnIdle(this, done);
    }
    if (done && queue_.empty()) SleepWhileIdle();
}

void TApplication::SleepWhileIdle() {
    // Under a test's clock time moves only by the loop's own steps, as before.
    if (!SystemClockInForce()) {
        Delay(5);
        return;
    }
    uint32_t ms = IdleWakeIn ? std::min(IdleWakeIn(), MaxIdleSleep) : MaxIdleSleep;
    const uint32_t now = GetTicks();
    for (TTimer* t : timers_)
        if (const auto due = t->DueIn(now)) ms = std::min(ms, *due);
    if (ms > 0) WaitForScreenInput(ms);
}

bool TApplication::FireTimers() {
    uint32_t now = GetTicks();
    bool fired = false;
    for (TTimer* t : std::vector<TTimer*>(timers_))
        if (std::find(timers_.begin(), timers_.end(), t) != timers_.end()) fired |= t->FireIfDue(now);
    return fired;
}

void TApplication::AddTimer(TTimer* t) { timers_.push_back(t); }

void TApplication::RemoveTimer(TTimer* t) { timers_.erase(std::remove(timers_.begin(), timers_.end(), t), timers_.end()); }

void TApplication::QueueRelease(TForm* f) {
    if (std::find(released_.begin(), released_.end(), f) == released_.end()) released_.push_back(f);
}

bool TApplication::FreeReleased() {
    bool any = false;
    // A form still inside its own modal loop is freed once the loop is over.
    for (TForm* f : std::vector<TForm*>(released_)) {
        if (f->Modal()) continue;
        released_.erase(std::remove(released_.begin(), released_.end(), f), released_.end());
        f->Free();
        any = true;
    }
    return any;
}

void TApplication::ControlGone(TControl* c) {
    if (capture_ == c) capture_ = nullptr, pressLost_ = true;
    if (hover_ == c) hover_ = nullptr;
    for (TControl*& w : watched_)
        if (w == c) w = nullptr;
    if (dragTarget_ == c) dragTarget_ = nullptr, dragAccepted_ = false;
    if (dragSource_ == c) dragSource_ = nullptr;
    if (lastDownControl_ == c) lastDownControl_ = nullptr;
    if (hintControl_ == c) CancelHint();
    // The form forgets a focused control that goes away or is hidden (the
    // control may be half destroyed: compare addresses only).
    for (int i = 0; i < Screen->FormCount(); ++i) {
        TForm* f = Screen->Forms(i);
        if (f == c) continue;
        for (TControl* p = f->activeControl_; p; p = p->Parent())
            if (p == c) {
                f->activeControl_ = nullptr;
                break;
            }
    }
    // Anything under a control that goes also goes.
    for (TControl* p = capture_; p; p = p->Parent())
        if (p == c) capture_ = nullptr, pressLost_ = true;
    for (TControl* p = hover_; p; p = p->Parent())
        if (p == c) hover_ = nullptr;
}

void TApplication::ControlHidden(TControl* c) {
    for (TControl* p = hover_; p; p = p->Parent())
        if (p == c) {
            TControl* old = hover_;
            hover_ = nullptr;
            old->MouseLeave();
            break;
        }
    ControlGone(c);
}

void TApplication::FormGone(TForm* f) {
    ControlGone(f);
    if (dragForm_ == f) dragForm_ = nullptr;
    if (mainForm_ == f) mainForm_ = nullptr;
    released_.erase(std::remove(released_.begin(), released_.end(), f), released_.end());
    for (ModalFrame& m : g_modal) m.blocked.erase(std::remove(m.blocked.begin(), m.blocked.end(), f), m.blocked.end());
}

TModalResult TApplication::RunModal(TForm& f) {
    if (f.Modal()) return mrCancel;
    TForm* previous = Screen->ActiveForm();
    // The form shown modally takes the input for as long as its run lasts,
    // whatever blocks the runs it is shown from laid on it (a box made once
    // and shown again from inside another modal form); they come back as
    // they were when it closes. A tool window usable beside a modal form is
    // so beside the first one only, not beside the boxes shown from it.
    ModalFrame frame{&f, {}, f.blocked_};
    f.blocked_ = 0;
    for (int i = 0; i < Screen->FormCount(); ++i) {
        TForm* g = Screen->Forms(i);
        if (g == &f || (g->UsableUnderModal && g_modal.empty())) continue;
        ++g->blocked_;
        frame.blocked.push_back(g);
    }
    g_modal.push_back(frame);
    ++modalRuns_;
    ++f.modalLevel_;
    f.modalResult_ = mrNone;
    CancelHint();
    if (capture_) capture_ = nullptr, pressLost_ = true;
    dragForm_ = nullptr;
    f.Show();
    // Whatever its OnShow did, the form shown modally has the keyboard.
    if (f.Visible() && !f.noActivate_ && Screen->ActiveForm() != &f) Screen->Activate(&f);
    if (responder_) {
        TModalResult r = responder_(f);
        if (r != mrNone && f.modalResult_ == mrNone) f.modalResult_ = r;
    } else if (CloseModalsWithoutDisplay && !OnModalWait && DisplayIsHeadless() && f.modalResult_ == mrNone) {
        f.modalResult_ = mrCancel;
    }
    TCloseAction action = caHide;
    int passes = 0;
    for (;;) {
        if (f.modalResult_ == mrNone) {
            if (OnModalWait && queue_.empty()) OnModalWait(f);
            if (f.modalResult_ == mrNone) HandleMessage();
            if (terminated_) f.modalResult_ = mrCancel;
            if (responder_ && ++passes > ModalPassLimit) f.modalResult_ = mrCancel;
            if (f.modalResult_ == mrNone) continue;
        }
        // The close protocol may refuse, and the loop goes on.
        action = caHide;
        if (f.CloseQuery()) {
            if (f.OnClose) f.OnClose(&f, action);
        } else {
            action = caNone;
        }
        if (action != caNone) break;
        f.modalResult_ = mrNone;
        if (terminated_) break;
    }
    TModalResult result = f.modalResult_;
    f.Hide();
    --f.modalLevel_;
    for (auto it = g_modal.begin(); it != g_modal.end(); ++it)
        if (it->form == &f) {
            for (TForm* g : it->blocked) --g->blocked_;
            f.blocked_ += it->ownBlocks;
            g_modal.erase(it);
            break;
        }
    if (previous && previous != &f) {
        bool alive = false;
        for (int i = 0; i < Screen->FormCount(); ++i) alive |= Screen->Forms(i) == previous;
        if (alive && previous->Visible() && !previous->InputBlocked()) Screen->Activate(previous);
    }
    if (action == caFree) f.Release();
    return result;
}

TForm* TApplication::ModalForm() const { return g_modal.empty() ? nullptr : g_modal.back().form; }

}  // namespace plat
