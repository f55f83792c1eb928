/*
 * Reads joysticks through SDL or through a list filled by hand, behind one interface. Joysticks()
 * picks the installed source, or the SDL one when none is set. The SDL source starts its subsystem
 * on the first count and keeps each stick it opens until it is destroyed.
 */
#include "platform/input/joystick.h"

#include <SDL/SDL.h>

namespace plat {

SdlJoysticks::~SdlJoysticks() {
    for (void* j : open_)
        if (j) SDL_JoystickClose(static_cast<SDL_Joystick*>(j));
}

bool SdlJoysticks::Start() {
    if (!started_) {
        // Set before the attempt, so a failed start is not repeated; later calls just report
        // whether the subsystem is running.
        started_ = true;
        if (SDL_WasInit(SDL_INIT_JOYSTICK) == 0 && SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return false;
    }
    return SDL_WasInit(SDL_INIT_JOYSTICK) != 0;
}

int SdlJoysticks::Count() { return Start() ? SDL_NumJoysticks() : 0; }

std::string SdlJoysticks::Name(int index) {
    if (index < 0 || index >= Count()) return {};
    const char* n = SDL_JoystickName(index);
    return n ? n : "";
}

bool SdlJoysticks::Read(int index, JoystickState& out) {
    if (index < 0 || index >= Count()) return false;
    if (static_cast<int>(open_.size()) <= index) open_.resize(index + 1, nullptr);
    // A failed open leaves the slot null, so the next Read tries again.
    if (!open_[index]) open_[index] = SDL_JoystickOpen(index);
    auto* j = static_cast<SDL_Joystick*>(open_[index]);
    if (!j) return false;
    // Refreshes SDL's stored values, which the getters below return, without needing the event
    // loop.
    SDL_JoystickUpdate();
    out.axes.resize(SDL_JoystickNumAxes(j));
    for (size_t a = 0; a < out.axes.size(); ++a) out.axes[a] = SDL_JoystickGetAxis(j, static_cast<int>(a));
    out.buttons.resize(SDL_JoystickNumButtons(j));
    for (size_t b = 0; b < out.buttons.size(); ++b)
        out.buttons[b] = SDL_JoystickGetButton(j, static_cast<int>(b)) != 0;
    return true;
}

std::string FakeJoysticks::Name(int index) {
    return index >= 0 && index < Count() ? sticks[index].name : std::string();
}

bool FakeJoysticks::Read(int index, JoystickState& out) {
    if (index < 0 || index >= Count()) return false;
    out = sticks[index].state;
    return true;
}

FakeJoysticks::Stick& FakeJoysticks::Add(const std::string& name, int buttons) {
    sticks.push_back({name, {{0, 0}, std::vector<bool>(buttons, false)}});
    // The reference points into the vector, so a later Add may invalidate it.
    return sticks.back();
}

namespace {
JoystickSource* g_installed = nullptr;
}

JoystickSource& Joysticks() {
    static SdlJoysticks sdl;
    return g_installed ? *g_installed : sdl;
}

void SetJoysticks(JoystickSource* source) { g_installed = source; }

}  // namespace plat
