/*
 * Shares one SDL audio device among its users by counting them. The first Open starts SDL's audio,
 * asks what format it really got and hooks the effect mixer in behind the music; later ones only
 * raise the count. The Close that brings it to zero undoes all this.
 */
#include "platform/sound/audio_device.h"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

namespace plat {

namespace {

int g_users = 0;
int g_channels = 2;

void PostMix(void* mixer, Uint8* stream, int len) {
    // `len` counts bytes, two to a sample: 8192 bytes in stereo are 2048 frames.
    const int frames = len / 2 / g_channels;
    static_cast<SoundMixer*>(mixer)->Mix(reinterpret_cast<int16_t*>(stream), frames, g_channels);
}

}  // namespace

SoundMixer& AudioDevice::Mixer() {
    static SoundMixer mixer;
    return mixer;
}

bool AudioDevice::Open() {
    if (g_users > 0) {
        ++g_users;
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) return false;
    if (Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 2048) < 0) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(16);
    int rate = 22050, channels = 2;
    Uint16 format = AUDIO_S16SYS;
    Mix_QuerySpec(&rate, &format, &channels);
    Mixer().SetRate(rate);
    // Set before the hook goes in, as PostMix divides by it.
    g_channels = channels == 1 ? 1 : 2;
    // Our mixing writes signed 16-bit samples; another format gets music only.
    if (format == AUDIO_S16SYS && channels >= 1 && channels <= 2) Mix_SetPostMix(PostMix, &Mixer());
    g_users = 1;
    return true;
}

void AudioDevice::Close() {
    if (g_users <= 0 || --g_users > 0) return;
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltMusic();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDevice::IsOpen() { return g_users > 0; }

}  // namespace plat
