// Routing of keyboard and mouse input to forms and controls, and the one
// translation of SDL events.
#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/core/clock.h"
#include "platform/forms/application.h"
#include "platform/forms/menus.h"
#include "platform/core/text_codec.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse_state.h"
#include "platform/input/vk.h"

namespace plat {

namespace {

// Longest time between the two presses of a double click; the slop below is the distance allowed
// on each axis. Both limits are inclusive.
constexpr uint32_t kDoubleClickMs = 500;
constexpr int kDoubleClickSlop = 4;

// Joins the keyboard modifiers, the caller's extra bits and the buttons now down. The dispatchers
// update MouseState first, so a press includes its own button and a release does not.
TShiftState MouseShift(TShiftState extra) {
    uint8_t b = Keyboard::Instance().Modifiers().bits | extra.bits;
    MouseState& m = MouseState::Instance();
    if (m.Button(1)) b |= ssLeft;
    if (m.Button(2)) b |= ssRight;
    if (m.Button(3)) b |= ssMiddle;
    return TShiftState(b);
}

// Left 1, right 2, middle 3 is the numbering MouseShift reads back. SDL's own constants have
// middle 2 and right 3, so don't mix the two.
int SdlButtonNumber(TMouseButton b) { return b == mbLeft ? 1 : b == mbRight ? 2 : 3; }

// Offers something to every visible, enabled control of a form, depth
// first, until one takes it.
template <class Take>
bool Offer(TWinControl* w, const Take& take) {
    for (int i = 0; i < w->ControlCount(); ++i) {
        TControl* c = w->Controls(i);
        // A hidden or disabled control takes its whole subtree out of the offer.
        if (!c->Visible() || !c->Enabled()) continue;
        if (take(c)) return true;
        if (auto* cw = dynamic_cast<TWinControl*>(c))
            if (Offer(cw, take)) return true;
    }
    return false;
}

}  // namespace

// ---- keys ----

bool TApplication::DispatchKeyDown(uint16_t vk, TShiftState shift) {
    Keyboard::Instance().SetDown(vk, true);
    CancelHint();
    // Escape during a drag cancels the drag and does nothing else, so it can't also press a cancel
    // button.
    if (vk == VK_ESCAPE && dragSource_) {
        CancelDrag();
        return true;
    }
    TForm* f = Screen->ActiveForm();
    if (!f || !f->Visible()) return false;
    // Alt+F4 closes the window that has the input: the form of the modal
    // run in progress (a tool window beside it included), else the active one.
    if (vk == VK_F4 && shift.Contains(ssAlt)) {
        TForm* modal = ModalForm();
        (modal && modal->Visible() ? modal : f)->Close();
        return true;
    }
    TWinControl* t = f->ActiveControl() ? f->ActiveControl() : f;
    bool special = vk == VK_TAB || vk == VK_RETURN || vk == VK_ESCAPE || vk == VK_CANCEL ||
                   (vk >= VK_LEFT && vk <= VK_DOWN);
    const bool todas = t != f && t->TakesEveryKey();
    // These keys serve the form's navigation unless the focused control claims them through
    // WantsKey or TakesEveryKey. With Alt held they skip navigation too.
    if (special && !(t != f && t->WantsKey(vk)) && !todas && !shift.Contains(ssAlt)) {
        if (vk == VK_TAB && !shift.Contains(ssCtrl)) {
            f->SelectNext(f->ActiveControl(), !shift.Contains(ssShift), true);
            return true;
        }
        // Arrows walk the tab order when a control has the focus. Ctrl+Tab is left for the KeyDown
        // handlers, and Return, Escape and Cancel are offered to the controls as dialog keys.
        if (vk >= VK_LEFT && vk <= VK_DOWN) {
            if (f->ActiveControl()) {
                f->SelectNext(f->ActiveControl(), vk == VK_RIGHT || vk == VK_DOWN, true);
                return true;
            }
        } else if (vk != VK_TAB && Offer(f, [vk](TControl* c) { return c->DialogKey(vk); })) {
            return true;
        }
    }
    // Virtual-key codes of letters and digits equal their ASCII codes, so Alt+A arrives as 'A' and
    // is offered as 'a'.
    if (shift.Contains(ssAlt) && std::isalnum(vk)) {
        char ch = static_cast<char>(std::tolower(vk));
        if (Offer(f, [ch](TControl* c) { return c->DialogChar(ch); })) return true;
    }
    // A copy, because handlers take the key by reference and swallow it by writing 0.
    uint16_t key = vk;
    if (t != f && f->KeyPreview() && !todas) {
        f->KeyDown(key, shift);
        if (key == 0) return false;
        // The preview may have closed the form or moved the focus.
        if (Screen->ActiveForm() != f || f->ActiveControl() != t) return false;
    }
    t->KeyDown(key, shift);
    return false;
}

// Records the release before looking for a form, so the keyboard state stays right even when no
// form gets the event.
void TApplication::DispatchKeyUp(uint16_t vk, TShiftState shift) {
    Keyboard::Instance().SetDown(vk, false);
    TForm* f = Screen->ActiveForm();
    if (!f || !f->Visible()) return;
    TWinControl* t = f->ActiveControl() ? f->ActiveControl() : f;
    uint16_t key = vk;
    // Same preview rule as for key down: the form goes first, and the control gets the key only if
    // the form and focus are unchanged.
    if (t != f && f->KeyPreview() && !t->TakesEveryKey()) {
        f->KeyUp(key, shift);
        if (key == 0 || Screen->ActiveForm() != f || f->ActiveControl() != t) return;
    }
    t->KeyUp(key, shift);
}

// Holds a control while its handlers run: Alive() is false once it has
// gone, whatever other events nested modal loops dispatch meanwhile.
class TApplication::Watch {
public:
    // Keeps an index rather than a pointer, since a nested Watch may make the vector reallocate.
    Watch(TApplication& app, TControl* c) : app_(app), i_(app.watched_.size()) { app.watched_.push_back(c); }
    // Cuts the list back to its length before this Watch, so watches must end in reverse order of
    // creation, as locals do.
    ~Watch() { app_.watched_.resize(i_); }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;
    bool Alive() const { return app_.watched_[i_] != nullptr; }

private:
    TApplication& app_;
    size_t i_;
};

void TApplication::DispatchKeyPress(char ch) {
    TForm* f = Screen->ActiveForm();
    if (!f || !f->Visible()) return;
    TWinControl* t = f->ActiveControl() ? f->ActiveControl() : f;
    char key = ch;
    // The form may change or swallow the character before the focused control sees it, unless that
    // control takes every key.
    if (t != f && f->KeyPreview() && !t->TakesEveryKey()) {
        f->KeyPress(key);
        if (key == 0 || Screen->ActiveForm() != f || f->ActiveControl() != t) return;
    }
    t->KeyPress(key);
}

// ---- mouse ----

TControl* TApplication::ControlAt(TForm* f, int x, int y) const {
    if (!f) return nullptr;
    TPoint p = f->ScreenToClient({x, y});
    if (!f->ClientRect().Contains(p.X, p.Y)) return nullptr;
    TControl* c = f->ControlAtPos(p);
    return c ? c : f;
}

void TApplication::SetHover(TControl* c) {
    if (c == hover_) return;
    TControl* old = hover_;
    // Set before the handlers run. If MouseLeave moves the hover elsewhere, the check below keeps
    // the old target from getting MouseEnter.
    hover_ = c;
    hoverSince_ = GetTicks();
    CancelHint();
    if (old) old->MouseLeave();
    if (c && hover_ == c) c->MouseEnter();
}

void TApplication::DispatchMouseDown(TMouseButton b, int x, int y, TShiftState shift) {
    MouseState::Instance().MoveTo(x, y);
    MouseState::Instance().SetButton(SdlButtonNumber(b), true);
    CancelHint();
    TForm* f = Screen->FormAt(x, y);
    // The press is already recorded in MouseState, but a blocked or disabled form is neither
    // activated nor sent it.
    if (!f || f->InputBlocked() || !f->Enabled()) return;
    Screen->Activate(f);
    TPoint cp = f->ScreenToClient({x, y});
    // Above the client area means the caption or the top frame.
    if (cp.Y < 0 && f->BorderStyle() != bsNone) {
        // The caption bar: its close box closes, the rest drags the form.
        if (b == mbLeft) {
            // The close box is as wide as the caption is high: with a client width of 314 and a
            // caption of 20 it starts at 294.
            if (cp.X >= f->ClientWidth() - f->CaptionHeight()) {
                f->Close();
                return;
            }
            dragForm_ = f;
            dragLast_ = {x, y};
        }
        return;
    }
    TControl* t = ControlAt(f, x, y);
    if (!t) return;
    pressLost_ = false;
    // Covers the handlers run by SetFocus and DblClick below; after either, t may be used only
    // while the watch is alive.
    const Watch watch(*this, t);
    if (auto* w = dynamic_cast<TWinControl*>(t); w && w->FocusOnClick() && w->CanFocus()) {
        // Enter and Exit handlers run here and may free or hide the control.
        w->SetFocus();
        if (!watch.Alive()) return;
    }
    // An automatic drag starts on the press itself, so the source gets no MouseDown and no
    // capture, and the control under the pointer is asked at once.
    if (b == mbLeft && t->DragMode() == dmAutomatic) {
        BeginDrag(t);
        DragMove(x, y);
        return;
    }
    uint32_t now = GetTicks();
    // The unsigned difference stays right when the tick counter wraps. Only a left press on the
    // same control, near in time and place, counts.
    bool dbl = b == mbLeft && t == lastDownControl_ && now - lastDownTime_ <= kDoubleClickMs &&
               std::abs(x - lastDownPos_.X) <= kDoubleClickSlop && std::abs(y - lastDownPos_.Y) <= kDoubleClickSlop;
    // Forgetting the control after a double click makes a third press start a new pair: presses at
    // 0, 300 and 600 ms give single, double, single.
    lastDownControl_ = dbl ? nullptr : t;
    lastDownTime_ = now;
    lastDownPos_ = {x, y};
    capture_ = t;
    // The second press of a double click raises DblClick and leaves no Click for the release.
    clickPending_ = b == mbLeft && !dbl;
    TShiftState s = MouseShift(shift);
    if (dbl) {
        s = s | ssDouble;
        t->DblClick();
        if (!watch.Alive()) return;
    }
    TPoint p = t->ScreenToClient({x, y});
    t->MouseDown(b, s, p.X, p.Y);
}

void TApplication::DispatchMouseMove(int x, int y, TShiftState shift) {
    MouseState::Instance().MoveTo(x, y);
    // A control drag comes first, then a form drag; hover and MouseMove are served only when
    // neither is running.
    if (dragSource_) {
        DragMove(x, y);
        ApplyCursor();
        return;
    }
    if (dragForm_) {
        TForm* f = dragForm_;
        // Moves by the distance since the last event: a form at 100 goes to 107 when the pointer
        // passes from 50 to 57.
        f->SetBounds(f->Left() + x - dragLast_.X, f->Top() + y - dragLast_.Y, f->Width(), f->Height());
        dragLast_ = {x, y};
        FullRepaint();
        return;
    }
    TForm* f = Screen->FormAt(x, y);
    TControl* over = f && !f->InputBlocked() ? ControlAt(f, x, y) : nullptr;
    SetHover(over);
    // A pressed control keeps getting moves when the pointer leaves it. Otherwise hover_ is read
    // again, since the enter and leave handlers may have changed it.
    TControl* t = capture_ ? capture_ : hover_;
    if (t) {
        TPoint p = t->ScreenToClient({x, y});
        t->MouseMove(MouseShift(shift), p.X, p.Y);
    }
    ApplyCursor();
}

void TApplication::DispatchMouseUp(TMouseButton b, int x, int y, TShiftState shift) {
    MouseState::Instance().MoveTo(x, y);
    MouseState::Instance().SetButton(SdlButtonNumber(b), false);
    // The release that ends a form or control drag stops here and gives no Click or MouseUp.
    if (b == mbLeft && dragForm_) {
        dragForm_ = nullptr;
        return;
    }
    if (b == mbLeft && dragSource_) {
        EndDrag(x, y, true);
        return;
    }
    TControl* t = capture_;
    if (!t && pressLost_) {
        // The page, dialog or control pressed is gone: whatever now lies
        // under the pointer saw no press and is neither clicked nor released.
        pressLost_ = clickPending_ = false;
        return;
    }
    if (!t) {
        TForm* f = Screen->FormAt(x, y);
        if (!f || f->InputBlocked()) return;
        t = ControlAt(f, x, y);
        if (!t) return;
    }
    TPoint p = t->ScreenToClient({x, y});
    // A click needs the left button, a pending press and a release inside the control's client
    // area, so sliding off before letting go cancels it. The control must also still be enabled,
    // its parents included.
    bool click = clickPending_ && b == mbLeft && t->ClientRect().Contains(p.X, p.Y) && t->ClicksOnMouseUp() &&
                 t->EnabledChain();
    // Cleared before the handlers, so a modal loop opened from Click does not send its mouse moves
    // to this control.
    capture_ = nullptr;
    clickPending_ = false;
    // Click, then the mouse-up; either may free the control.
    const Watch watch(*this, t);
    if (click) t->Click();
    if (!watch.Alive()) return;
    t->MouseUp(b, MouseShift(shift), p.X, p.Y);
    if (b == mbRight && watch.Alive()) {
        // The nearest control up the parent chain with a menu supplies it, and that control
        // becomes the popup component rather than the one clicked.
        for (TControl* c = t; c; c = c->Parent())
            if (c->PopupMenu()) {
                c->PopupMenu()->SetPopupComponent(c);
                c->PopupMenu()->Popup(x, y);
                break;
            }
    }
}

// The wheel goes to the control under the pointer, not the focused one, and climbs the parents
// until one reports it handled.
void TApplication::DispatchMouseWheel(int x, int y, int delta) {
    CancelHint();
    TForm* f = Screen->FormAt(x, y);
    if (!f || f->InputBlocked()) return;
    for (TControl* c = ControlAt(f, x, y); c; c = c->Parent())
        if (c->MouseWheel(delta)) return;
}

// ---- drag and drop ----

void TApplication::BeginDrag(TControl* source) {
    // A drag already running is kept and the new one ignored.
    if (!source || dragSource_) return;
    dragSource_ = source;
    dragTarget_ = nullptr;
    dragAccepted_ = false;
    // Dropping the capture and the pending click keeps the press that began the drag from ending
    // as a click.
    capture_ = nullptr;
    clickPending_ = false;
}

// Asks the control under the mouse whether it takes the dragged control:
// leave for the old one, enter or move for the one there now.
void TApplication::DragMove(int x, int y) {
    TForm* f = Screen->FormAt(x, y);
    TControl* over = f && !f->InputBlocked() ? ControlAt(f, x, y) : nullptr;
    if (over != dragTarget_ && dragTarget_) {
        TControl* old = dragTarget_;
        // Cleared before the leave handler runs, so the old target gets a single leave even if the
        // handler causes another DragMove.
        dragTarget_ = nullptr;
        dragAccepted_ = false;
        bool ignore = false;
        TPoint p = old->ScreenToClient({x, y});
        if (old->OnDragOver) old->OnDragOver(old, dragSource_, p.X, p.Y, dsDragLeave, ignore);
    }
    // Checked again because the leave handler may have ended the drag.
    if (!dragSource_ || !over) return;
    TDragState state = over == dragTarget_ ? dsDragMove : dsDragEnter;
    dragTarget_ = over;
    // A control without OnDragOver refuses the drop; one with it accepts unless the handler says
    // otherwise.
    bool accept = false;
    if (over->OnDragOver) {
        accept = true;
        TPoint p = over->ScreenToClient({x, y});
        over->OnDragOver(over, dragSource_, p.X, p.Y, state, accept);
    }
    // If the handler changed the target, its answer no longer applies.
    if (dragTarget_ == over) dragAccepted_ = accept;
}

void TApplication::EndDrag(int x, int y, bool drop) {
    // Asks once more at the release point, so acceptance reflects where the drop happens and not
    // the last move.
    if (drop) DragMove(x, y);
    TControl* source = dragSource_;
    // The target stays null when the drop is cancelled or refused; OnEndDrag still runs and tells
    // the source so.
    TControl* target = drop && dragAccepted_ ? dragTarget_ : nullptr;
    // Reset before the handlers, so they may begin another drag.
    dragSource_ = dragTarget_ = nullptr;
    dragAccepted_ = false;
    const Watch watch(*this, source);
    if (target && target->OnDragDrop) {
        TPoint p = target->ScreenToClient({x, y});
        target->OnDragDrop(target, source, p.X, p.Y);
    }
    if (watch.Alive() && source && source->OnEndDrag) {
        TPoint p = target ? target->ScreenToClient({x, y}) : source->ScreenToClient({x, y});
        source->OnEndDrag(source, target, p.X, p.Y);
    }
    ApplyCursor();
}

void TApplication::CancelDrag() {
    if (dragSource_) EndDrag(0, 0, false);
}

// ---- hints ----

void TApplication::CancelHint() {
    if (!hintText_.empty()) FullRepaint();
    hintText_.clear();
    hintControl_ = nullptr;
    // Restarts the wait, so a key, a press or a wheel turn delays the next hint by a full
    // HintPause.
    hoverSince_ = GetTicks();
}

void TApplication::UpdateHint() {
    if (!ShowHint || !hover_) return;
    TControl* owner = nullptr;
    // A control without a hint of its own shows that of its nearest parent that has one and allows
    // it.
    for (TControl* c = hover_; c; c = c->Parent())
        if (c->ShowHint() && !c->Hint().empty()) {
            owner = c;
            break;
        }
    if (!owner) return;
    uint32_t elapsed = GetTicks() - hoverSince_;
    // hintControl_ stays set after the text is hidden, so the hint does not come back until
    // CancelHint clears it.
    if (hintControl_ == nullptr && elapsed >= static_cast<uint32_t>(HintPause)) {
        hintControl_ = hover_;
        hintText_ = owner->Hint();
        TFont font;
        font.Color = clInfoText;
        // One line per line break, as the hint window draws them.
        int w = 0, h = 0;
        size_t start = 0;
        // The <= lets a trailing line break count as an empty last line. In "ab\r\ncd" the break
        // is at 2 and, taken as one, moves start to 4.
        while (start <= hintText_.size()) {
            size_t end = hintText_.find_first_of("\r\n", start);
            std::string line = hintText_.substr(start, end == std::string::npos ? std::string::npos : end - start);
            TPoint e = TextExtent(font, line);
            w = std::max(w, e.X);
            h += e.Y;
            if (end == std::string::npos) break;
            start = end + (hintText_.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        }
        TPoint m = CursorPos();
        // Placed 20 pixels below the pointer, with 6 pixels added to the text's width and 4 to its
        // height.
        hintRect_ = Bounds(m.X, m.Y + 20, w + 6, h + 4);
        FullRepaint();
    } else if (hintControl_ && elapsed >= static_cast<uint32_t>(HintPause + HintHidePause)) {
        hintText_.clear();
        FullRepaint();
    }
}

// ---- mouse position and cursor ----

TPoint TApplication::CursorPos() const { return {MouseState::Instance().X(), MouseState::Instance().Y()}; }

void TApplication::SetCursorPos(int x, int y) {
    MouseState::Instance().MoveTo(x, y);
    // The real pointer moves only when there is a video surface; MouseState has been updated
    // either way, so headless runs see the new position.
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetVideoSurface()) SDL_WarpMouse(static_cast<Uint16>(x), static_cast<Uint16>(y));
}

void TApplication::ShowMouse(bool show) {
    mouseShown_ = show;
    appliedCursor_ = static_cast<TCursor>(1);  // forces ApplyCursor to act
    ApplyCursor();
}

void TApplication::SetActive(bool active) {
    // Repeated focus events are ignored, so hooks and handlers run once per change.
    if (active == active_) return;
    active_ = active;
    // A copy: a hook may unhook itself.
    const auto hooks = hooks_;
    for (const auto& h : hooks) h.second(active);
    if (active && OnActivate) OnActivate(this);
    if (!active && OnDeactivate) OnDeactivate(this);
}

int TApplication::HookMainWindow(TMainWindowHook hook) {
    hooks_.emplace_back(nextHook_, std::move(hook));
    // Returns the number stored with the hook above, then advances it, so ids are not reused when
    // hooks are removed.
    return nextHook_++;
}

void TApplication::UnhookMainWindow(int id) {
    // An unknown id removes nothing.
    hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [id](const auto& h) { return h.first == id; }),
                 hooks_.end());
}

