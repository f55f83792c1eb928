/*
 * Passes music calls on to SDL_mixer; apart from Free, they go through only while this object
 * holds the shared audio device open. Between Open and Close it counts as one user of AudioDevice.
 * While closed, calls with a result return 0 or false and the others do nothing.
 */
#include "platform/sound/music.h"

#include <SDL/SDL_mixer.h>

#include "platform/sound/audio_device.h"

namespace plat {

namespace {
// A handle is the Mix_Music pointer itself carried as an integer, so a null from a failed load
// becomes handle 0.
Mix_Music* Track(MusicHandle h) { return reinterpret_cast<Mix_Music*>(h); }
}  // namespace

bool SdlMusicDevice::Open() {
    // Repeated calls take one share of the device, matching the single AudioDevice::Close below.
    if (!open_) open_ = AudioDevice::Open();
    return open_;
}

void SdlMusicDevice::Close() {
    if (!open_) return;
    open_ = false;
    AudioDevice::Close();
}

MusicHandle SdlMusicDevice::Load(const std::filesystem::path& file) {
    if (!open_) return 0;
    return reinterpret_cast<MusicHandle>(Mix_LoadMUS(file.c_str()));
}

void SdlMusicDevice::Free(MusicHandle track) {
    if (track) Mix_FreeMusic(Track(track));
}

bool SdlMusicDevice::Play(MusicHandle track, int loops) {
    return open_ && track && Mix_PlayMusic(Track(track), loops) == 0;
}

bool SdlMusicDevice::FadeIn(MusicHandle track, int loops, int ms) {
    return open_ && track && Mix_FadeInMusic(Track(track), loops, ms) == 0;
}

void SdlMusicDevice::FadeOut(int ms) {
    if (open_) Mix_FadeOutMusic(ms);
}

void SdlMusicDevice::Halt() {
    if (open_) Mix_HaltMusic();
}

int SdlMusicDevice::Volume(int volume) { return open_ ? Mix_VolumeMusic(volume) : 0; }

bool SdlMusicDevice::Playing() { return open_ && Mix_PlayingMusic() != 0; }

void SdlMusicDevice::HaltChannel(int channel) {
    if (open_) Mix_HaltChannel(channel);
}

bool SdlMusicDevice::FadingOut() { return open_ && Mix_FadingMusic() == MIX_FADING_OUT; }

}  // namespace plat
