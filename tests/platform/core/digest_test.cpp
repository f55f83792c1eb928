/*
 * Checks the MD5 and Base64 helpers against fixed vectors, then against seeded random bytes where
 * a table would be too short. The file digest is held to the in-memory one, which the vectors have
 * already pinned down. The Base64 encoder has one strict layout, while the decoder takes looser
 * ones, appends to its output and leaves that output alone when it refuses the text.
 */
#include "platform/core/digest.h"

#include <gtest/gtest.h>

#include "platform/core/rtl.h"
#include "tests/support/support.h"

using namespace plat;

TEST(Md5, KnownVectors) {
    const struct { std::string in, hex; } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) EXPECT_EQ(Md5Hex(c.in), c.hex) << c.in;
}

TEST(Md5, FileMatchesBytesAcrossReadChunks) {
    testsupport::TempDir dir;
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    rtl::Generator g(7);
    // Larger than one read buffer, with NULs and high bytes.
    std::string bytes(200 * 1024 + 13, '\0');
    for (char& c : bytes) c = static_cast<char>(g.Random(256));
    dir.write("big.bin", bytes);
    dir.write("empty.bin", "");
    // The 204813 bytes are 3200 MD5 blocks of 64 and 13 bytes more, so the final padding is tested
    // on a partial block too.
    EXPECT_EQ(Md5HexOfFile(dir.path() / "big.bin"), Md5Hex(bytes));
    EXPECT_EQ(Md5HexOfFile(dir.path() / "empty.bin"), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(Md5, UnreadableFileGivesNothing) {
    testsupport::TempDir dir;
    EXPECT_FALSE(Md5HexOfFile(dir.path() / "missing.bin").has_value());
    // On Linux a folder can be opened for reading and fails only at the read, so a failed read
    // must give no digest either, not that of an empty file.
    EXPECT_FALSE(Md5HexOfFile(dir.path()).has_value());  // a folder
}

// Empty input gives no line at all, so not even a CR LF.
TEST(Base64, KnownVectorsEndEveryLineWithCrLf) {
    const struct { std::string in, out; } cases[] = {
        {"", ""},
        {"f", "Zg==\r\n"},
        {"fo", "Zm8=\r\n"},
        {"foo", "Zm9v\r\n"},
        {"foob", "Zm9vYg==\r\n"},
        {"fooba", "Zm9vYmE=\r\n"},
        {"foobar", "Zm9vYmFy\r\n"},
        {std::string("\0\xFF\xFE", 3), "AP/+\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(Base64Encode(c.in), c.out) << c.in;
}

// 48 bytes fill a line exactly (48 / 3 * 4 = 64). One byte more opens a second line, and 96 bytes
// end after two without an empty third.
TEST(Base64, LinesHold64Characters) {
    std::string line(64, 'A');
    EXPECT_EQ(Base64Encode(std::string(48, '\0')), line + "\r\n");
    EXPECT_EQ(Base64Encode(std::string(49, '\0')), line + "\r\nAA==\r\n");
    EXPECT_EQ(Base64Encode(std::string(96, '\0')), line + "\r\n" + line + "\r\n");
}

TEST(Base64, RandomBytesRoundTripWithoutNul) {
    rtl::Generator g(2026);
    // Up to 200 bytes covers each remainder of 3, and so each padding, and texts of up to five
    // lines (268 characters).
    for (size_t n = 0; n <= 200; ++n) {
        std::string bytes(n, '\0');
        for (char& c : bytes) c = static_cast<char>(g.Random(256));
        std::string text = Base64Encode(bytes);
        ASSERT_EQ(text.find('\0'), std::string::npos) << n;
        // A full line takes 66 characters, 64 and its CR LF, so each step lands on the start of
        // the next line.
        for (size_t at = 0; at < text.size(); at += 66) {
            size_t end = text.find("\r\n", at);
            ASSERT_NE(end, std::string::npos);
            ASSERT_LE(end - at, 64u) << n;
        }
        std::string back;
        ASSERT_TRUE(Base64Decode(text, back)) << n;
        EXPECT_EQ(back, bytes) << n;
        // The form peers used to send: a trailing NUL.
        std::string withNul;
        ASSERT_TRUE(Base64Decode(text + '\0', withNul)) << n;
        EXPECT_EQ(withNul, bytes) << n;
    }
}

// Without padding the leftover characters decide: two carry 12 bits and give one byte, three carry
// 18 and give two. NULs are accepted here at the end of the text.
TEST(Base64, DecoderAcceptsOtherLayouts) {
    const struct { std::string in, out; } cases[] = {
        {"Zm9vYmFy", "foobar"},          // no line break
        {"Zm9v\nYmFy\n", "foobar"},      // bare line feeds
        {" Zm9v YmFy\t", "foobar"},      // blanks
        {"Zm9vYg", "foob"},              // padding left out
        {"Zm9vYmE", "fooba"},
        {std::string("Zg==\r\n\0\0", 8), "f"},
        {"", ""},
        {"\r\n", ""},
    };
    for (const auto& c : cases) {
        std::string out;
        EXPECT_TRUE(Base64Decode(c.in, out)) << c.in;
        EXPECT_EQ(out, c.out) << c.in;
    }
}

TEST(Base64, JunkIsRefusedAndWritesNothing) {
    const std::string cases[] = {
        "Zm9v!",          // outside the alphabet
        "Zm9v=Zm9v",      // data after the padding
        "Z",              // one character cannot hold a byte
        "Zm9vY===",       // three padding characters
        "Zm9vYg=",        // padding that does not fill the group
        "Zm=v",
        std::string("Zm\0v", 4),  // NUL inside
        "Zm9v\xC3\xA9",
    };
    for (const auto& in : cases) {
        // Some rows begin with a valid group: "Zm9v!" yields "foo" before the bad character.
        // Nothing may reach the output until the whole text has been accepted.
        std::string out = "kept";
        EXPECT_FALSE(Base64Decode(in, out)) << in;
        EXPECT_EQ(out, "kept") << in;
    }
}

TEST(Base64, DecodeAppends) {
    std::string out = "ab";
    ASSERT_TRUE(Base64Decode("Zm9v\r\n", out));
    EXPECT_EQ(out, "abfoo");
}