// ---- SDL ----

void TApplication::PumpSdl() {
    if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_GetVideoSurface()) return;
    static bool unicode = false;
    if (!unicode) {
        // SDL 1.2 leaves keysym.unicode at 0 until this is enabled, and typed characters would be
        // lost.
        SDL_EnableUNICODE(1);
        unicode = true;
    }
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        TInputEvent e;
        switch (ev.type) {
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                e.kind = ev.type == SDL_KEYDOWN ? TInputEvent::KeyDown : TInputEvent::KeyUp;
                e.key = VkFromSdl(ev.key.keysym.sym);
                if (ev.type == SDL_KEYDOWN && ev.key.keysym.unicode != 0) {
                    unsigned char b = 0;
                    // A character with no Windows-1252 code leaves ch at 0, so only the key is
                    // sent.
                    if (CodePointToCp1252(ev.key.keysym.unicode, b)) e.ch = static_cast<char>(b);
                }
                if (e.key == 0 && e.ch == 0) continue;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (ev.button.button == SDL_BUTTON_WHEELUP || ev.button.button == SDL_BUTTON_WHEELDOWN) {
                    // SDL 1.2 reports a wheel notch as a press and a release; only the press
                    // counts, or each notch would scroll twice.
                    if (ev.type != SDL_MOUSEBUTTONDOWN) continue;
                    e.kind = TInputEvent::MouseWheel;
                    // The key field carries the direction: 1 is up and 0 down, which Dispatch
                    // turns into +1 and -1.
                    e.key = ev.button.button == SDL_BUTTON_WHEELUP ? 1 : 0;
                    e.x = ev.button.x;
                    e.y = ev.button.y;
                    break;
                }
                if (ev.button.button > SDL_BUTTON_RIGHT) continue;
                e.kind = ev.type == SDL_MOUSEBUTTONDOWN ? TInputEvent::MouseDown : TInputEvent::MouseUp;
                e.button = ev.button.button == SDL_BUTTON_LEFT ? mbLeft
                           : ev.button.button == SDL_BUTTON_RIGHT ? mbRight : mbMiddle;
                e.x = ev.button.x;
                e.y = ev.button.y;
                break;
            case SDL_MOUSEMOTION:
                e.kind = TInputEvent::MouseMove;
                e.x = ev.motion.x;
                e.y = ev.motion.y;
                // Successive moves collapse into the latest one. Only the last entry is replaced,
                // so a move never jumps over a press or release.
                if (!queue_.empty() && queue_.back().kind == TInputEvent::MouseMove) {
                    queue_.back() = e;
                    continue;
                }
                break;
            case SDL_ACTIVEEVENT:
                // Changes of mouse focus or minimizing alone don't count as activation.
                if (!(ev.active.state & SDL_APPINPUTFOCUS)) continue;
                e.kind = ev.active.gain ? TInputEvent::AppActivate : TInputEvent::AppDeactivate;
                break;
            case SDL_VIDEOEXPOSE: FullRepaint(); continue;
            case SDL_QUIT: e.kind = TInputEvent::Quit; break;
            default: continue;
        }
        queue_.push_back(e);
    }
}

