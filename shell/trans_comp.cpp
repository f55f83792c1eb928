/*
 * Switches a picture control between three images as the mouse enters, leaves, presses and
 * releases. Each handler runs the base class first, then updates the inside and pressed flags,
 * shows the image they call for and last calls its event, which therefore sees the new state.
 */
#include "shell/trans_comp.h"

using namespace plat;

// As every image button of the forms: a hand cursor, centred and
// transparent (the picture's key colour shows the page behind).
TImgBtn::TImgBtn(TComponent* owner) : TImage(owner) {
    SetCursor(crHandPoint);
    SetCenter(true);
    SetTransparent(true);
}

void TImgBtn::ShowPicture(const TPicture& p) { Picture().Assign(p.Surface()); }

void TImgBtn::SetPic(const TPicture& p) {
    // The button keeps its own copy, to go back to when the mouse leaves.
    pic_ = p;
    ShowPicture(pic_);
}

void TImgBtn::MouseEnter() {
    TImage::MouseEnter();
    if (!supported_) return;
    inside_ = true;
    ShowPicture(pressed_ ? picDown_ : picUp_);
    TWMMouse m{TWMMouse::MouseEnter, 0, 0, 0};
    if (OnMouseEnter) OnMouseEnter(m);
}

void TImgBtn::MouseLeave() {
    TImage::MouseLeave();
    if (!supported_) return;
    inside_ = false;
    ShowPicture(pic_);
    TWMMouse m{TWMMouse::MouseLeave, 0, 0, 0};
    if (OnMouseLeave) OnMouseLeave(m);
}

void TImgBtn::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TImage::MouseDown(button, shift, x, y);
    // Other buttons reach the base class but change no image.
    if (!supported_ || button != mbLeft) return;
    pressed_ = true;
    // A press flagged while outside shows nothing until the mouse enters.
    if (inside_) ShowPicture(picDown_);
    TWMMouse m{TWMMouse::LButtonDown, 1, static_cast<int16_t>(x), static_cast<int16_t>(y)};
    if (OnMouseDown) OnMouseDown(m);
}

void TImgBtn::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TImage::MouseUp(button, shift, x, y);
    if (!supported_ || button != mbLeft) return;
    pressed_ = false;
    if (inside_) ShowPicture(picUp_);
    TWMMouse m{TWMMouse::LButtonUp, 0, static_cast<int16_t>(x), static_cast<int16_t>(y)};
    if (OnMouseUp) OnMouseUp(m);
}
