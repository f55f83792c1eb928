/*
 * Checks floating point numbers written as text and read back: a general form with 15 digits, an
 * exact form that restores the same double, parsing, and formatting by a picture such as "0.00".
 * Tables give the exact text or value for each input, with the edge cases beside the plain ones.
 * The exact form and the parser are also checked against each other by a round trip. Numbers are
 * written with a decimal point, while the parser takes a comma too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/rtl_strings.h"

using namespace rtl;

TEST(FloatToStr, GeneralFormWithFifteenDigits) {
    // 0.1 + 0.2 differs from 0.3 only in the 17th digit, so 15 digits show "0.3". Up to 15 digits
    // before the point are written out; 1e15 has 16 and changes to the exponent form. Among small
    // values 0.0001 is still plain and 0.00001 is not. Negative zero loses its sign.
    const struct { double value; const char* text; } cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {1.0, "1"},
        {100.0, "100"},
        {-1.5, "-1.5"},
        {0.1, "0.1"},
        {1.12, "1.12"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1.23456789012346E15"},
        {1e15, "1E15"},
        {1e20, "1E20"},
        {-2.5e30, "-2.5E30"},
        {0.0001, "0.0001"},
        {0.00012, "0.00012"},
        {0.00001, "1E-5"},
        {1.5e-7, "1.5E-7"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {std::numeric_limits<double>::infinity(), "INF"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
    };
    for (auto c : cases) EXPECT_EQ(FloatToStr(c.value), c.text) << c.text;
}

TEST(FloatToStrExact, ShortestTextThatReadsBackTheSame) {
    const struct { double value; const char* text; } cases[] = {
        {0.1 + 0.2, "0.30000000000000004"}, {1.0 / 3.0, "0.3333333333333333"}, {0.1, "0.1"},
        {1e20, "1E20"}, {5e-324, "5E-324"}, {-0.0, "0"}, {1.12, "1.12"}, {2.5, "2.5"},
    };
    for (auto c : cases) EXPECT_EQ(FloatToStrExact(c.value), c.text) << c.text;
    const double values[] = {0.1 + 0.2, 1.0 / 3.0, 1e300, -1e-300, 5e-324, std::numeric_limits<double>::max(),
                             123456.789, -0.000123, 1e15 + 0.5, 3.141592653589793, 2.0 / 3.0 * 1e-5};
    // The comparison is exact on purpose, and the list includes the smallest and the largest
    // positive double.
    for (double v : values) {
        const std::string text = FloatToStrExact(v);
        EXPECT_EQ(StrToFloat(text), v) << text;
        // The parser also reads a decimal comma, so the round trip alone would not notice one in
        // the text.
        EXPECT_EQ(text.find(','), std::string::npos) << text;
    }
}

TEST(StrToFloat, GoodAndBrokenInput) {
    // Point and comma are both decimal marks and never group digits, so "1,234.5" has two marks
    // and is refused. At least one digit is needed, before or after the mark. A number too large,
    // such as "1e999", is an error and not infinity, and the words inf and nan are not numbers
    // either.
    const struct { const char* text; bool ok; double value; } cases[] = {
        {"1.5", true, 1.5},
        {"1,5", true, 1.5},
        {" 2 ", true, 2.0},
        {"\t-0.25\r", true, -0.25},
        {"+3", true, 3.0},
        {"1e3", true, 1000.0},
        {"1E-2", true, 0.01},
        {"1.5e+2", true, 150.0},
        {"2,5E1", true, 25.0},
        {"5.", true, 5.0},
        {".5", true, 0.5},
        {",5", true, 0.5},
        {"007", true, 7.0},
        {"-0", true, 0.0},
        {"", false, 0},
        {" ", false, 0},
        {"abc", false, 0},
        {"1.2.3", false, 0},
        {"1,234.5", false, 0},
        {"1e", false, 0},
        {"1e+", false, 0},
        {"e5", false, 0},
        {".", false, 0},
        {"-", false, 0},
        {"1 2", false, 0},
        {"1.5x", false, 0},
        {"0x10", false, 0},
        {"$10", false, 0},
        {"inf", false, 0},
        {"nan", false, 0},
        {"--1", false, 0},
        {"1e999", false, 0},
    };
    for (auto c : cases) {
        // No row yields this value, so finding it unchanged proves that a failed conversion did
        // not write to the variable.
        double v = -999.0;
        EXPECT_EQ(TryStrToFloat(c.text, v), c.ok) << "'" << c.text << "'";
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
            EXPECT_EQ(StrToFloat(c.text), c.value) << c.text;
        } else {
            EXPECT_EQ(v, -999.0) << "untouched on failure: " << c.text;
            EXPECT_THROW(StrToFloat(c.text), EConvertError) << c.text;
            EXPECT_EQ(StrToFloatDef(c.text, 4.5), 4.5) << c.text;
        }
    }
}

TEST(FormatFloat, PicturesTheGameUses) {
    // A 0 forces a digit and a # shows one only if needed, so "#" turns zero into no text at all.
    // Rounding may carry through every digit, as in 99.995 to "100.00". Semicolons separate the
    // pictures for positive, negative and zero values; the negative one supplies its own sign, so
    // -5 gives "(5)". The value is rounded before the choice: -0.2 becomes 0 and takes the zero
    // picture.
    const struct { const char* format; double value; const char* text; } cases[] = {
        {"0", 0.0, "0"},
        {"0", 0.5, "1"},
        {"0", 1.5, "2"},
        {"0", 2.5, "3"},  // away from zero, not to even
        {"0", -0.5, "-1"},
        {"0", 0.49, "0"},
        {"0", -0.4, "0"},  // rounds to zero: no sign
        {"0", 123456.7, "123457"},
        {"0", 1e20, "100000000000000000000"},
        {"00", 5, "05"},
        {"00", 123, "123"},
        {"000", 7, "007"},
        {"000", -7, "-007"},
        {"0.0", 1.25, "1.3"},
        {"0.0", -0.04, "0.0"},
        {"0.0", 12.0, "12.0"},
        {"0.00", 0.125, "0.13"},
        {"0.00", 1.005, "1.01"},  // on the decimal digits, not the binary value
        {"0.00", 2.675, "2.68"},
        {"0.00", 99.995, "100.00"},
        {"0.00", 1.12, "1.12"},
        {"0.00", 1e-10, "0.00"},
        {"0.000", 1.0, "1.000"},
        {"0.000", 0.0005, "0.001"},
        {"#0.00", 0.5, "0.50"},
        {"#0.00", -12.345, "-12.35"},
        {"#,##0", 1234567, "1,234,567"},
        {"#,##0", 999, "999"},
        {"#,##0", 1000, "1,000"},
        {"#,##0", -1234, "-1,234"},
        {"#,##0", 0, "0"},
        {"#,##0.00", 1234.5, "1,234.50"},
        {"0.##", 1, "1"},
        {"0.##", 1.5, "1.5"},
        {"0.##", 1.257, "1.26"},
        {"0.#", 0.96, "1"},
        {"0.#", 0.25, "0.3"},
        {"#", 0, ""},
        {"#.##", 0.5, ".5"},
        {".00", 0.5, ".50"},
        {".00", -0.5, "-.50"},
        {"0 %", 42, "42 %"},
        {"00 %", 7, "07 %"},
        {"000% ", 50, "050% "},
        {" 0.00 ", 1.234, " 1.23 "},
        {"0 min", 3, "3 min"},
        {"'x'0", -5, "x-5"},
        {"\"a;b\"0", 1, "a;b1"},
        {"'#0'0", 4, "#04"},
        {"0;(0)", 5, "5"},
        {"0;(0)", -5, "(5)"},
        {"0;(0);'cero'", 0, "cero"},
        {"0;(0);'cero'", -0.2, "cero"},
        {"0;;'z'", -3, "-3"},  // empty negative section: the first one, with sign
        {"", 1.5, "1.5"},
        {"abc", 5, "abc"},
    };
    for (auto c : cases) EXPECT_EQ(FormatFloat(c.format, c.value), c.text) << c.format << " " << c.value;
}

TEST(FormatFloat, NonFiniteValuesDoNotCrash) {
    // Values that are not finite have no digits to place, so the picture is passed over and the
    // plain word returned.
    EXPECT_EQ(FormatFloat("0.00", std::numeric_limits<double>::quiet_NaN()), "NAN");
    EXPECT_EQ(FormatFloat("0", -std::numeric_limits<double>::infinity()), "-INF");
    // The largest double is about 1.8E308, which has 309 digits before the point, and the picture
    // "0" writes them all without an exponent.
    EXPECT_EQ(FormatFloat("0", std::numeric_limits<double>::max()).size(), 309u);
}
