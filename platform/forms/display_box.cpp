#include "platform/forms/display_box.h"

#include "platform/draw/display.h"
#include "platform/forms/application.h"

namespace plat {

TDisplayBox::TDisplayBox(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 320, 240);
    SetColor(clBlack);
    hook_ = Application->AddBeforeComposite([this] { KeepFrameDrawnInPlace(); });
}

TDisplayBox::~TDisplayBox() {
    Application->RemoveBeforeComposite(hook_);
    Detach();
}

void TDisplayBox::Attach(GameDisplay& display) {
    Detach();
    display_ = &display;
    display.SetPresenter([this](Surface& back) { Present(back); });
}

void TDisplayBox::Detach() {
    if (!display_) return;
    display_->SetPresenter(&GameDisplay::PresentToScreen);
    display_ = nullptr;
    frame_ = nullptr;
}

int TDisplayBox::FrameBpp() {
    const SDL_Surface* target = Application->Target();
    const SDL_PixelFormat* f = target ? target->format : nullptr;
    return f && f->BitsPerPixel == 16 && f->Rmask == 0xF800 && f->Gmask == 0x07E0 && f->Bmask == 0x001F ? 16 : 32;
}

Surface& TDisplayBox::FrameTarget(Surface& back) {
    viewFor_ = nullptr;
    if (back.Empty() || !back.Standard()) return back;
    // Its contents are the caller's to draw anew: it follows the screen
    // (the editor's 16 bits and back).
    if (back.Bpp() != FrameBpp()) back = Surface(back.Width(), back.Height(), FrameBpp());
    int pitch = 0;
    SDL_Rect area{};
    uint8_t* pixels = Application->ControlPictureInPlace(*this, back.Sdl(), pitch, area);
    if (!pixels) return back;
    SDL_Surface* target = Application->Target();
    if (view_.Empty() || view_.Sdl()->pixels != pixels || view_.Pitch() != pitch || view_.Width() != back.Width() ||
        view_.Height() != back.Height() || view_.Bpp() != back.Bpp()) {
        if (frame_ == &view_) frame_ = nullptr;
        const bool b16 = back.Bpp() == 16;
        SDL_Surface* s = SDL_CreateRGBSurfaceFrom(pixels, back.Width(), back.Height(), back.Bpp(), pitch,
                                                  b16 ? 0xF800 : 0x00FF0000, b16 ? 0x07E0 : 0x0000FF00,
                                                  b16 ? 0x001F : 0x000000FF, 0);
        if (!s) return back;
        view_ = Surface::Adopt(s, true);
    }
    viewFor_ = &back;
    viewArea_ = area;
    viewTarget_ = target;
    return view_;
}

void TDisplayBox::Present(Surface& back) {
    ++frames_;
    if (viewFor_ == &back && !view_.Empty()) {
        viewFor_ = nullptr;
        // Drawn where it shows: the screen only needs to show it.
        frame_ = &view_;
        Application->ShowControlPictureInPlace(*this, viewArea_);
        return;
    }
    viewFor_ = nullptr;
    frame_ = &back;
    // Straight to the screen while nothing else changed and nothing covers
    // the box; otherwise the forms are composited with the frame in them.
    if (Application->PaintControlPicture(*this, back.Sdl())) return;
    // Under a form over the box, only the box's place is composited again.
    if (Application->PaintControlPictureUnderForms(*this, back.Sdl())) return;
    Invalidate();
    Application->Paint();
}

void TDisplayBox::KeepFrameDrawnInPlace() {
    if (frame_ != &view_) return;
    frame_ = nullptr;
    // The screen may have changed under the view (a new mode): then there
    // is no frame to keep, and the next one is drawn afresh.
    SDL_Surface* target = Application->Target();
    if (target != viewTarget_ || !target || !target->pixels) return;
    const auto* at = static_cast<const uint8_t*>(target->pixels) + viewArea_.y * target->pitch +
                     viewArea_.x * target->format->BytesPerPixel;
    if (at != view_.Sdl()->pixels) return;
    if (kept_.Width() != view_.Width() || kept_.Height() != view_.Height() || kept_.Bpp() != view_.Bpp())
        kept_ = Surface(view_.Width(), view_.Height(), view_.Bpp());
    kept_.Draw(0, 0, view_);
    frame_ = &kept_;
}

void TDisplayBox::Paint(TCanvas& c) {
    if (!frame_ || frame_->Empty()) {
        TGraphicControl::Paint(c);
        return;
    }
    c.CopyRect(ClientRect(), frame_->Sdl(), MakeRect(0, 0, frame_->Width(), frame_->Height()));
}

}  // namespace plat
