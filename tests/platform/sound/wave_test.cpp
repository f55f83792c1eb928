// Sound files in and out, and the shared audio device under the dummy driver.
#include "platform/sound/wave.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/sound/audio_device.h"
#include "tests/support/support.h"

namespace {

// The stream is a temporary, so it is flushed and closed at the end of the statement, before a
// test loads the file. Binary mode keeps newline bytes from being translated on Windows.
void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

TEST(Wave, SavedSoundReadsBackTheSame) {
    testsupport::TempDir dir;
    plat::Wave w;
    w.Rate = 11025;
    w.Channels = 2;
    w.Samples = {0, 1, -1, 32767, -32768, 1234};
    const auto file = dir.path() / "s.wav";
    ASSERT_TRUE(plat::SaveWave(file, w));
    plat::Wave r;
    ASSERT_TRUE(plat::LoadWave(file, r));
    EXPECT_EQ(r.Rate, 11025);
    EXPECT_EQ(r.Channels, 2);
    EXPECT_EQ(r.Samples, w.Samples);
    // Six samples over two channels make 6 / 2 = 3 frames.
    EXPECT_EQ(r.Frames(), 3);
}

TEST(Wave, EightBitSoundsWidenToSixteen) {
    testsupport::TempDir dir;
    plat::Wave w;
    w.Rate = 8000;
    std::string bytes = plat::WaveFileBytes(w);  // an empty 16-bit file, then made 8-bit by hand
    bytes[34] = 8;                               // bits per sample
    bytes[32] = 1;                               // block align
    bytes[28] = 0x40, bytes[29] = 0x1F;          // bytes per second 8000
    // Eight-bit samples are unsigned with silence at 0x80, so the three bytes stand for the
    // middle, the top and the bottom of the range. The brace list keeps the zero byte, where a
    // plain string literal would end at it.
    const std::string samples = {'\x80', '\xFF', '\x00'};
    bytes[40] = 3;
    // The RIFF size counts what follows it: 4 for "WAVE", 24 for the format chunk, 8 for the data
    // chunk's header and 3 samples, 39 in all.
    bytes[4] = 39;
    bytes += samples;
    WriteBytes(dir.path() / "b.wav", bytes);
    plat::Wave r;
    ASSERT_TRUE(plat::LoadWave(dir.path() / "b.wav", r));
    ASSERT_EQ(r.Samples.size(), 3u);
    EXPECT_EQ(r.Samples[0], 0);
    EXPECT_GT(r.Samples[1], 30000);
    EXPECT_LT(r.Samples[2], -30000);
}

TEST(Wave, BrokenFilesAreRefused) {
    testsupport::TempDir dir;
    const plat::Wave w;
    // Cutting this to 20 bytes leaves the 12-byte RIFF header and the format chunk's 8-byte header
    // without its contents.
    const std::string good = plat::WaveFileBytes(w);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty.wav", ""},
        {"text.wav", "not a sound at all, just words"},
        {"cut.wav", good.substr(0, 20)},
        {"riff.wav", "RIFF\x04\x00\x00\x00WAVE"},
    };
    for (const auto& c : cases) {
        WriteBytes(dir.path() / c.name, c.bytes);
        plat::Wave r;
        std::string error;
        EXPECT_FALSE(plat::LoadWave(dir.path() / c.name, r, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    plat::Wave r;
    EXPECT_FALSE(plat::LoadWave(dir.path() / "missing.wav", r));
}

// Opens are counted on state shared by the whole process: after two opens the first close leaves
// the device open and the second shuts it.
TEST(AudioDevice, OpensOnceForEveryUser) {
    ASSERT_TRUE(plat::AudioDevice::Open());
    EXPECT_TRUE(plat::AudioDevice::Open());
    EXPECT_EQ(plat::AudioDevice::Mixer().Rate(), 22050);
    plat::AudioDevice::Close();
    EXPECT_TRUE(plat::AudioDevice::IsOpen());
    plat::AudioDevice::Close();
    EXPECT_FALSE(plat::AudioDevice::IsOpen());
    plat::AudioDevice::Close();  // one close too many changes nothing
    EXPECT_FALSE(plat::AudioDevice::IsOpen());
}

}  // namespace
