#pragma once
// Our own effect mixer, in place of the wave lists of the sound component
// the game was made for: lists of named slots, each holding one sound that
// plays as one or more voices at a frequency in Hz, a volume and a pan in
// hundredths of a decibel (0 loudest, -10000 silent; a negative pan quietens
// the right side). Mixing is a plain function over a buffer: the audio
// device calls it from SDL_mixer's post-mix hook, tests call it directly.
//
// The game thread changes slots while the audio thread mixes; one lock per
// mixer guards both.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sound/wave.h"

namespace plat {

// Linear gain of a level in hundredths of a decibel, held to -10000..0.
double GainOf(int hundredths);

// Frequencies a voice may take, in Hz.
constexpr int kMinFrequency = 100, kMaxFrequency = 100000;

class WaveList;

class SoundMixer {
public:
    explicit SoundMixer(int rate = 22050) : rate_(rate) {}
    SoundMixer(const SoundMixer&) = delete;
    SoundMixer& operator=(const SoundMixer&) = delete;

    // Frames per second of the buffers Mix fills.
    int Rate() const;
    void SetRate(int rate);
    // Adds every playing voice of every list into `stream`: `frames` frames of
    // signed 16-bit samples, `channels` (1 or 2) interleaved, saturating.
    void Mix(int16_t* stream, int frames, int channels = 2);

private:
    friend class WaveList;
    mutable std::mutex lock_;
    int rate_;
    std::vector<WaveList*> lists_;
};

class WaveList {
public:
    explicit WaveList(SoundMixer& mixer);
    ~WaveList();
    WaveList(const WaveList&) = delete;
    WaveList& operator=(const WaveList&) = delete;

    // A new empty slot; its index.
    int Add(const std::string& name);
    int Count() const;
    // The first slot of the name, letter case ignored; -1 when none.
    int IndexOf(const std::string& name) const;
    std::string Name(int slot) const;

    // Gives the slot a sound: looped slots play on from the start when they
    // reach the end; `maxCopies` bounds the voices of the slot playing at once.
    // The slot's frequency goes back to the sound's own rate.
    bool Load(int slot, const std::filesystem::path& file, bool looped, int maxCopies, std::string* error = nullptr);
    void SetWave(int slot, std::shared_ptr<const Wave> wave, bool looped, int maxCopies);
    // Empties the slot (its voices stop).
    void Clear(int slot);
    bool Loaded(int slot) const;

    // Starts a voice from the start. A looped slot that is playing goes on as
    // it is; any other slot plays a further copy while it has fewer than its
    // limit. False when the slot is empty or at its limit.
    bool Play(int slot);
    void Stop(int slot);
    void StopAll();
    bool Playing(int slot) const;
    int Copies(int slot) const;

    // Playback rate in Hz (0: the sound's own), held to 100..100000.
    void SetFrequency(int slot, int hz);
    int Frequency(int slot) const;
    // In hundredths of a decibel, held to -10000..0 and -10000..10000.
    void SetVolume(int slot, int hundredths);
    int Volume(int slot) const;
    void SetPan(int slot, int hundredths);
    int Pan(int slot) const;

private:
    friend class SoundMixer;
    struct Slot {
        std::string name;
        std::shared_ptr<const Wave> wave;
        bool looped = false;
        int maxCopies = 1;
        int frequency = 0;  // 0: the wave's rate
        int volume = 0, pan = 0;
        std::vector<double> voices;  // position in frames of each copy playing
    };
    Slot* At(int slot);
    const Slot* At(int slot) const;
    void MixLocked(float* acc, int frames, int channels, int rate);

    SoundMixer& mixer_;
    std::vector<Slot> slots_;
};

}  // namespace plat
