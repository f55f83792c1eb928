/*
 * Pins the string routines of the rtl namespace to fixed results: one-based slicing and searching,
 * trimming, case folding, comparison, replacement, line splitting, and conversion between integers
 * and text. Table-driven tests stream the input into the failure message, so a failing row can be
 * found. Strings are treated as bytes, with accented letters written as Windows-1252 escapes, and
 * folding comes in an ASCII kind and an Ansi kind that also pairs accented letters. The tests
 * share no state, so their order does not matter.
 */
#include "platform/core/rtl_strings.h"

#include <gtest/gtest.h>

#include <limits>

using namespace rtl;

TEST(RtlStrings, CopyClampsLikeTheRunTimeLibrary) {
    // An index below 1 is raised to 1 without shortening the count: index -5 with count 2 still
    // gives "ab". The row with the int64 maximum would overflow an end computed as index + count.
    const struct { const char* s; int64_t index, count; const char* out; } cases[] = {
        {"abcdef", 1, 3, "abc"},   {"abcdef", 4, 100, "def"}, {"abcdef", 6, 1, "f"},
        {"abcdef", 7, 1, ""},      {"abcdef", 0, 2, "ab"},    {"abcdef", -5, 2, "ab"},
        {"abcdef", 2, 0, ""},      {"abcdef", 2, -1, ""},     {"", 1, 1, ""},
        {"abcdef", 3, std::numeric_limits<int64_t>::max(), "cdef"},
    };
    for (auto c : cases) EXPECT_EQ(Copy(c.s, c.index, c.count), c.out) << c.s << " " << c.index << " " << c.count;
}

TEST(RtlStrings, PosIsOneBasedAndZeroWhenAbsent) {
    const struct { const char* sub; const char* s; int64_t pos; } cases[] = {
        {"b", "abc", 2}, {"abc", "abc", 1}, {"c", "abc", 3}, {"x", "abc", 0},
        {"", "abc", 0},  {"abcd", "abc", 0}, {"\xBF\xBF", "a\xBF\xBF" "b", 2},
    };
    for (auto c : cases) EXPECT_EQ(Pos(c.sub, c.s), c.pos) << c.sub << " in " << c.s;
    // PosEx searches from the given position but answers with a position in the whole string: from
    // 3 in "banana" the next "a" is at 4. A start of 0 finds nothing; it is not raised to 1 as
    // Copy does.
    EXPECT_EQ(PosEx("a", "banana", 3), 4);
    EXPECT_EQ(PosEx("a", "banana", 7), 0);
    EXPECT_EQ(PosEx("a", "banana", 0), 0);
}

TEST(RtlStrings, DeleteAndInsertClamp) {
    // Delete limits the count but not the index: {5, 10} removes just "ef", while an index of 0 or
    // 7 lies outside the six characters and removes nothing.
    const struct { int64_t index, count; const char* out; } deletes[] = {
        {1, 2, "cdef"}, {5, 10, "abcd"}, {0, 2, "abcdef"}, {7, 1, "abcdef"}, {3, 0, "abcdef"}, {3, -2, "abcdef"}};
    for (auto c : deletes) {
        std::string s = "abcdef";
        Delete(s, c.index, c.count);
        EXPECT_EQ(s, c.out) << c.index << " " << c.count;
    }
    // Insert does clamp its index at both ends: 4 is the place just after "abc", 99 means the
    // same, and 0 or -3 insert at the front.
    const struct { int64_t index; const char* out; } inserts[] = {
        {1, "XYabc"}, {2, "aXYbc"}, {4, "abcXY"}, {99, "abcXY"}, {0, "XYabc"}, {-3, "XYabc"}};
    for (auto c : inserts) {
        std::string s = "abc";
        Insert("XY", s, c.index);
        EXPECT_EQ(s, c.out) << c.index;
    }
}

TEST(RtlStrings, TrimRemovesEveryControlByteAndBlank) {
    // The length 10 covers the whole literal, and the zero byte is appended apart because a
    // conversion from a C string would stop at it. The expected value for TrimLeft below is built
    // the same way.
    const std::string s = std::string("\t \x01 a b \r\n", 10) + '\0';
    EXPECT_EQ(Trim(s), "a b");
    EXPECT_EQ(TrimLeft(s), std::string("a b \r\n", 6) + '\0');
    EXPECT_EQ(TrimRight(s), "\t \x01 a b");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Trim("\xA0x\xA0"), "\xA0x\xA0");  // no-break space is not a blank here
}

TEST(RtlStrings, AsciiCaseLeavesAccentsAlone) {
    EXPECT_EQ(UpperCase("abc\xE1\xF1z"), "ABC\xE1\xF1Z");
    EXPECT_EQ(LowerCase("ABC\xC1\xD1Z"), "abc\xC1\xD1z");
}

