#pragma once
// The one audio device of the process, shared by the music and the effects:
// SDL_mixer opened at 22050 Hz, signed 16-bit samples, stereo, 2048-sample
// chunks, 16 channels. While it is open our effect mixer runs in SDL_mixer's
// post-mix hook, on top of the music. Each user opens and closes it; the
// last close shuts it. Under the dummy audio driver it opens and plays in
// real time with no sound.
#include "platform/sound/mixer.h"

namespace plat {

class AudioDevice {
public:
    // True when the device is open (now or already).
    static bool Open();
    static void Close();
    static bool IsOpen();
    // The effect mixer of the process; it mixes at the device's rate.
    static SoundMixer& Mixer();
};

}  // namespace plat
