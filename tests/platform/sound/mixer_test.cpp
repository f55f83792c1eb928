// The effect mixer driven directly: known sounds in, the mixed buffer out.
#include "platform/sound/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kRate = 22050;

// A mono sine of `hz` at the rate, `frames` long, peak 10000.
std::shared_ptr<plat::Wave> Sine(double hz, int frames, int rate = kRate) {
    // At 22050 frames a second, 441 Hz takes exactly 50 frames per cycle. Lengths that are
    // multiples of 50 therefore loop without a jump at the seam.
    auto w = std::make_shared<plat::Wave>();
    w->Rate = rate;
    w->Channels = 1;
    for (int i = 0; i < frames; ++i)
        w->Samples.push_back(static_cast<int16_t>(std::lround(10000 * std::sin(2 * M_PI * hz * i / rate))));
    return w;
}

// Two interleaved samples per frame, left first. The buffer starts at zero because Mix adds to
// what it already holds.
std::vector<int16_t> MixFrames(plat::SoundMixer& m, int frames) {
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2, 0);
    m.Mix(out.data(), frames);
    return out;
}

// Sign changes of one channel (0 left, 1 right).
int ZeroCrossings(const std::vector<int16_t>& s, int channel) {
    int n = 0;
    // Starts at the channel's second frame and looks back one frame, two samples away. A sine
    // crosses twice per cycle, so over one second half the count is its pitch in hertz.
    for (size_t i = 2 + channel; i < s.size(); i += 2)
        if ((s[i - 2] < 0) != (s[i] < 0)) ++n;
    return n;
}

int Peak(const std::vector<int16_t>& s, int channel) {
    int p = 0;
    // Widened to int, since the magnitude of -32768 does not fit in int16_t.
    for (size_t i = channel; i < s.size(); i += 2) p = std::max(p, std::abs(static_cast<int>(s[i])));
    return p;
}

// The pitch scales with the slot's frequency over the sound's own rate: 441 Hz played at three
// quarters of 22050 gives 330.75.
TEST(SoundMixer, VoiceFrequencyResamplesToThePitch) {
    struct Case {
        int frequency;  // of the slot; 0 the sound's own rate
        double pitch;   // expected in the output
    } cases[] = {{0, 441}, {kRate, 441}, {2 * kRate, 882}, {kRate / 2, 220.5}, {3 * kRate / 4, 330.75}};
    for (const Case& c : cases) {
        plat::SoundMixer m(kRate);
        plat::WaveList l(m);
        const int s = l.Add("tone");
        // Four seconds of sound, so even at double speed the one second mixed below uses only half
        // of it.
        l.SetWave(s, Sine(441, kRate * 4), true, 1);
        l.SetFrequency(s, c.frequency);
        ASSERT_TRUE(l.Play(s));
        const auto out = MixFrames(m, kRate);  // one second
        EXPECT_NEAR(ZeroCrossings(out, 0) / 2.0, c.pitch, 2) << "frequency " << c.frequency;
    }
}

TEST(SoundMixer, SoundsAtAnotherRatePlayAtTheirOwnPitch) {
    plat::SoundMixer m(44100);
    plat::WaveList l(m);
    const int s = l.Add("tone");
    l.SetWave(s, Sine(500, 11025, 11025), true, 1);
    // With no frequency set, the slot reports the rate of its sound. At 44100 out, each source
    // frame then spans four output frames.
    EXPECT_EQ(l.Frequency(s), 11025);
    l.Play(s);
    const auto out = MixFrames(m, 44100);
    EXPECT_NEAR(ZeroCrossings(out, 0) / 2.0, 500, 2);
}