TEST(RtlStrings, AnsiCaseCoversWindows1252Letters) {
    // Literals are split before an "a" or "A" because a hex escape swallows all the hex digits
    // that follow it. The last row holds pairs that break the usual 0x20 distance between cases:
    // 0x9A and 0x8A are 0x10 apart, 0xFF and 0x9F are 0x60 apart.
    const struct { const char* lower; const char* upper; } pairs[] = {
        {"espa\xF1" "a", "ESPA\xD1" "A"},  // n tilde
        {"\xE0\xE9\xEE\xF5\xFC\xFE", "\xC0\xC9\xCE\xD5\xDC\xDE"},
        {"\x9A\x9C\x9E\xFF", "\x8A\x8C\x8E\x9F"},  // s caron, oe, z caron, y diaeresis
    };
    for (auto p : pairs) {
        EXPECT_EQ(AnsiUpperCase(p.lower), p.upper);
        EXPECT_EQ(AnsiLowerCase(p.upper), p.lower);
    }
    // Not letters, or letters without a pair: unchanged both ways.
    for (const char* fixed : {"\xF7", "\xD7", "\xDF", "\xB5", "\xAA", "123 _-"}) {
        // A bare 0x20 shift would damage these: 0xF7 (division sign) would turn into 0xD7
        // (multiplication sign), and 0xDF (sharp s) would turn into 0xFF.
        EXPECT_EQ(AnsiUpperCase(fixed), fixed);
        EXPECT_EQ(AnsiLowerCase(fixed), fixed);
    }
}

TEST(RtlStrings, CompareTextFoldsAsciiOnly) {
    EXPECT_EQ(CompareText("abc", "ABC"), 0);
    EXPECT_LT(CompareText("abc", "abd"), 0);
    // With an equal folded prefix the longer text is the greater.
    EXPECT_GT(CompareText("abcd", "ABC"), 0);
    EXPECT_NE(CompareText("\xE1", "\xC1"), 0);
    EXPECT_TRUE(SameText("Pista", "PISTA"));
    EXPECT_FALSE(SameText("Pista", "Pistas"));
    EXPECT_TRUE(AnsiSameText("CAMI\xD3N", "cami\xF3n"));
    // Folding joins the two cases of an accented letter, but the accent itself still counts for
    // equality.
    EXPECT_FALSE(AnsiSameText("camion", "cami\xF3n"));
}

TEST(RtlStrings, AnsiCompareTextOrdersForPeople) {
    // Each entry sorts strictly before the next.
    const char* ordered[] = {"", "-x", "1", "9", "a", "\xE1", "B", "cami\xF3n", "camiones", "N", "\xD1", "o", "Z"};
    const size_t n = sizeof(ordered) / sizeof(ordered[0]);
    for (size_t i = 0; i + 1 < n; ++i) {
        // An accent breaks ties and does not decide at the first difference: "cami\xF3n" has the
        // letters of "camion", a prefix of "camiones", so it sorts first although byte 0xF3 is
        // above "o". Both directions are checked so that a comparison with a lopsided sign fails.
        EXPECT_LT(AnsiCompareText(ordered[i], ordered[i + 1]), 0) << ordered[i] << " < " << ordered[i + 1];
        EXPECT_GT(AnsiCompareText(ordered[i + 1], ordered[i]), 0) << ordered[i + 1] << " > " << ordered[i];
    }
    EXPECT_EQ(AnsiCompareText("\xC1rbol", "\xE1RBOL"), 0);
}

TEST(RtlStrings, StringReplaceOnePass) {
    // Without rfReplaceAll the first match alone is replaced. Matches do not overlap, so "aaaa"
    // holds "aa" twice and gives "bb". An empty search text matches nothing, and rfIgnoreCase
    // folds accented letters too.
    const struct { const char* s; const char* from; const char* to; ReplaceFlags flags; const char* out; } cases[] = {
        {"a,b,c", ",", ".", rfReplaceAll, "a.b.c"},
        {"a,b,c", ",", ".", rfNone, "a.b,c"},
        {"aaa", "a", "aa", rfReplaceAll, "aaaaaa"},  // replaced text is not searched again
        {"aaaa", "aa", "b", rfReplaceAll, "bb"},
        {"Hola HOLA hola", "hola", "x", rfReplaceAll | rfIgnoreCase, "x x x"},
        {"Hola HOLA hola", "hola", "x", rfReplaceAll, "Hola HOLA x"},
        {"\xD1" "and\xFA", "\xF1" "AND\xDA", "y", rfIgnoreCase, "y"},
        {"abc", "", "x", rfReplaceAll, "abc"},
        {"", "a", "b", rfReplaceAll, ""},
        {"1,12C", ",", ".", rfReplaceAll, "1.12C"},
    };
    for (auto c : cases) EXPECT_EQ(StringReplace(c.s, c.from, c.to, c.flags), c.out) << c.s;
}

