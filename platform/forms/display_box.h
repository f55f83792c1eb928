#pragma once
// The race display inside a form: a control that shows the drawing layer's
// back surface (GameDisplay) at each Flip, in place of the DirectDraw
// control. Install it with Attach, which makes the display's flips land here
// and repaints the screen at once.
#include <SDL/SDL.h>

#include "platform/draw/surface.h"
#include "platform/forms/control.h"

namespace plat {

class GameDisplay;

class TDisplayBox : public TGraphicControl {
public:
    explicit TDisplayBox(TComponent* owner);
    ~TDisplayBox() override;
    const char* ClassName() const override { return "TDisplayBox"; }

    // Routes the display's flips to this control (Detach, or freeing the control, undoes it).
    void Attach(GameDisplay& display);
    void Detach();
    // The surface to draw the next frame on: the screen's own pixels where
    // the box shows, when the frame would go there whole and unconverted
    // (which spares the frame's copy onto the screen), else `back`. Either
    // way the frame is then shown by Present(back), and drawn whole: a back
    // surface of another depth than FrameBpp() is made anew at that depth.
    Surface& FrameTarget(Surface& back);
    // The depth to keep a back surface at for its frames to be drawn in
    // place: 16 on a 16-bit (RGB565) screen, else 32.
    static int FrameBpp();
    // Shows a frame now: straight on the screen while nothing else changed
    // and nothing covers the box, else through a paint of the forms at once.
    void Present(Surface& back);
    // Frames shown so far, and the last one (nullptr before the first).
    int Frames() const { return frames_; }
    Surface* Frame() const { return frame_; }
    // The last frame was drawn in place on the screen.
    bool DrawnInPlace() const { return frame_ && frame_ == &view_; }
    void Paint(TCanvas& canvas) override;

private:
    // Before a composite clears the screen: a frame drawn in place is kept
    // in a picture of the box's own.
    void KeepFrameDrawnInPlace();

    GameDisplay* display_ = nullptr;
    Surface* frame_ = nullptr;
    int frames_ = 0;
    // The screen's pixels under the box, as a surface, while frames are
    // drawn there; the back surface the frame being drawn stands for.
    Surface view_;
    Surface* viewFor_ = nullptr;
    SDL_Rect viewArea_{};
    SDL_Surface* viewTarget_ = nullptr;
    Surface kept_;
    int hook_ = 0;
};

}  // namespace plat
