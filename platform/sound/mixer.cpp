/*
 * Mixes sound effects into 16-bit output. A WaveList holds slots, each with a sound, its settings
 * and the positions of its playing voices; it enters itself in its SoundMixer when built and
 * leaves when destroyed, so the mixer must outlive it. Play only adds a position; the sound comes
 * out when Mix has each list add its voices to a float buffer, which is then rounded back into the
 * stream. The mixer's lock is not recursive, so a method holding it must not call another that
 * takes it.
 */
#include "platform/sound/mixer.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace plat {

namespace {

bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// One sample of channel `c` at a fractional frame, linearly between the two
// frames around it; past the end a looped sound reads from its start, any
// other from silence.
float SampleAt(const Wave& w, double pos, int c, bool looped) {
    // `pos` must lie in 0..frames, the end excluded, or `a` is read outside the samples. At 2.25,
    // with 100 in frame 2 and 200 in frame 3, the result is 125.
    const int frames = w.Frames();
    const int i = static_cast<int>(pos);
    const float t = static_cast<float>(pos - i);
    int j = i + 1;
    float b = 0;
    if (j >= frames) {
        if (looped) b = w.Samples[static_cast<size_t>(c)];
    } else {
        b = w.Samples[static_cast<size_t>(j) * w.Channels + c];
    }
    const float a = w.Samples[static_cast<size_t>(i) * w.Channels + c];
    return a + (b - a) * t;
}

}  // namespace

// 2000 hundredths make a factor of ten: -2000 gives 0.1, and the floor of -10000 gives 0.00001,
// not quite zero.
double GainOf(int hundredths) { return std::pow(10.0, std::clamp(hundredths, -10000, 0) / 2000.0); }

int SoundMixer::Rate() const {
    std::lock_guard<std::mutex> g(lock_);
    return rate_;
}

void SoundMixer::SetRate(int rate) {
    std::lock_guard<std::mutex> g(lock_);
    rate_ = rate > 0 ? rate : 22050;
}

void SoundMixer::Mix(int16_t* stream, int frames, int channels) {
    if (!stream || frames <= 0 || channels < 1 || channels > 2) return;
    std::lock_guard<std::mutex> g(lock_);
    const size_t n = static_cast<size_t>(frames) * channels;
    // Summing in float lets loud voices pass the 16-bit range and cancel again; clamping happens
    // once, at the end.
    std::vector<float> acc(stream, stream + n);
    for (WaveList* l : lists_) l->MixLocked(acc.data(), frames, channels, rate_);
    for (size_t i = 0; i < n; ++i)
        stream[i] = static_cast<int16_t>(std::lround(std::clamp(acc[i], -32768.0f, 32767.0f)));
}

WaveList::WaveList(SoundMixer& mixer) : mixer_(mixer) {
    std::lock_guard<std::mutex> g(mixer_.lock_);
    mixer_.lists_.push_back(this);
}

WaveList::~WaveList() {
    std::lock_guard<std::mutex> g(mixer_.lock_);
    std::erase(mixer_.lists_, this);
}

// Null for an index out of range. The pointer goes stale when Add grows the vector, so it must not
// be kept past the lock.
WaveList::Slot* WaveList::At(int slot) {
    return slot >= 0 && slot < static_cast<int>(slots_.size()) ? &slots_[static_cast<size_t>(slot)] : nullptr;
}
const WaveList::Slot* WaveList::At(int slot) const {
    return slot >= 0 && slot < static_cast<int>(slots_.size()) ? &slots_[static_cast<size_t>(slot)] : nullptr;
}

int WaveList::Add(const std::string& name) {
    std::lock_guard<std::mutex> g(mixer_.lock_);
    slots_.push_back(Slot{});
    slots_.back().name = name;
    return static_cast<int>(slots_.size()) - 1;
}

int WaveList::Count() const {
    std::lock_guard<std::mutex> g(mixer_.lock_);
    return static_cast<int>(slots_.size());
}

int WaveList::IndexOf(const std::string& name) const {
    std::lock_guard<std::mutex> g(mixer_.lock_);
    for (size_t i = 0; i < slots_.size(); ++i)
        if (SameName(slots_[i].name, name)) return static_cast<int>(i);
    return -1;
}

std::string WaveList::Name(int slot) const {
    std::lock_guard<std::mutex> g(mixer_.lock_);
    const Slot* s = At(slot);
    return s ? s->name : std::string();
}

bool WaveList::Load(int slot, const std::filesystem::path& file, bool looped, int maxCopies, std::string* error) {
    auto wave = std::make_shared<Wave>();
    // The file is read before SetWave takes the lock, so slow disk work does not hold up the audio
    // thread.
    if (!LoadWave(file, *wave, error)) return false;
    if (wave->Empty()) {
        if (error) *error = "no samples";
        return false;
    }
    if (!At(slot)) {
        if (error) *error = "no such slot";
        return false;
    }
    SetWave(slot, std::move(wave), looped, maxCopies);
    return true;
}

