#pragma once
// The application object and the window manager.
//
// TApplication runs the message loop. There are two pumps:
//  - ProcessMessages() handles the pending input, due timers, freed forms
//    and painting, and never runs the idle step;
//  - HandleMessage() (the main loop and every modal loop) handles one such
//    item or, when there is none, runs the idle step (OnIdle: the frame
//    timer). The idle step is never re-entered: an idle handler that opens a
//    modal form does not tick again inside it.
//
// Input comes from SDL (one translation from SDL events) or from tests,
// through the same Dispatch entry points.
//
// TScreen keeps every form in creation order and in z-order (stay-on-top
// forms above the others), the active form, the cursor and the screen size.
#include <SDL/SDL.h>

#include <deque>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/form.h"

namespace plat {

class TTimer;

// A queued input event in screen coordinates (tests post them; SDL events become them).
struct TInputEvent {
    enum Kind : uint8_t { KeyDown, KeyUp, Char, MouseDown, MouseUp, MouseMove, MouseWheel, Quit, AppActivate, AppDeactivate };
    Kind kind = KeyDown;
    uint16_t key = 0;  // virtual key
    char ch = 0;       // Windows-1252 character
    TMouseButton button = mbLeft;
    int x = 0, y = 0;
};

// Answers a form shown modally, once it is showing: it may act on the form
// (click a button, type) or return a modal result directly (mrNone leaves
// the loop running).
using ModalResponder = std::function<TModalResult(TForm& form)>;

class TScreen {
public:
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetSize(int w, int h);

    int FormCount() const { return static_cast<int>(forms_.size()); }
    TForm* Forms(int index) const;
    // A form by its Name (case-insensitive); nullptr when none.
    TForm* FindForm(const std::string& name) const;
    TForm* ActiveForm() const { return active_; }
    TWinControl* ActiveControl() const { return active_ ? active_->ActiveControl() : nullptr; }
    // A visible form that is a message box (see TForm::IsMessageBox) exists.
    bool MessageBoxVisible() const;
    // Forms bottom to top, as painted.
    std::vector<TForm*> ZOrder() const;
    // The topmost visible form under a screen point; alpha 0 forms let clicks through.
    TForm* FormAt(int x, int y) const;

    // The screen cursor: crDefault lets each control's cursor show.
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor c);
    // The cursor that shows now over the mouse's control.
    TCursor EffectiveCursor() const;

    void BringToFront(TForm* f);
    void SendToBack(TForm* f);
    // Makes a form the active one (OnDeactivate on the old, OnActivate on the new).
    void Activate(TForm* f);

private:
    friend class TForm;
    friend class TApplication;
    void AddForm(TForm* f);
    void RemoveForm(TForm* f);
    void FormHidden(TForm* f);
    void Restack(TForm* f, bool top);