TEST(RtlStrings, SplitLinesAcceptsEveryEndingAndJoinUsesCrLf) {
    using V = std::vector<std::string>;
    // CR directly followed by LF is one ending, so "\r\r\n" is two: a lone CR, then a pair. An
    // ending closes a line without opening another, which is why "\r\n" is one empty line and ""
    // is none.
    const struct { const char* text; V lines; } cases[] = {
        {"a\r\nb\r\n", V{"a", "b"}}, {"a\nb", V{"a", "b"}}, {"a\rb\r", V{"a", "b"}},
        {"a\n\nb", V{"a", "", "b"}}, {"\r\n", V{""}},      {"", V{}},
        {"a\n\r\nb", V{"a", "", "b"}}, {"a\r\r\nb", V{"a", "", "b"}},
    };
    for (auto& c : cases) EXPECT_EQ(SplitLines(c.text), c.lines) << c.text;
    // The last line gets an ending too, so SplitLines gives back the same list from the joined
    // text.
    EXPECT_EQ(JoinLines(V{"a", "", "b"}), "a\r\n\r\nb\r\n");
    EXPECT_EQ(JoinLines(V{}), "");
}

TEST(RtlStrings, IntToStrAndHex) {
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(-42), "-42");
    // The magnitude of this value does not fit in int64_t, so negating it before printing would
    // overflow.
    EXPECT_EQ(IntToStr(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(IntToHex(255, 2), "FF");
    EXPECT_EQ(IntToHex(255, 4), "00FF");
    // The second argument is a minimum width: longer values are not cut, and zero with width 0
    // still prints one digit.
    EXPECT_EQ(IntToHex(0x12345, 2), "12345");
    EXPECT_EQ(IntToHex(0, 0), "0");
    // For negative values the argument's type sets the length: 8 digits for int, 16 for int64_t.
    // An int8_t is first widened to 32 bits with its sign, so -1 gives eight F's.
    EXPECT_EQ(IntToHex(-1, 2), "FFFFFFFF");
    EXPECT_EQ(IntToHex(int64_t{-1}, 2), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(IntToHex(uint32_t{0xABCDEF01}, 8), "ABCDEF01");
    EXPECT_EQ(IntToHex(int8_t{-1}, 2), "FFFFFFFF");
    EXPECT_EQ(IntToHex(uint8_t{200}, 2), "C8");
    EXPECT_EQ(IntToHex(size_t{4096}, 6), "001000");
    EXPECT_EQ(IntToHex(-2LL, 1), "FFFFFFFFFFFFFFFE");
}

TEST(RtlStrings, StrToIntGoodAndBrokenInput) {
    // Hexadecimal may use all 32 bits, so "$FFFFFFFF" wraps to -1, while decimal must fit the
    // signed range and "2147483648" fails. Leading spaces are skipped, but a leading tab or a
    // trailing space is an error.
    const struct { const char* s; bool ok; int32_t value; } cases[] = {
        {"0", true, 0},
        {"123", true, 123},
        {"-123", true, -123},
        {"+7", true, 7},
        {"   42", true, 42},
        {"007", true, 7},
        {"$FF", true, 255},
        {"$ff", true, 255},
        {"0x1F", true, 31},
        {"-$10", true, -16},
        {"$FFFFFFFF", true, -1},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, std::numeric_limits<int32_t>::min()},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"$100000000", false, 0},
        {"42 ", false, 0},
        {"\t42", false, 0},
        {"", false, 0},
        {" ", false, 0},
        {"-", false, 0},
        {"$", false, 0},
        {"12a", false, 0},
        {"1.5", false, 0},
        {"1,5", false, 0},
        {"$G", false, 0},
        {"--1", false, 0},
        {"99999999999999999999999", false, 0},
    };
    for (auto c : cases) {
        // No row expects this value, so a write to v by a failed parse would show.
        int32_t v = -999;
        EXPECT_EQ(TryStrToInt(c.s, v), c.ok) << "'" << c.s << "'";
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.s;
            EXPECT_EQ(StrToInt(c.s), c.value) << c.s;
            EXPECT_EQ(StrToIntDef(c.s, -7), c.value) << c.s;
        } else {
            EXPECT_EQ(v, -999) << "untouched on failure: " << c.s;
            EXPECT_THROW(StrToInt(c.s), EConvertError) << c.s;
            EXPECT_EQ(StrToIntDef(c.s, -7), -7) << c.s;
        }
    }
}

TEST(RtlStrings, StrToInt64Range) {
    EXPECT_EQ(StrToInt64("9223372036854775807"), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(StrToInt64("-9223372036854775808"), std::numeric_limits<int64_t>::min());
    // This is 2^32, which a parse through 32 bits would lose.
    EXPECT_EQ(StrToInt64("4294967296"), 4294967296LL);
    EXPECT_EQ(StrToInt64("$FFFFFFFFFFFFFFFF"), -1);
    EXPECT_THROW(StrToInt64("9223372036854775808"), EConvertError);
    EXPECT_EQ(StrToInt64Def("x", 5), 5);
}
