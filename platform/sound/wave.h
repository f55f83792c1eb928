#pragma once
// A sound in memory: signed 16-bit samples, one or two channels
// interleaved, at the rate it was recorded at. The mixer plays it at any
// frequency, so it is kept as it was read rather than converted to the
// device's rate.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace plat {

struct Wave {
    int Rate = 22050;   // samples per second of one channel
    int Channels = 1;   // 1 or 2
    std::vector<int16_t> Samples;

    int Frames() const { return Channels > 0 ? static_cast<int>(Samples.size()) / Channels : 0; }
    bool Empty() const { return Frames() == 0; }
};

// Reads a RIFF WAVE file (8 or 16-bit PCM, mono or stereo, any rate) into
// 16-bit samples; false with a reason when the file is missing or not a
// sound SDL can read.
bool LoadWave(const std::filesystem::path& file, Wave& wave, std::string* error = nullptr);
// Writes the sound as a 16-bit PCM RIFF WAVE file (beside and renamed).
bool SaveWave(const std::filesystem::path& file, const Wave& wave);
// The bytes of that file.
std::string WaveFileBytes(const Wave& wave);

}  // namespace plat