// Volume quietens both sides, pan the side it points away from.
TEST(SoundMixer, VolumeAndPanInHundredthsOfADecibel) {
    // The factor is 10^(v/2000): -600 gives 0.501 and -2000 gives 0.1. Volume and pan add up, so
    // -600 with pan -600 leaves the right side at -1200, or 0.251. Volumes above 0 do not amplify,
    // and values past either end act like the end itself.
    struct Case {
        int volume, pan;
        double left, right;
    } cases[] = {
        {0, 0, 1, 1},         {-600, 0, 0.501, 0.501}, {-2000, 0, 0.1, 0.1},  {-10000, 0, 0, 0},
        {500, 0, 1, 1},       {-20000, 0, 0, 0},       {0, -600, 1, 0.501},   {0, 600, 0.501, 1},
        {0, -10000, 1, 0},    {0, 10000, 0, 1},        {0, -2000, 1, 0.1},    {0, 30000, 0, 1},
        {-600, -600, 0.501, 0.251},
    };
    for (const Case& c : cases) {
        plat::SoundMixer m(kRate);
        plat::WaveList l(m);
        const int s = l.Add("tone");
        l.SetWave(s, Sine(441, kRate), true, 1);
        l.SetVolume(s, c.volume);
        l.SetPan(s, c.pan);
        l.Play(s);
        // 2000 frames hold 40 full cycles, enough for the peak to show the gain.
        const auto out = MixFrames(m, 2000);
        EXPECT_NEAR(Peak(out, 0) / 10000.0, c.left, 0.01) << "volume " << c.volume << " pan " << c.pan;
        EXPECT_NEAR(Peak(out, 1) / 10000.0, c.right, 0.01) << "volume " << c.volume << " pan " << c.pan;
    }
}

// The third Play is refused while two copies sound; the running ones are not cut short to make
// room.
TEST(SoundMixer, CopyLimitRefusesTheExtraCopy) {
    plat::SoundMixer m(kRate);
    plat::WaveList l(m);
    const int s = l.Add("hit");
    l.SetWave(s, Sine(441, 1000), false, 2);
    EXPECT_TRUE(l.Play(s));
    EXPECT_TRUE(l.Play(s));
    EXPECT_FALSE(l.Play(s));
    EXPECT_EQ(l.Copies(s), 2);
    // Two copies started together sound twice as loud.
    auto out = MixFrames(m, 200);
    EXPECT_NEAR(Peak(out, 0), 20000, 200);
    // Once they have ended the slot plays again.
    MixFrames(m, 1000);
    // 200 and 1000 frames have been mixed by now, more than the 1000 the sound lasts.
    EXPECT_FALSE(l.Playing(s));
    EXPECT_TRUE(l.Play(s));
}

TEST(SoundMixer, LoopedSlotPlaysOnAndKeepsOneVoice) {
    plat::SoundMixer m(kRate);
    plat::WaveList l(m);
    const int loop = l.Add("engine"), once = l.Add("skid");
    // The limit of 99 would allow more copies, so the single voice comes from the looping, not
    // from the limit.
    l.SetWave(loop, Sine(441, 500), true, 99);
    l.SetWave(once, Sine(441, 500), false, 25);
    l.Play(loop);
    EXPECT_TRUE(l.Play(loop));  // already playing: goes on as it is
    EXPECT_EQ(l.Copies(loop), 1);
    // Silenced so that only the loop can account for the level measured at the end.
    l.SetVolume(once, -10000);
    l.Play(once);
    const auto out = MixFrames(m, 5000);
    EXPECT_TRUE(l.Playing(loop));
    EXPECT_FALSE(l.Playing(once));
    // Sound at the end of the buffer, ten times the sound's length on.
    std::vector<int16_t> tail(out.end() - 400, out.end());
    EXPECT_GT(Peak(tail, 0), 9000);
}

TEST(SoundMixer, SoundEndsWithSilence) {
    plat::SoundMixer m(kRate);
    plat::WaveList l(m);
    const int s = l.Add("cue");
    l.SetWave(s, Sine(441, 300), false, 1);
    l.Play(s);
    const auto out = MixFrames(m, 1000);
    // Skips the sound's 300 frames and two more of slack, times two samples per frame.
    std::vector<int16_t> after(out.begin() + 2 * 302, out.end());
    EXPECT_EQ(Peak(after, 0), 0);
}