void WaveList::SetWave(int slot, std::shared_ptr<const Wave> wave, bool looped, int maxCopies) {
    std::lock_guard<std::mutex> g(mixer_.lock_);
    Slot* s = At(slot);
    if (!s) return;
    // An empty sound is stored as none, which keeps MixLocked from a length of 0 that its fmod
    // could not divide by.
    s->wave = wave && !wave->Empty() ? std::move(wave) : nullptr;
    s->looped = looped;
    s->maxCopies = std::max(1, maxCopies);
    s->frequency = 0;
    // The old positions could lie past the end of the new sound.
    s->voices.clear();
}

void WaveList::Clear(int slot) { SetWave(slot, nullptr, false, 1); }

bool WaveList::Loaded(int slot) const {
    std::lock_guard<std::mutex> g(mixer_.lock_);
    const Slot* s = At(slot);
    return s && s->wave;
}

bool WaveList::Play(int slot) {
    std::lock_guard<std::mutex> g(mixer_.lock_);
    Slot* s = At(slot);
    if (!s || !s->wave) return false;
    if (s->looped && !s->voices.empty()) return true;
    if (static_cast<int>(s->voices.size()) >= s->maxCopies) return false;
    s->voices.push_back(0.0);
    return true;
}

void WaveList::Stop(int slot) {
    std::lock_guard<std::mutex> g(mixer_.lock_);
    if (Slot* s = At(slot)) s->voices.clear();
}

void WaveList::StopAll() {
    std::lock_guard<std::mutex> g(mixer_.lock_);
    for (Slot& s : slots_) s.voices.clear();
}

bool WaveList::Playing(int slot) const { return Copies(slot) > 0; }

int WaveList::Copies(int slot) const {
    std::lock_guard<std::mutex> g(mixer_.lock_);
    const Slot* s = At(slot);
    return s ? static_cast<int>(s->voices.size()) : 0;
}

void WaveList::SetFrequency(int slot, int hz) {
    std::lock_guard<std::mutex> g(mixer_.lock_);
    // 0 has to skip the clamp, which would turn it into 100 Hz instead of the sound's own rate.
    if (Slot* s = At(slot)) s->frequency = hz == 0 ? 0 : std::clamp(hz, kMinFrequency, kMaxFrequency);
}

int WaveList::Frequency(int slot) const {
    std::lock_guard<std::mutex> g(mixer_.lock_);
    const Slot* s = At(slot);
    if (!s) return 0;
    return s->frequency != 0 ? s->frequency : s->wave ? s->wave->Rate : 0;
}

void WaveList::SetVolume(int slot, int hundredths) {
    std::lock_guard<std::mutex> g(mixer_.lock_);
    if (Slot* s = At(slot)) s->volume = std::clamp(hundredths, -10000, 0);
}

int WaveList::Volume(int slot) const {
    std::lock_guard<std::mutex> g(mixer_.lock_);
    const Slot* s = At(slot);
    return s ? s->volume : -10000;
}

void WaveList::SetPan(int slot, int hundredths) {
    std::lock_guard<std::mutex> g(mixer_.lock_);
    if (Slot* s = At(slot)) s->pan = std::clamp(hundredths, -10000, 10000);
}

int WaveList::Pan(int slot) const {
    std::lock_guard<std::mutex> g(mixer_.lock_);
    const Slot* s = At(slot);
    return s ? s->pan : 0;
}

void WaveList::MixLocked(float* acc, int frames, int channels, int rate) {
    for (Slot& s : slots_) {
        if (s.voices.empty() || !s.wave) continue;
        const Wave& w = *s.wave;
        const int length = w.Frames();
        // Source frames passed per output frame: a 44100 Hz sound on a 22050 Hz device steps by 2,
        // and setting its frequency to 22050 plays it at half speed with a step of 1.
        const double step = static_cast<double>(s.frequency != 0 ? s.frequency : w.Rate) / rate;
        const float gain = static_cast<float>(GainOf(s.volume));
        // The side the pan points away from is quietened by its amount.
        const float left = gain * static_cast<float>(s.pan > 0 ? GainOf(-s.pan) : 1.0);
        // At a pan of -2000 the left keeps the full gain and the right drops to a tenth of it.
        const float right = gain * static_cast<float>(s.pan < 0 ? GainOf(s.pan) : 1.0);
        for (double& pos : s.voices) {
            for (int f = 0; f < frames && pos >= 0; ++f) {
                float l = SampleAt(w, pos, 0, s.looped);
                float r = w.Channels == 2 ? SampleAt(w, pos, 1, s.looped) : l;
                if (channels == 2) {
                    acc[2 * f] += l * left;
                    acc[2 * f + 1] += r * right;
                } else {
                    // Mono output takes the mean of both sides, so a panned sound gets quieter
                    // instead of moving.
                    acc[f] += (l * left + r * right) * 0.5f;
                }
                pos += step;
                // fmod keeps the overshoot, so a loop stays in time: with 100 frames, 101.5 goes
                // on at 1.5. An unlooped voice gets -1, which ends the frame loop and marks it for
                // removal.
                if (pos >= length) pos = s.looped ? std::fmod(pos, length) : -1;
            }
        }
        // Removed only after the loop, because erasing inside it would invalidate the references
        // it walks by.
        std::erase_if(s.voices, [](double p) { return p < 0; });
    }
}

}  // namespace plat
