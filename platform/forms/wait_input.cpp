#include "platform/forms/wait_input.h"

#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>
#include <poll.h>

namespace plat {

namespace {

// The X connection's descriptor, when the screen is an X window; -1 otherwise.
int WindowSystemFd() {
    if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_GetVideoSurface()) return -1;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) != 1) return -1;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem == SDL_SYSWM_X11 && info.info.x11.display) return ConnectionNumber(info.info.x11.display);
#endif
    return -1;
}

}  // namespace

void WaitForScreenInput(uint32_t ms) {
    const int fd = WindowSystemFd();
    if (fd >= 0) {
        // Whatever SDL already read from the connection is handed on first.
        SDL_PumpEvents();
        SDL_Event e;
        if (SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_ALLEVENTS) > 0) return;
    }
    if (fd < 0) {
        SDL_Delay(ms);
        return;
    }
    pollfd p{fd, POLLIN, 0};
    ::poll(&p, 1, static_cast<int>(ms));
}

}  // namespace plat
