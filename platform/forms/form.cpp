/*
 * Runs a top-level window from its registration with Screen to its release: showing, focus,
 * closing, frame geometry and the opaque parts of a translucent form. Showing goes through
 * SetVisible, which places the form once, raises it, picks a first focus and activates it unless
 * input is blocked or activation is refused. Close either sets a modal result or asks CloseQuery
 * and OnClose what to do, while Free ends the form at once and Release queues that end with
 * Application. Client size and offset derive from the border style, so focus, layout and the
 * opaque parts follow the frame.
 */
#include "platform/forms/form.h"

#include <SDL/SDL.h>

#include <algorithm>

#include "platform/forms/application.h"

namespace plat {

TForm::TForm(TComponent* owner) : TWinControl(owner) {
    // A form is top-level even when another form owns it.
    if (Parent()) SetParent(nullptr);
    SetVisible(false);
    SetColor(clBtnFace);
    SetBounds(0, 0, 320, 240);
    Screen->AddForm(this);
}

TForm::~TForm() {
    // Owned components go first, while the form is still whole and known to Application and
    // Screen.
    DestroyComponents();
    Application->FormGone(this);
    Screen->RemoveForm(this);
    if (surface_) SDL_FreeSurface(surface_);
}

void TForm::DoCreate() {
    created_ = true;
    if (OnCreate) OnCreate(this);
}

void TForm::DoDestroy() {
    // The flag is set before any handler runs, so OnDestroy is raised once even if a handler gets
    // back here.
    if (destroyed_) return;
    destroyed_ = true;
    if (Visible()) SetVisible(false);
    if (OnDestroy) OnDestroy(this);
}

void TForm::Free() {
    DoDestroy();
    delete this;
}

void TForm::Release() {
    Application->QueueRelease(this);
}

void TForm::SetBorderStyle(TBorderStyle b) {
    if (b == borderStyle_) return;
    // The client size stays; the frame changes around it.
    int cw = ClientWidth(), ch = ClientHeight();
    borderStyle_ = b;
    // cw and ch were taken with the old frame, while these calls measure the new one. A 320 x 240
    // bsSizeable form has a 314 x 214 client area, so changing it to bsNone gives bounds of 314 x
    // 214.
    SetBounds(Left(), Top(), cw + 2 * FrameWidth(), ch + 2 * FrameWidth() + CaptionHeight());
    MarkDirty();
}

void TForm::SetFormStyle(TFormStyle s) {
    formStyle_ = s;
    Screen->BringToFront(this);
}

void TForm::SetWindowState(TWindowState s) {
    windowState_ = s;
    if (s == wsMaximized) SetBounds(0, 0, Screen->Width(), Screen->Height());
    Application->FullRepaint();
}

void TForm::SetWindowRegion(std::vector<bool> mask, int width, int height) {
    // A mask that doesn't match its size is dropped, which gives the whole rectangle back. The
    // cast makes the product size_t, so it can't overflow int.
    if (width <= 0 || height <= 0 || mask.size() != static_cast<size_t>(width) * height) mask.clear();
    region_ = std::move(mask);
    regionWidth_ = region_.empty() ? 0 : width;
    regionHeight_ = region_.empty() ? 0 : height;
    Application->FullRepaint();
}

bool TForm::InWindowRegion(int x, int y) const {
    if (region_.empty()) return true;
    if (x < 0 || y < 0 || x >= regionWidth_ || y >= regionHeight_) return false;
    // Entries lie row by row: with a width of 10, pixel (3, 2) is entry 23.
    return region_[static_cast<size_t>(y) * regionWidth_ + x];
}

void TForm::SetAlphaBlend(bool a) {
    alphaBlend_ = a;
    Application->FullRepaint();
}

void TForm::SetAlphaBlendValue(uint8_t v) {
    alphaValue_ = v;
    Application->FullRepaint();
}

int TForm::FrameWidth() const {
    switch (borderStyle_) {
        case bsNone: return 0;
        case bsSizeable:
        case bsSizeToolWin: return 3;
        default: return 2;
    }
}

int TForm::CaptionHeight() const {
    switch (borderStyle_) {
        case bsNone: return 0;
        case bsToolWindow:
        case bsSizeToolWin: return 16;
        default: return 20;
    }
}

int TForm::ClientWidth() const { return std::max(0, Width() - 2 * FrameWidth()); }
int TForm::ClientHeight() const { return std::max(0, Height() - 2 * FrameWidth() - CaptionHeight()); }
// For bsSizeable this is (3, 23): the frame on the left, the frame plus the caption above.
TPoint TForm::ClientOffset() const { return {FrameWidth(), FrameWidth() + CaptionHeight()}; }

bool TForm::Active() const { return Screen->ActiveForm() == this; }

void TForm::SetActiveControl(TWinControl* c) {
    if (c == activeControl_) return;
    // A control of another form is refused, while nullptr passes and clears the focus.
    if (c && c->ParentForm() != this) return;
    TWinControl* old = activeControl_;
    // Set before DoExit, so an Exit handler already sees the new control and can replace it.
    activeControl_ = c;
    if (old) old->DoExit();
    // An Exit handler may have moved the focus elsewhere; then that stands.
    if (activeControl_ == c && c) c->DoEnter();
    MarkDirty();
}

void TForm::SelectNext(TWinControl* current, bool forward, bool checkTabStop) {
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    if (list.empty()) return;
    int n = static_cast<int>(list.size());
    auto it = std::find(list.begin(), list.end(), current);
    // A control outside the list starts just beyond one end: -1 makes the first forward step land
    // on 0, n makes the first backward step land on n - 1.
    int start = it == list.end() ? (forward ? -1 : n) : static_cast<int>(it - list.begin());
    for (int step = 1; step <= n; ++step) {
        // Adding n keeps the index positive when stepping back: with n = 4 and start = 0, -1
        // becomes 3.
        int i = ((start + (forward ? step : -step)) % n + n) % n;
        TWinControl* c = list[i];
        if (c == current) break;
        if (c->CanFocus() && (!checkTabStop || c->TabStop())) {
            c->SetFocus();
            return;
        }
    }
}

void TForm::PlaceForShow() {
    // Placement happens at the first showing; later ones keep the bounds the form has by then.
    if (placed_) return;
    placed_ = true;
    switch (position_) {
        case poScreenCenter:
        case poDesktopCenter: CenterOn(nullptr); break;
        // The main form can't be centred on itself, so it falls back to the screen, as does a form
        // whose owner is not a form.
        case poMainFormCenter: CenterOn(Application->MainForm() != this ? Application->MainForm() : nullptr); break;
        case poOwnerFormCenter: CenterOn(dynamic_cast<TForm*>(Owner())); break;
        default: break;
    }
}

void TForm::CenterOn(const TForm* other) {
    // Half the difference in size is added to the other form's corner: a form 320 wide over one
    // 400 wide at 100 goes to 140.
    if (other && other != this)
        SetBounds(other->Left() + (other->Width() - Width()) / 2, other->Top() + (other->Height() - Height()) / 2,
                  Width(), Height());
    else
        SetBounds((Screen->Width() - Width()) / 2, (Screen->Height() - Height()) / 2, Width(), Height());
}

void TForm::SetVisible(bool v) {
    if (v == Visible()) return;
    if (v) {
        PlaceForShow();
        // OnShow runs after placement but before the form counts as visible, so bounds set by the
        // handler stand.
        if (OnShow) OnShow(this);
        TWinControl::SetVisible(true);
        Screen->BringToFront(this);
        // A focus chosen before showing is kept; otherwise the first tab stop that can take the
        // focus gets it.
        if (!activeControl_) SelectNext(nullptr, true, true);
        // A form shown while a modal one is up does not take the input from it.
        if (!InputBlocked() && !noActivate_) Screen->Activate(this);
    } else {
        TWinControl::SetVisible(false);
        Screen->FormHidden(this);
        if (OnHide) OnHide(this);
    }
    Application->FullRepaint();
}

void TForm::Show() {
    // Showing raises and activates the form; raising it once more afterwards
    // would undo what the deactivated form did on losing the focus (a box
    // that keeps itself in front).
    if (!Visible()) {
        SetVisible(true);
        return;
    }
    BringToFront();
    if (!InputBlocked() && !noActivate_) Screen->Activate(this);
}

void TForm::BringToFront() { Screen->BringToFront(this); }

bool TForm::CloseQuery() {
    bool can = true;
    if (OnCloseQuery) OnCloseQuery(this, can);
    return can;
}

void TForm::Close() {
    if (modalLevel_ > 0) {
        // The modal loop ends on a set result, so OnCloseQuery and OnClose are not raised here.
        modalResult_ = mrCancel;
        return;
    }
    if (!CloseQuery()) return;
    TCloseAction action = caHide;
    if (OnClose) OnClose(this, action);
    if (action == caNone) return;
    if (Application->MainForm() == this) {
        Application->Terminate();
        // Closing the main form ends the program; only caFree goes on, to queue the release as
        // well.
        if (action != caFree) return;
    }
    if (action == caHide || action == caMinimize) Hide();
    else if (action == caFree) Release();
}

TModalResult TForm::ShowModal() { return Application->RunModal(*this); }

void TForm::DoActivate() {
    MarkDirty();
    if (OnActivate) OnActivate(this);
}

void TForm::DoDeactivate() {
    MarkDirty();
    if (OnDeactivate) OnDeactivate(this);
}

}  // namespace plat