// Both lists feed one mixer: 1000 + 30000 + 30000 is 61000, which must stop at 32767 instead of
// wrapping to a negative sample.
TEST(SoundMixer, AddsOnTopOfTheStreamAndSaturates) {
    plat::SoundMixer m(kRate);
    plat::WaveList a(m), b(m);
    auto loud = std::make_shared<plat::Wave>();
    loud->Samples.assign(100, 30000);
    for (plat::WaveList* l : {&a, &b}) {
        const int s = l->Add("loud");
        l->SetWave(s, loud, false, 1);
        l->Play(s);
    }
    std::vector<int16_t> stream(20, 1000);  // the music already mixed
    m.Mix(stream.data(), 10);
    for (int16_t v : stream) EXPECT_EQ(v, 32767);
    std::vector<int16_t> music(20, -1000);
    plat::SoundMixer quiet(kRate);
    // With no voice playing, the buffer has to come back unchanged: Mix neither clears nor scales
    // the music in it.
    quiet.Mix(music.data(), 10);
    EXPECT_EQ(music, std::vector<int16_t>(20, -1000));
}

TEST(SoundMixer, StopsAndBadSlots) {
    plat::SoundMixer m(kRate);
    plat::WaveList l(m);
    const int s = l.Add("Motor");
    EXPECT_FALSE(l.Play(s));  // empty slot
    l.SetWave(s, Sine(441, 100), true, 1);
    // Slots are found by name without regard to case; an unknown name gives -1.
    EXPECT_EQ(l.IndexOf("motor"), s);
    EXPECT_EQ(l.IndexOf("nada"), -1);
    l.Play(s);
    l.Stop(s);
    EXPECT_FALSE(l.Playing(s));
    l.Play(s);
    l.StopAll();
    EXPECT_FALSE(l.Playing(s));
    // The list has one slot, number 0, so 1 is the first number past its end. Calls on such
    // numbers do nothing or answer false.
    for (int bad : {-1, 1, 1000}) {
        EXPECT_FALSE(l.Play(bad));
        l.Stop(bad);
        l.SetFrequency(bad, 1000);
        EXPECT_FALSE(l.Playing(bad));
    }
    // Out-of-range frequencies are pulled to the nearest limit, not refused.
    l.SetFrequency(s, 5);
    EXPECT_EQ(l.Frequency(s), plat::kMinFrequency);
    l.SetFrequency(s, 1000000);
    EXPECT_EQ(l.Frequency(s), plat::kMaxFrequency);
    // A list that goes away is no longer mixed.
    {
        plat::WaveList gone(m);
        const int g = gone.Add("x");
        // Looped, so it would go on sounding if its voice outlived the list; silence below shows
        // that the voice went with it.
        gone.SetWave(g, Sine(441, 100), true, 1);
        gone.Play(g);
    }
    const auto out = MixFrames(m, 100);
    EXPECT_EQ(Peak(out, 0), 0);
}

TEST(SoundMixer, MonoOutputMixesBothSides) {
    plat::SoundMixer m(kRate);
    plat::WaveList l(m);
    const int s = l.Add("tone");
    l.SetWave(s, Sine(441, kRate), true, 1);
    l.SetPan(s, -10000);
    l.Play(s);
    // One sample per frame here, so 1000 samples hold 1000 frames, where stereo would need 2000.
    std::vector<int16_t> out(1000, 0);
    m.Mix(out.data(), 1000, 1);
    int peak = 0;
    for (int16_t v : out) peak = std::max(peak, std::abs(static_cast<int>(v)));
    // The pan leaves 10000 on the left and nothing on the right; mono takes the mean of both
    // sides, 5000.
    EXPECT_NEAR(peak, 5000, 50);
}

}  // namespace
