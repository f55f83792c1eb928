#pragma once
// The program's one SDL window (or full screen) and the race display.
//
// The screen: SDL's video mode, opened at a size and depth, windowed or full
// screen. Every form is composited onto it by the window manager; the race
// display draws into a back surface of its own and hands it over at Flip.
#include <functional>
#include <string>
#include <vector>

#include "platform/draw/surface.h"

namespace plat {

struct DisplayMode {
    int width = 0, height = 0, bpp = 0;
    bool operator==(const DisplayMode&) const = default;
};

// Where the mode list and the desktop size come from. The SDL source asks
// the video driver; a driver that reports no modes (the dummy driver used
// headless) gets 1024 x 768 at 16 and 32 bits. Tests install their own.
class DisplayModeSource {
public:
    virtual ~DisplayModeSource() = default;
    virtual std::vector<DisplayMode> Modes() = 0;
    virtual DisplayMode Desktop() = 0;
};

// The source in force (the SDL one unless a test installed another).
DisplayModeSource& ModeSource();
// Installs a source (not owned); nullptr restores the SDL one.
void SetModeSource(DisplayModeSource* source);

// A fixed list, for tests and the headless case.
class FixedModeSource : public DisplayModeSource {
public:
    FixedModeSource(std::vector<DisplayMode> modes, DisplayMode desktop) : modes_(std::move(modes)), desktop_(desktop) {}
    std::vector<DisplayMode> Modes() override { return modes_; }
    DisplayMode Desktop() override { return desktop_; }

private:
    std::vector<DisplayMode> modes_;
    DisplayMode desktop_;
};

// Starts SDL's video (once); false with the reason in LastVideoError().
bool InitVideo();
std::string LastVideoError();

// Opens or changes the screen; false (and the old screen kept when there
// was one) when SDL refuses the mode.
bool OpenScreen(int width, int height, int bpp, bool fullScreen);
bool ScreenOpen();
// The screen surface; empty when no screen is open. It changes at every
// OpenScreen, so callers take it again after a mode change.
Surface& ScreenSurface();
bool ScreenFullScreen();
// Shows what was drawn on the screen surface.
void FlipScreen();
void SetWindowTitle(const std::string& cp1252Title);
// Iconifies the window (the window manager may refuse; false then, and always under the dummy driver).
bool IconifyWindow();
// Chooses SDL's dummy video and audio drivers when no display can be reached
// (no DISPLAY or WAYLAND_DISPLAY and no driver chosen): a server needs no window.
// True when it chose them.
bool UseDummyDriversWithoutDisplay();
// No one sees the screen: video is not started or runs on the dummy driver.
bool DisplayIsHeadless();
// Closes the window and shuts SDL's video down.
void CloseScreen();

// The race display: a back surface of a size and depth that the race
// screen draws into, shown at each Flip through a presenter. The default
// presenter copies the back surface onto the screen at (0, 0) and flips the
// screen; the window manager installs its own to put it inside its forms.
class GameDisplay {
public:
    using Presenter = std::function<void(Surface& back)>;

    GameDisplay();
    // A back surface of the size and depth (16 or 32).
    bool Initialize(int width, int height, int bpp);
    void Finalize();
    bool Initialized() const { return !back_.Empty(); }
    // The race screen draws only when this holds.
    bool CanDraw() const { return Initialized(); }
    Surface& Back() { return back_; }
    int Width() const { return back_.Width(); }
    int Height() const { return back_.Height(); }
    int Bpp() const { return back_.Bpp(); }
    void Fill(Color c) { back_.Fill(c); }
    // Hands the back surface to the presenter.
    void Flip();
    void SetPresenter(Presenter p) { presenter_ = std::move(p); }
    // The presenter that new displays start with.
    static void SetDefaultPresenter(Presenter p);
    static void PresentToScreen(Surface& back);

private:
    Surface back_;
    Presenter presenter_;
};

}  // namespace plat
