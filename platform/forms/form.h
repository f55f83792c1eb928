#pragma once
// A form: one top-level window inside the program's single SDL window. The
// window manager (TScreen) keeps the forms in z-order; a form has a border
// style, a caption bar unless borderless, a stay-on-top style, translucency
// (AlphaBlend), modal showing with a modal result, and the close protocol.
//
// A form class builds its controls in its constructor and ends it with
// DoCreate(), which raises OnCreate. Free a form with Free() (or Release()
// from its own handlers) so that OnDestroy runs while the form is whole.
#include <memory>
#include <vector>

#include "platform/forms/control.h"

struct SDL_Surface;

namespace plat {

class TForm : public TWinControl {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;
    const char* ClassName() const override { return "TForm"; }

    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle b);
    TFormStyle FormStyle() const { return formStyle_; }
    void SetFormStyle(TFormStyle s);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition p) { position_ = p; }
    TWindowState WindowState() const { return windowState_; }
    void SetWindowState(TWindowState s);
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool k) { keyPreview_ = k; }
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult r) { modalResult_ = r; }
    // Translucency: with AlphaBlend on, the form is blended at AlphaBlendValue (255 opaque).
    bool AlphaBlend() const { return alphaBlend_; }
    void SetAlphaBlend(bool a);
    uint8_t AlphaBlendValue() const { return alphaValue_; }
    void SetAlphaBlendValue(uint8_t v);
    // The alpha the form is drawn with.
    uint8_t EffectiveAlpha() const { return alphaBlend_ ? alphaValue_ : 255; }

    int ClientWidth() const override;
    int ClientHeight() const override;
    TPoint ClientOffset() const override;
    // Height of the caption bar (0 when borderless).
    int CaptionHeight() const;
    int FrameWidth() const;

    TWinControl* ActiveControl() const { return activeControl_; }
    // Sets the focused control (with Exit and Enter events when the form is showing).
    void SetActiveControl(TWinControl* c);
    // Moves the focus to the next (or previous) control in Tab order.
    void SelectNext(TWinControl* current, bool forward, bool checkTabStop);
    bool Active() const;
    bool Modal() const { return modalLevel_ > 0; }
    // Input is refused while a modal form shown after this one is up.
    bool InputBlocked() const { return blocked_ > 0; }
    // A tool window that stays usable beside the modal forms shown after it
    // (the track editor's tools beside its modal view).
    bool UsableUnderModal = false;

    void SetVisible(bool v) override;
    void Show();
    void Hide() { SetVisible(false); }
    // Shows the form and runs a modal loop until ModalResult is set; returns it.
    TModalResult ShowModal();
    // The close protocol: OnCloseQuery, then OnClose with the close action.
    void Close();
    bool CloseQuery();
    // Frees the form at the next pass of the message loop (safe from its own handlers).
    void Release();
    void Free() override;
    void BringToFront();
    // Puts the form in the middle of the screen or of another form.
    void CenterOn(const TForm* other);

    void DoCreate();
    void DoDestroy();

    // A form the window manager counts as a message box (Screen's MessageBoxVisible).
    bool IsMessageBox() const { return isMessageBox_; }
    // The window's shape: only the pixels whose mask entry is set (rows of
    // `width`, from the form's top-left) are drawn and take the mouse; the
    // rest is a hole. An empty mask gives the whole rectangle back.
    void SetWindowRegion(std::vector<bool> mask, int width, int height);
    bool HasWindowRegion() const { return !region_.empty(); }
    bool InWindowRegion(int x, int y) const;

    // A form that never takes the activation when shown (a hint window).
    bool NoActivate() const { return noActivate_; }
    void SetNoActivate(bool n) { noActivate_ = n; }
    void SetIsMessageBox(bool m) { isMessageBox_ = m; }

    TNotifyEvent OnCreate, OnDestroy, OnShow, OnHide, OnActivate, OnDeactivate, OnPaint;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;

    // The canvas of the form while OnPaint runs; nullptr otherwise.
    TCanvas* Canvas() const { return paintCanvas_; }

    bool Dirty() const { return dirty_; }
    void MarkDirty() { dirty_ = true; }
    void Paint(TCanvas& canvas) override;

    // The form's own off-screen picture, repainted when dirty (window manager).
    SDL_Surface* RenderSurface();
    // Where the form's picture is drawn opaque although the form is
    // translucent (form coordinates): its controls that bear text.
    std::vector<TRect> OpaqueParts() const;
    // The client area inset by this many pixels is drawn opaque too (a
    // translucent rim around a solid body); negative: none.
    void SetOpaqueInterior(int inset) { opaqueInset_ = inset; MarkDirty(); }
    // Draws those parts of the picture `own` opaque at (x, y) of `target`.
    void BlitOpaqueParts(SDL_Surface* own, SDL_Surface* target, int x, int y) const;
    bool OpaqueOnTranslucentForm() const override { return false; }

private:
    friend class TScreen;
    friend class TApplication;
    void DoActivate();
    void DoDeactivate();
    void PlaceForShow();

    int opaqueInset_ = -1;
    TBorderStyle borderStyle_ = bsSizeable;
    TFormStyle formStyle_ = fsNormal;
    TPosition position_ = poDesigned;
    TWindowState windowState_ = wsNormal;
    bool keyPreview_ = false, alphaBlend_ = false, isMessageBox_ = false, noActivate_ = false;
    bool created_ = false, destroyed_ = false, releasing_ = false, placed_ = false;
    uint8_t alphaValue_ = 255;
    TModalResult modalResult_ = mrNone;
    TWinControl* activeControl_ = nullptr;
    int modalLevel_ = 0;
    int blocked_ = 0;
    bool dirty_ = true;
    // A control's picture went straight to the screen since this form's own
    // picture was drawn: it is drawn again at the next composite, though it
    // asks for none.
    bool stale_ = false;
    TCanvas* paintCanvas_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    std::vector<bool> region_;
    int regionWidth_ = 0, regionHeight_ = 0;
};

}  // namespace plat
