/*
 * Turns WAV files into 16-bit samples in memory and back. LoadWave has SDL read the file, converts
 * only the sample format and copies whole frames into the Wave, which stays untouched if SDL
 * refuses a step. SaveWave hands the bytes that WaveFileBytes builds to an atomic file write.
 */
#include "platform/sound/wave.h"

#include <SDL/SDL.h>

#include <cstring>

#include "platform/core/paths.h"

namespace plat {

bool LoadWave(const std::filesystem::path& file, Wave& wave, std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &spec, &buffer, &length)) return fail(SDL_GetError());
    if (spec.channels < 1 || spec.channels > 2 || spec.freq <= 0) {
        SDL_FreeWAV(buffer);
        return fail("unsupported channel layout");
    }
    // The same rate and channels, only the sample format changes.
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, spec.channels, spec.freq) < 0) {
        SDL_FreeWAV(buffer);
        return fail(SDL_GetError());
    }
    // SDL converts in place, so the buffer needs room for the largest stage: 8-bit input doubles
    // in size.
    std::vector<Uint8> work(static_cast<size_t>(length) * (cvt.len_mult > 0 ? cvt.len_mult : 1));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return fail(SDL_GetError());
    const int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(length);
    wave.Rate = spec.freq;
    wave.Channels = spec.channels;
    // Rounds down to whole frames: 7 bytes of stereo give 7 / 2 / 2 * 2 = 2 samples, so no frame
    // lacks its right sample.
    wave.Samples.assign(static_cast<size_t>(bytes) / 2 / spec.channels * spec.channels, 0);
    std::memcpy(wave.Samples.data(), work.data(), wave.Samples.size() * 2);
    return true;
}

namespace {
void Put(std::string& s, uint32_t v, int bytes) {
    // Low byte first, as RIFF wants: 22050 in 4 bytes is 22 56 00 00 in hex.
    for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
}  // namespace

std::string WaveFileBytes(const Wave& wave) {
    const uint32_t data = static_cast<uint32_t>(wave.Samples.size() * 2);
    const uint32_t channels = wave.Channels == 2 ? 2 : 1;
    std::string s = "RIFF";
    // This size counts what comes after it: 4 bytes of WAVE, 24 of the format chunk, 8 of the data
    // header, then the samples.
    Put(s, 36 + data, 4);
    s += "WAVEfmt ";
    Put(s, 16, 4);
    Put(s, 1, 2);  // PCM
    Put(s, channels, 2);
    Put(s, static_cast<uint32_t>(wave.Rate), 4);
    Put(s, static_cast<uint32_t>(wave.Rate) * channels * 2, 4);
    Put(s, channels * 2, 2);
    Put(s, 16, 2);
    s += "data";
    Put(s, data, 4);
    for (int16_t v : wave.Samples) Put(s, static_cast<uint16_t>(v), 2);
    return s;
}

bool SaveWave(const std::filesystem::path& file, const Wave& wave) {
    return WriteFileAtomic(file, WaveFileBytes(wave));
}

}  // namespace plat