void TApplication::Dispatch(const TInputEvent& e) {
    switch (e.kind) {
        case TInputEvent::KeyDown: {
            // An event may carry a character without a known key; it then goes straight to
            // KeyPress. A consumed key, such as Tab moving the focus, types nothing.
            bool consumed = e.key ? DispatchKeyDown(e.key, Keyboard::Instance().Modifiers()) : false;
            if (!consumed && e.ch) DispatchKeyPress(e.ch);
            break;
        }
        case TInputEvent::KeyUp: DispatchKeyUp(e.key, Keyboard::Instance().Modifiers()); break;
        case TInputEvent::Char: DispatchKeyPress(e.ch); break;
        case TInputEvent::MouseDown: DispatchMouseDown(e.button, e.x, e.y); break;
        case TInputEvent::MouseUp: DispatchMouseUp(e.button, e.x, e.y); break;
        case TInputEvent::MouseMove: DispatchMouseMove(e.x, e.y); break;
        case TInputEvent::MouseWheel: DispatchMouseWheel(e.x, e.y, e.key ? 1 : -1); break;
        case TInputEvent::AppActivate: SetActive(true); break;
        case TInputEvent::AppDeactivate: SetActive(false); break;
        case TInputEvent::Quit:
            // Going through Close lets the main form's OnCloseQuery refuse to quit; without a main
            // form the loop is ended directly.
            if (mainForm_) mainForm_->Close();
            else Terminate();
            break;
    }
}

}  // namespace plat
