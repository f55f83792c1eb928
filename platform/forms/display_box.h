#pragma once
// The race display inside a form: a control that shows the drawing layer's
// back surface (GameDisplay) at each Flip, in place of the DirectDraw
// control. Install it with Attach, which makes the display's flips land here
// and repaints the screen at once.
#include "platform/forms/control.h"

namespace plat {

class GameDisplay;
class Surface;

class TDisplayBox : public TGraphicControl {
public:
    explicit TDisplayBox(TComponent* owner);
    ~TDisplayBox() override;
    const char* ClassName() const override { return "TDisplayBox"; }

    // Routes the display's flips to this control (Detach, or freeing the control, undoes it).
    void Attach(GameDisplay& display);
    void Detach();
    // Shows a frame now: straight on the screen while nothing else changed
    // and nothing covers the box, else through a paint of the forms at once.
    void Present(Surface& back);
    // Frames shown so far, and the last one (nullptr before the first).
    int Frames() const { return frames_; }
    Surface* Frame() const { return frame_; }
    void Paint(TCanvas& canvas) override;

private:
    GameDisplay* display_ = nullptr;
    Surface* frame_ = nullptr;
    int frames_ = 0;
};

}  // namespace plat
