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
    // A lead byte cut at the end, and a byte Shift-JIS leaves undefined.
    EXPECT_EQ(plat::CharsetToUtf8("a\x82", 128), "a\xEF\xBF\xBD");
    EXPECT_EQ(plat::CharsetToUtf8("\xA0" "b", 128), "\xEF\xBF\xBD" "b");
    EXPECT_EQ(plat::CharsetToUtf8("", 128), "");
}

TEST(TextCharset, LongTextConvertsWhole) {
    std::string s;
    for (int i = 0; i < 1500; ++i) s += "\x82\xA0";
    const std::string u = plat::CharsetToUtf8(s, 128);
    EXPECT_EQ(u.size(), 4500u);
}

}  // namespace
