#pragma once
// The music half of SDL_mixer as the music player uses it: tracks loaded
// from files, played with a loop count (-1 without end) and an optional
// fade-in, faded out or halted, a volume of 0..128, and whether music plays.
// The device is the shared audio device. Tests of the player's own rules
// put a recording stand-in in its place.
#include <cstdint>
#include <filesystem>

namespace plat {

// A loaded track; 0 is none.
using MusicHandle = uintptr_t;

class MusicDevice {
public:
    virtual ~MusicDevice() = default;
    virtual bool Open() = 0;
    virtual void Close() = 0;
    virtual MusicHandle Load(const std::filesystem::path& file) = 0;
    virtual void Free(MusicHandle track) = 0;
    virtual bool Play(MusicHandle track, int loops) = 0;
    virtual bool FadeIn(MusicHandle track, int loops, int ms) = 0;
    virtual void FadeOut(int ms) = 0;
    virtual void Halt() = 0;
    // Sets the volume (0..128; -1 only asks); the volume before.
    virtual int Volume(int volume) = 0;
    virtual bool Playing() = 0;
    // Stops one mixer channel, or all with -1.
    virtual void HaltChannel(int channel) = 0;
};

// SDL_mixer through the shared audio device.
class SdlMusicDevice : public MusicDevice {
public:
    ~SdlMusicDevice() override { Close(); }
    bool Open() override;
    void Close() override;
    MusicHandle Load(const std::filesystem::path& file) override;
    void Free(MusicHandle track) override;
    bool Play(MusicHandle track, int loops) override;
    bool FadeIn(MusicHandle track, int loops, int ms) override;
    void FadeOut(int ms) override;
    void Halt() override;
    int Volume(int volume) override;
    bool Playing() override;
    void HaltChannel(int channel) override;
    // Whether a fade-out is under way (for tests and the frame poll).
    bool FadingOut();

private:
    bool open_ = false;
};

}  // namespace plat
