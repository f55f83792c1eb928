#include <gtest/gtest.h>

#include "platform/core/text_codec.h"

namespace {

struct Caso {
    unsigned char charset;
    const char* bytes;
    const char* utf8;
};

// One character of each page, and the single-byte pages' own letters.
const Caso kCasos[] = {
    {0, "espa\xF1ol", "espa\xC3\xB1ol"},
    {1, "\x80", "\xE2\x82\xAC"},
    {2, "\xF1", "\xC3\xB1"},
    {128, "\x82\xA0", "\xE3\x81\x82"},        // hiragana a
    {128, "\x83\x7C", "\xE3\x83\x9D"},        // katakana po: trail byte is "|"
    {128, "\x83\x40", "\xE3\x82\xA1"},        // small a: trail byte is "@"
    {129, "\xB0\xA1", "\xEA\xB0\x80"},        // hangul ga
    {134, "\xC4\xE3", "\xE4\xBD\xA0"},        // ni
    {136, "\xA4\xA4", "\xE4\xB8\xAD"},        // zhong
    {161, "\xE1", "\xCE\xB1"},                // alpha
    {204, "\xC0", "\xD0\x90"},                // cyrillic A
    {238, "\x8A", "\xC5\xA0"},                // S caron
    {162, "\xF0", "\xC4\x9F"},                // g breve
};

TEST(TextCharset, EachPageShowsItsCharacters) {
    for (const Caso& c : kCasos) EXPECT_EQ(plat::CharsetToUtf8(c.bytes, c.charset), c.utf8) << int(c.charset);
}

TEST(TextCharset, BytesThePageLacksShowTheReplacementMark) {
    // A lead byte cut at the end, or followed by a byte that cannot be its
    // second one (which then shows as itself).
    EXPECT_EQ(plat::CharsetToUtf8("a\x82", 128), "a\xEF\xBF\xBD");
    EXPECT_EQ(plat::CharsetToUtf8("\x83\rA", 128), "\xEF\xBF\xBD\rA");
    EXPECT_EQ(plat::CharsetToUtf8("\x81" "b", 136), "\xEF\xBF\xBD" "b");
    EXPECT_EQ(plat::CharsetToUtf8("", 128), "");
}

// Where iconv's table of a page differs from the one Windows shows the
// language with, Windows' mapping holds.
TEST(TextCharset, BytesShowAsWindowsShowsThem) {
    const Caso casos[] = {
        {77, "\xC6", "\xE2\x88\x86"},          // increment, not Greek capital delta
        {77, "\xF0", "\xEF\xA3\xBF"},          // the Apple logo's private-use point, U+F8FF
        {77, "\xC5", "\xE2\x89\x88"},          // a neighbour iconv already gets right
        {128, "\x80", "\xC2\x80"},
        {128, "\xA0", "\xEF\xA3\xB0"},         // U+F8F0
        {128, "\xFD\xFE\xFF", "\xEF\xA3\xB1\xEF\xA3\xB2\xEF\xA3\xB3"},
        {128, "\x82\xA0\xA0\x82\xA0", "\xE3\x81\x82\xEF\xA3\xB0\xE3\x81\x82"},
        {130, "\x5C", "\x5C"},                   // backslash, not the won sign
        {130, "a\\b", "a\\b"},
        {130, "\x89\x5C", "\xEA\xB2\xA6"},    // as a second byte it is part of a syllable
    };
    for (const Caso& c : casos) EXPECT_EQ(plat::CharsetToUtf8(c.bytes, c.charset), c.utf8) << int(c.charset) << " " << c.bytes;
}

// Hebrew's converter holds a letter back in case a point follows: every
// letter must still come out, the last one of a text too.
TEST(TextCharset, NoLetterIsHeldBack) {
    for (int b = 0xE0; b <= 0xFA; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const std::string u = plat::CharsetToUtf8(byte, 177);
        EXPECT_EQ(u.size(), 2u) << b;  // one letter of the Hebrew block
        EXPECT_EQ(plat::CharsetToUtf8("a" + byte, 177), "a" + u) << b;
    }
    EXPECT_EQ(plat::CharsetToUtf8("\xF9\xEC\xE5\xED", 177), "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D");  // shalom
    // A letter before a byte the page lacks is not lost either.
    EXPECT_EQ(plat::CharsetToUtf8("\xE0\xFF", 177), "\xD7\x90\xEF\xBF\xBD");
    // A letter and its point stay one combined character.
    EXPECT_EQ(plat::CharsetToUtf8("\xE1\xC8", 177), plat::CharsetToUtf8("\xE1", 177) + "\xD6\xB8");
}

// Which bytes open a two-byte character, and which may follow.
TEST(TextCharset, DoubleByteStructure) {
    const struct {
        unsigned char charset;
        const char* texto;
        size_t largo;  // of the first character
    } casos[] = {
        {128, "\x81\x40", 2}, {128, "\x9F\xFC", 2}, {128, "\xE0\x7C", 2}, {128, "\xFC\x40", 2},
        {128, "\xA0\x40", 1}, {128, "\x83\x7F", 1}, {128, "\x83\x0D", 1}, {128, "\xFD\x40", 1},
        {129, "\x81\x41", 2}, {129, "\x81\x7C", 1}, {129, "\x81\x40", 1}, {129, "\xFE\xFE", 2},
        {130, "\x84\x41", 2}, {130, "\xD3\xFE", 2}, {130, "\x84\x31", 1}, {130, "\xD4\x41", 1},
        {130, "\xD8\x31", 2}, {130, "\xDE\x7E", 2}, {130, "\xDF\x41", 1}, {130, "\xE0\x91", 2},
        {130, "\xF9\xFE", 2}, {130, "\xE0\x81", 1}, {130, "\xFA\x41", 1},
        {134, "\x81\x40", 2}, {134, "\xFE\x80", 2}, {134, "\x80\x40", 1},
        {136, "\xA4\x40", 2}, {136, "\xA4\xA1", 2}, {136, "\xA4\x81", 1},
        {1, "\x81\x40", 1},   {128, "\x81", 1},
    };
    for (const auto& c : casos)
        EXPECT_EQ(plat::CharacterLength(c.texto, 0, c.charset), c.largo) << int(c.charset) << " " << c.texto;
}

TEST(TextCharset, LongTextConvertsWhole) {
    std::string s;
    for (int i = 0; i < 1500; ++i) s += "\x82\xA0";
    const std::string u = plat::CharsetToUtf8(s, 128);
    EXPECT_EQ(u.size(), 4500u);
}

}  // namespace