    std::vector<TForm*> forms_;
    std::vector<TForm*> z_;  // bottom first
    TForm* active_ = nullptr;
    TCursor cursor_ = crDefault;
    int width_ = 1024, height_ = 768;
    int activating_ = 0;
};

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;
    const char* ClassName() const override { return "TApplication"; }

    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& t);
    // Closing the main form ends the program; the first form shown is the main form unless set.
    TForm* MainForm() const { return mainForm_; }
    void SetMainForm(TForm* f) { mainForm_ = f; }

    TIdleEvent OnIdle;
    // How long the idle handler may go uncalled once it reports done, in
    // milliseconds (unset: MaxIdleSleep). A loop with nothing to do sleeps
    // on its input until then, or until the next timer is due.
    std::function<uint32_t()> IdleWakeIn;
    static constexpr uint32_t MaxIdleSleep = 250;
    TNotifyEvent OnActivate, OnDeactivate;
    // An exception out of an event handler, a timer or the idle step ends
    // that handler only: the loop reports it and goes on. OnException
    // reports it when set; otherwise it is shown in an error message box.
    std::function<void(TObject* sender, const std::exception& e)> OnException;
    void HandleException(const std::exception& e);
    bool Active() const { return active_; }

    // Runs the main loop until Terminate.
    void Run();
    void HandleMessage();
    void ProcessMessages();
    void Terminate() { terminated_ = true; }
    bool Terminated() const { return terminated_; }
    // Starts the next run afresh (tests).
    void ResetTerminated() { terminated_ = false; }

    // Hint pause before a control's hint shows, in milliseconds.
    int HintPause = 500;
    int HintHidePause = 2500;
    bool ShowHint = true;
    // The hint showing now (empty when none) and where, on the screen.
    const std::string& HintText() const { return hintText_; }
    TRect HintRect() const { return hintRect_; }
    void CancelHint();
    // Draws the hint window (the program installs its own look); the canvas
    // covers HintRect, whose size the hint's lines decide.
    std::function<void(TCanvas& canvas, const std::string& hint, TRect size)> HintPainter;

    // Entry points for input in screen coordinates. Keys: a key-down that
    // moves the focus or presses a default button is consumed (returns true)
    // and no character follows it; Alt+F4 closes the window that has the
    // input (the modal form of the run in progress, else the active form).
    bool DispatchKeyDown(uint16_t vk, TShiftState shift);
    void DispatchKeyUp(uint16_t vk, TShiftState shift);
    void DispatchKeyPress(char ch);
    void DispatchMouseDown(TMouseButton b, int x, int y, TShiftState shift = {});
    void DispatchMouseMove(int x, int y, TShiftState shift = {});
    void DispatchMouseUp(TMouseButton b, int x, int y, TShiftState shift = {});
    // One notch of the wheel at a screen point: +1 away from the user, -1 towards.
    void DispatchMouseWheel(int x, int y, int delta);
    void SetActive(bool active);
    // Hooks on the main window's activation messages (true: the application
    // became the active one), called before OnActivate / OnDeactivate; they
    // never consume a message. HookMainWindow returns the id to unhook with.
    using TMainWindowHook = std::function<void(bool activated)>;
    int HookMainWindow(TMainWindowHook hook);
    void UnhookMainWindow(int id);
    // Queues an event for the next pump.
    void PostEvent(const TInputEvent& e) { queue_.push_back(e); }
    // Input queued and not yet dispatched.
    bool InputPending() const { return !queue_.empty(); }

    // The mouse: position on the screen, warp and hide.
    TPoint CursorPos() const;
    void SetCursorPos(int x, int y);
    void ShowMouse(bool show);
    bool MouseShown() const { return mouseShown_; }

    // Installs a unit test's answer to modal forms of the form layer (empty
    // removes it): it acts on the form directly. Tests of the whole program
    // never use it: they answer through OnModalWait with input events. With
    // a responder installed, a modal loop that goes this many passes without
    // a result ends with mrCancel, so a test never hangs.
    void SetModalResponder(ModalResponder r) { responder_ = std::move(r); }
    bool HasModalResponder() const { return static_cast<bool>(responder_); }
    int ModalPassLimit = 100000;
    // Called by a modal loop at each pass in which its form still waits for
    // a result and no input is queued: where a test's player posts its input
    // (PostEvent), which the loop then dispatches as it does SDL's events.
    std::function<void(TForm& waiting)> OnModalWait;
    // The form of the innermost modal loop running now (nullptr when none),
    // and how many modal loops have begun since the program started.
    TForm* ModalForm() const;
    unsigned ModalRuns() const { return modalRuns_; }
    // Set by a program whose modal forms only a person answers: without a
    // display (no video, or the dummy driver), a responder or a modal-wait
    // hook no one can, and a modal form closes at once as cancelled.
    bool CloseModalsWithoutDisplay = false;

    // A stop signal (SIGTERM, SIGINT) seen by the loop is answered once:
    // by OnStopRequest when set, else as the window's close box.
    std::function<void()> OnStopRequest;

    // Where the forms are composited: the SDL video surface when video is
    // on, or a surface a test gives (not owned; nullptr = the video surface).
    void SetTarget(SDL_Surface* target) { target_ = target; FullRepaint(); }
    SDL_Surface* Target() const;
    // Composites the forms onto the target when anything changed; true when it drew.
    bool Paint();
    // Puts a picture of the control's size straight on the target where the
    // control shows, without compositing the forms, when that gives what
    // Paint would: nothing else waits to be painted and nothing is drawn over
    // the control (a later control, a form above, the hint). False, having
    // drawn nothing, when a full Paint is needed instead.
    bool PaintControlPicture(TControl& control, SDL_Surface* picture);
    // The same for the part of the picture that changed (control
    // coordinates): only that part is put on the target.
    bool PaintControlPicture(TControl& control, SDL_Surface* picture, const TRect& part);
    // Under forms drawn over the control: the picture goes into its form's
    // own picture and only the place where it shows is composited again
    // (the other forms' pixels there from their pictures as they are).
    // False, having drawn nothing, when a full Paint is needed instead.
    bool PaintControlPictureUnderForms(TControl& control, SDL_Surface* picture);
    // The target's own pixels where PaintControlPicture would put the whole
    // picture in its own layout, to draw the next picture there in place
    // (rows `pitch` bytes apart; `area` the place on the target): nullptr
    // when it would not, or would cut or convert it, or the target needs a
    // lock. The target's pixels there stay the frame's until
    // ShowControlPictureInPlace, which shows them.
    uint8_t* ControlPictureInPlace(TControl& control, SDL_Surface* picture, int& pitch, SDL_Rect& area);
    void ShowControlPictureInPlace(TControl& control, const SDL_Rect& area);
    // Called before every whole composite of the forms (which clears the
    // target first): what was drawn in place is kept elsewhere in time.
    int AddBeforeComposite(std::function<void()> hook);
    void RemoveBeforeComposite(int id);
    void FullRepaint() { fullRepaint_ = true; }
    TColor DesktopColor = clBlack;

    // Timers (TTimer registers itself).
    void AddTimer(TTimer* t);
    void RemoveTimer(TTimer* t);

    // Called by a control's destructor and by hiding, so no stale pointer stays.
    void ControlGone(TControl* c);
    // Called by hiding: the pointer was over the control (or inside it) and
    // is not any more, so it hears it leave, as it would on moving away.
    void ControlHidden(TControl* c);
    void FormGone(TForm* f);
    void QueueRelease(TForm* f);
    TModalResult RunModal(TForm& f);

    // Drag and drop in progress (see TControl::BeginDrag).
    void BeginDrag(TControl* source);
    void CancelDrag();
    TControl* DragSource() const { return dragSource_; }
    // The control under the mouse accepts the dragged one.
    bool DragAccepted() const { return dragAccepted_; }

    // Shows the effective cursor through SDL.
    void ApplyCursor();

    TControl* CaptureControl() const { return capture_; }
    TControl* HoverControl() const { return hover_; }

