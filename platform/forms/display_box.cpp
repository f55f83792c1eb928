#include "platform/forms/display_box.h"

#include "platform/draw/display.h"
#include "platform/forms/application.h"

namespace plat {

TDisplayBox::TDisplayBox(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 320, 240);
    SetColor(clBlack);
}

TDisplayBox::~TDisplayBox() { Detach(); }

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

void TDisplayBox::Present(Surface& back) {
    frame_ = &back;
    ++frames_;
    // Straight to the screen while nothing else changed and nothing covers
    // the box; otherwise the forms are composited with the frame in them.
    if (Application->PaintControlPicture(*this, back.Sdl())) return;
    Invalidate();
    Application->Paint();
}

void TDisplayBox::Paint(TCanvas& c) {
    if (!frame_ || frame_->Empty()) {
        TGraphicControl::Paint(c);
        return;
    }
    c.CopyRect(ClientRect(), frame_->Sdl(), MakeRect(0, 0, frame_->Width(), frame_->Height()));
}

}  // namespace plat
