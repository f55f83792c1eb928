/*
 * Holds the state of the one SDL screen and passes finished race frames to it. InitVideo comes
 * first: it records the desktop size, which the mode source later hands out, and OpenScreen and
 * the mode queries call it themselves. OpenScreen then sets the shared screen surface and its
 * flags, which CloseScreen resets. A GameDisplay draws into its own back surface, and Flip gives
 * that to a presenter, by default the one that copies it onto the shared screen.
 */
#include "platform/draw/display.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/core/text_codec.h"
#include "platform/draw/text.h"

namespace plat {

namespace {

// The desktop as SDL reported it when video started (0 x 0 when it did not).
DisplayMode desktopAtStart{0, 0, 0};

class SdlModeSource : public DisplayModeSource {
public:
    std::vector<DisplayMode> Modes() override {
        std::vector<DisplayMode> result;
        if (InitVideo() && !DummyDriver()) {
            for (int bpp : {16, 32}) {
                SDL_PixelFormat format{};
                format.BitsPerPixel = static_cast<Uint8>(bpp);
                SDL_Rect** modes = SDL_ListModes(&format, SDL_FULLSCREEN | SDL_SWSURFACE);
                // SDL answers null when it has no mode at this depth and -1 when any size will do.
                // Neither is a list to walk, so the depth adds nothing.
                if (!modes || modes == reinterpret_cast<SDL_Rect**>(-1)) continue;
                for (int i = 0; modes[i]; ++i) result.push_back(DisplayMode{modes[i]->w, modes[i]->h, bpp});
            }
        }
        if (result.empty()) result = {{1024, 768, 16}, {1024, 768, 32}};
        return result;
    }
    // The desktop as the video driver reported it when video started, before
    // any mode was set (afterwards SDL reports the mode set instead).
    DisplayMode Desktop() override {
        InitVideo();
        return desktopAtStart.width > 0 ? desktopAtStart : DisplayMode{1024, 768, 32};
    }

private:
    static bool DummyDriver() {
        char name[32] = {0};
        // A driver that gives no name, as when video is not running, counts as the dummy one.
        return !SDL_VideoDriverName(name, sizeof name) || std::strcmp(name, "dummy") == 0;
    }
};

SdlModeSource sdlSource;
DisplayModeSource* currentSource = nullptr;

Surface screen;
bool screenOpen = false;
bool screenFullScreen = false;
std::string videoError;

GameDisplay::Presenter& DefaultPresenter() {
    // Built at the first call, so a GameDisplay constructed during static initialisation still
    // finds it ready.
    static GameDisplay::Presenter presenter = &GameDisplay::PresentToScreen;
    return presenter;
}

}  // namespace

DisplayModeSource& ModeSource() { return currentSource ? *currentSource : sdlSource; }
void SetModeSource(DisplayModeSource* source) { currentSource = source; }

bool InitVideo() {
    // A second call returns here and leaves the recorded desktop alone; reading it again after a
    // mode was set would record that mode instead.
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        videoError = SDL_GetError();
        return false;
    }
    // No mode is set yet: SDL reports the desktop's size now, and only now.
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    if (!screenOpen && info && info->current_w > 0 && info->current_h > 0)
        desktopAtStart = DisplayMode{info->current_w, info->current_h, info->vfmt ? info->vfmt->BitsPerPixel : 32};
    return true;
}

std::string LastVideoError() { return videoError; }

bool OpenScreen(int width, int height, int bpp, bool fullScreen) {
    if (!InitVideo()) return false;
    Uint32 flags = SDL_SWSURFACE | (fullScreen ? SDL_FULLSCREEN : 0);
    // Any depth other than 16 is asked for as 32.
    SDL_Surface* s = SDL_SetVideoMode(width, height, bpp == 16 ? 16 : 32, flags);
    if (!s) {
        videoError = SDL_GetError();
        return false;
    }
    // The video surface belongs to SDL, and callers must not free it. The shared state changes
    // only from here on, so a refused mode leaves it as it was.
    screen = Surface::Adopt(s, false);
    screenOpen = true;
    screenFullScreen = fullScreen;
    return true;
}

bool ScreenOpen() { return screenOpen; }
Surface& ScreenSurface() { return screen; }
bool ScreenFullScreen() { return screenOpen && screenFullScreen; }

void FlipScreen() {
    if (screenOpen && screen.Sdl()) SDL_Flip(screen.Sdl());
}

bool IconifyWindow() {
    // The dummy driver has no window manager to fold the window into.
    char name[32] = {0};
    if (!SDL_GetVideoSurface() || !SDL_VideoDriverName(name, sizeof name) || std::strcmp(name, "dummy") == 0) return false;
    return SDL_WM_IconifyWindow() != 0;
}

void SetWindowTitle(const std::string& cp1252Title) {
    std::string t = Cp1252ToUtf8(cp1252Title);
    SDL_WM_SetCaption(t.c_str(), t.c_str());
}

// Has to run before InitVideo, because SDL reads these variables when it starts a driver. A
// variable set to an empty string counts as not set, and an audio driver already chosen is kept.
bool UseDummyDriversWithoutDisplay() {
    auto empty = [](const char* v) { return !v || !*v; };
    if (!empty(std::getenv("SDL_VIDEODRIVER"))) return false;
    if (!empty(std::getenv("DISPLAY")) || !empty(std::getenv("WAYLAND_DISPLAY"))) return false;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (empty(std::getenv("SDL_AUDIODRIVER"))) setenv("SDL_AUDIODRIVER", "dummy", 1);
    return true;
}

bool DisplayIsHeadless() {
    char name[32] = {0};
    return !SDL_WasInit(SDL_INIT_VIDEO) || !SDL_VideoDriverName(name, sizeof name) || std::strcmp(name, "dummy") == 0;
}

void CloseScreen() {
    // Let go of before video shuts down, since SDL frees the video surface then.
    screen = Surface();
    screenOpen = false;
    screenFullScreen = false;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The default is copied here, so a later SetDefaultPresenter does not reach displays that already
// exist.
GameDisplay::GameDisplay() : presenter_(DefaultPresenter()) {}

bool GameDisplay::Initialize(int width, int height, int bpp) {
    // A refused size leaves the earlier back surface in place.
    if (width <= 0 || height <= 0) return false;
    back_ = Surface(width, height, bpp);
    return true;
}

void GameDisplay::Finalize() { back_ = Surface(); }

void GameDisplay::Flip() {
    if (!back_.Empty() && presenter_) presenter_(back_);
}

// An empty function restores PresentToScreen.
void GameDisplay::SetDefaultPresenter(Presenter p) { DefaultPresenter() = p ? std::move(p) : Presenter(&PresentToScreen); }

void GameDisplay::PresentToScreen(Surface& back) {
    if (!screenOpen || !screen.Sdl() || back.Empty()) return;
    // Null rectangles mean the whole back surface at the screen's top-left corner; SDL clips what
    // does not fit and converts between depths.
    SDL_BlitSurface(back.Sdl(), nullptr, screen.Sdl(), nullptr);
    SDL_Flip(screen.Sdl());
}

}  // namespace plat