namespace plat {

namespace {

// Collects, in form coordinates, the visible controls that are drawn opaque. (ox, oy) is the
// parent's client origin and recorte the clip. An opaque control is added whole and its children
// are not searched.
void PartesOpacas(const TWinControl& padre, int ox, int oy, TRect recorte, std::vector<TRect>& partes) {
    for (int i = 0; i < padre.ControlCount(); ++i) {
        const TControl* c = padre.Controls(i);
        if (!c->Visible()) continue;
        const int x = ox + c->Left(), y = oy + c->Top();
        // With the origin at (3, 23), a control at (10, 5) of 50 x 20 covers (13, 28) to (63, 48)
        // before clipping.
        const TRect r = MakeRect(std::max(recorte.Left, x), std::max(recorte.Top, y),
                                 std::min(recorte.Right, x + c->Width()), std::min(recorte.Bottom, y + c->Height()));
        if (r.Empty()) continue;
        if (c->OpaqueOnTranslucentForm()) partes.push_back(r);
        else if (auto* w = dynamic_cast<const TWinControl*>(c)) {
            const TPoint off = w->ClientOffset();
            PartesOpacas(*w, x + off.X, y + off.Y, r, partes);
        }
    }
}

}  // namespace

std::vector<TRect> TForm::OpaqueParts() const {
    std::vector<TRect> partes;
    const TPoint off = ClientOffset();
    // The strict comparison leaves out an interior with no area, as an inset of 50 in a client
    // area 100 wide would give.
    if (opaqueInset_ >= 0 && ClientWidth() > 2 * opaqueInset_ && ClientHeight() > 2 * opaqueInset_)
        partes.push_back(MakeRect(off.X + opaqueInset_, off.Y + opaqueInset_, off.X + ClientWidth() - opaqueInset_,
                                  off.Y + ClientHeight() - opaqueInset_));
    PartesOpacas(*this, off.X, off.Y, MakeRect(off.X, off.Y, off.X + ClientWidth(), off.Y + ClientHeight()), partes);
    return partes;
}

void TForm::BlitOpaqueParts(SDL_Surface* own, SDL_Surface* target, int x, int y) const {
    const std::vector<TRect> partes = OpaqueParts();
    if (partes.empty()) return;
    // Turns off alpha blending on `own`, so the blits copy its pixels as they are; the setting
    // remains after the call.
    SDL_SetAlpha(own, 0, 255);
    for (const TRect& r : partes) {
        SDL_Rect desde{static_cast<Sint16>(r.Left), static_cast<Sint16>(r.Top), static_cast<Uint16>(r.Width()),
                       static_cast<Uint16>(r.Height())};
        // SDL takes only the position from the target rectangle and writes the clipped result into
        // it, so each part gets a fresh one.
        SDL_Rect hasta{static_cast<Sint16>(x + r.Left), static_cast<Sint16>(y + r.Top), 0, 0};
        SDL_BlitSurface(own, &desde, target, &hasta);
    }
}

}  // namespace plat
