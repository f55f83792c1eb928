/*
 * Checks the conversion between Windows-1252 bytes and UTF-8 in both directions. Bytes that have a
 * character must survive the round trip, while the five that have none turn into U+FFFD and come
 * back as a question mark. Broken or unmappable UTF-8 also becomes question marks, and the tests
 * fix how many.
 */
#include "platform/core/text_codec.h"

#include <gtest/gtest.h>

using namespace plat;

namespace {
// The five bytes without a character in Windows-1252; they cannot round trip and have their own
// test below.
bool Undefined(int b) { return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D; }
}  // namespace

TEST(TextCodec, EveryDefinedByteRoundTrips) {
    // An int counter, because an unsigned char could never reach 256 and the loop would not end.
    for (int b = 0; b < 256; ++b) {
        if (Undefined(b)) continue;
        const std::string one(1, static_cast<char>(b));
        const std::string utf8 = Cp1252ToUtf8(one);
        EXPECT_TRUE(IsValidUtf8(utf8)) << b;
        EXPECT_EQ(Utf8ToCp1252(utf8), one) << b;
    }
}

TEST(TextCodec, UndefinedBytesGoToReplacementAndComeBackAsQuestionMark) {
    for (int b : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
        const std::string utf8 = Cp1252ToUtf8(std::string(1, static_cast<char>(b)));
        EXPECT_EQ(utf8, "\xEF\xBF\xBD") << b;
        EXPECT_EQ(Utf8ToCp1252(utf8), "?") << b;
    }
}

TEST(TextCodec, HighRangeCodePoints) {
    // Bytes 0x80 to 0x9F need a table, as 0x80 is U+20AC, while 0x7F, 0xA0 and 0xFF equal their
    // code points.
    const struct { int byte; char32_t cp; } cases[] = {
        {0x80, 0x20AC}, {0x82, 0x201A}, {0x84, 0x201E}, {0x85, 0x2026}, {0x88, 0x02C6},
        {0x8B, 0x2039}, {0x8C, 0x0152}, {0x8E, 0x017D}, {0x91, 0x2018}, {0x96, 0x2013},
        {0x98, 0x02DC}, {0x9C, 0x0153}, {0x9E, 0x017E}, {0x9F, 0x0178}, {0xA0, 0x00A0},
        {0x7F, 0x007F}, {0xFF, 0x00FF}, {0x8D, 0xFFFD}};
    for (auto c : cases) EXPECT_EQ(Cp1252ToCodePoint(static_cast<unsigned char>(c.byte)), c.cp) << c.byte;
}

TEST(TextCodec, KnownCharacters) {
    const struct { const char* cp1252; const char* utf8; } cases[] = {
        {"\x80", "\xE2\x82\xAC"},          // euro sign
        {"\x8A", "\xC5\xA0"},              // S caron
        {"\x9F", "\xC5\xB8"},              // Y diaeresis
        {"\x99", "\xE2\x84\xA2"},          // trade mark
        {"\xF1", "\xC3\xB1"},              // n tilde
        {"\xBF\xBF", "\xC2\xBF\xC2\xBF"},  // inverted question marks
        {"Pista A", "Pista A"},
        {"", ""},
    };
    for (auto c : cases) {
        EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8) << c.utf8;
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252) << c.utf8;
    }
}

TEST(TextCodec, MalformedOrUnmappableUtf8GivesQuestionMarks) {
    // A sequence of the right shape gives one mark even when its value is forbidden, so E0 80 AF
    // is "?". C0 can never lead, so C0 AF gives two. A byte that breaks a sequence is read again
    // by itself, which keeps the "a" after a lone C3.
    const struct { const char* utf8; const char* cp1252; } cases[] = {
        {"a\xFF" "b", "a?b"},                 // never a lead byte
        {"a\xC3", "a?"},                      // cut at the end
        {"\xC3" "a", "?a"},                   // continuation missing
        {"\xC0\xAF", "??"},                   // overlong '/'
        {"\xE0\x80\xAF", "?"},                // overlong '/', three bytes
        {"\xED\xA0\x80", "?"},                // surrogate
        {"\xF4\x90\x80\x80", "?"},            // beyond U+10FFFF
        {"\x80", "?"},                        // stray continuation
        {"\xE4\xB8\xAD", "?"},                // CJK: valid, unmappable
        {"\xF0\x9F\x98\x80x", "?x"},          // emoji: valid, unmappable
        {"\xE2\x82\xAC\xE2\x82", "\x80?"},    // euro then a cut sequence
    };
    for (auto c : cases) EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252) << c.utf8;
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));
    EXPECT_FALSE(IsValidUtf8("a\xC3"));
    // Validity is about the encoding alone: this character is valid although Windows-1252 has no
    // byte for it.
    EXPECT_TRUE(IsValidUtf8("\xE4\xB8\xAD"));
}