private:
    bool ProcessOne();
    void Idle();
    void PumpSdl();
    void Dispatch(const TInputEvent& e);
    bool FireTimers();
    // Sleeps until input comes, the next timer or the idle handler is due.
    void SleepWhileIdle();
    bool FreeReleased();
    void UpdateHint();
    void SetHover(TControl* c);
    TControl* ControlAt(TForm* f, int x, int y) const;

    std::string title_;
    TForm* mainForm_ = nullptr;
    bool terminated_ = false, active_ = true, mouseShown_ = true, fullRepaint_ = true;
    std::vector<std::pair<int, TMainWindowHook>> hooks_;
    int nextHook_ = 1;
    bool inIdle_ = false;
    std::deque<TInputEvent> queue_;
    std::vector<TTimer*> timers_;
    std::vector<TForm*> released_;
    ModalResponder responder_;
    unsigned modalRuns_ = 0;
    bool stopAnswered_ = false;
    SDL_Surface* target_ = nullptr;
    std::vector<std::pair<int, std::function<void()>>> beforeComposite_;
    int nextBeforeComposite_ = 1;
    // With `underForms` a form drawn over the place does not count.
    bool ControlPicturePlace(TControl& control, SDL_Surface* picture, SDL_Rect& area, int& atX, int& atY,
                             bool underForms = false);
    // Clears the target (only `area` when given) and blends the forms onto it.
    void CompositeForms(SDL_Surface* target, const std::vector<TForm*>& z, const SDL_Rect* area);

    TControl* capture_ = nullptr;
    TControl* hover_ = nullptr;
    // Controls the dispatch of one input event holds while their handlers
    // run, innermost last (a handler may run a modal loop that dispatches
    // more); an entry is cleared when its control goes.
    std::vector<TControl*> watched_;
    class Watch;
    TControl* dragSource_ = nullptr;
    TControl* dragTarget_ = nullptr;
    bool dragAccepted_ = false;
    void DragMove(int x, int y);
    void EndDrag(int x, int y, bool drop);
    TForm* dragForm_ = nullptr;
    TPoint dragLast_;
    bool clickPending_ = false;
    // The control a press went down on went away (hidden, freed, or a modal
    // form opened) before the release: the release then belongs to nothing.
    bool pressLost_ = false;
    uint32_t lastDownTime_ = 0;
    TControl* lastDownControl_ = nullptr;
    TPoint lastDownPos_;
    uint32_t hoverSince_ = 0;
    std::string hintText_;
    TRect hintRect_;
    TControl* hintControl_ = nullptr;
    TCursor appliedCursor_ = crDefault;
};

extern TApplication* const Application;
extern TScreen* const Screen;

}  // namespace plat
