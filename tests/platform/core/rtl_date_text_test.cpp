/*
 * Checks dates and times written as text and read back, mostly by tables that pair an input with
 * the exact text or value expected. Values are TDateTime numbers, in which whole days are the
 * integer part and the time of day is the fraction. Parsing is tried through the Try functions,
 * which report failure by their result, and through the throwing ones, which must raise
 * EConvertError for the same input. Reading a date can depend on the current year, so that test
 * first puts a fixed clock in place.
 */
#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "platform/core/rtl_strings.h"

using namespace rtl;

namespace {
TDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    // The two parts can simply be added, because the time is a fraction of one day: 18:00 adds
    // 0.75.
    return EncodeDate(y, mo, d) + EncodeTime(h, mi, s, ms);
}
}  // namespace

TEST(FormatDateTime, PicturesTheGameUses) {
    const TDateTime race = At(2026, 3, 13, 18, 5, 0);
    const TDateTime lap = EncodeTime(0, 1, 23, 456);
    // The meaning of mm depends on what came before: in "hh:mm dd/mm" the first pair is minutes
    // and the second the month. Letter counts are rounded to a known form, so "yyy" gives four
    // digits and "zzzz" three. "c" and the empty format leave out the time at midnight. Quoted
    // text is copied as it is, and a quote left open runs to the end.
    const struct { const char* format; TDateTime t; const char* text; } cases[] = {
        {"dd-mm-yyyy (hh.nn)", race, "13-03-2026 (18.05)"},
        {"ddmmyyyy", race, "13032026"},
        {"hhnnsszzz", lap, "000123456"},
        {"h:nn:sss", EncodeTime(1, 2, 5, 0), "1:02:05"},  // more than two s still means two digits
        {"h:nn:ss", EncodeTime(10, 0, 9, 0), "10:00:09"},
        {"yyyy", race, "2026"},
        {"yy", race, "26"},
        {"y", At(2005, 1, 1), "05"},
        {"yyy", At(987, 1, 1), "0987"},
        {"dd/mm/yyyy", At(2024, 2, 9), "09/02/2024"},
        {"d/m/yy", race, "13/3/26"},
        {"d-m", At(2024, 2, 9), "9-2"},
        {"mm", race, "03"},
        {"hh:mm", race, "18:05"},  // m after an hour counts minutes
        {"hh:mm dd/mm", race, "18:05 13/03"},
        {"'at' hh", race, "at 18"},
        {"\"dd\" dd", race, "dd 13"},
        {"z", EncodeTime(0, 0, 0, 7), "7"},
        {"zz", EncodeTime(0, 0, 0, 7), "07"},
        {"zzz", EncodeTime(0, 0, 0, 7), "007"},
        {"zzzz", EncodeTime(0, 0, 0, 7), "007"},
        {"c", At(2026, 3, 13), "13/03/2026"},
        {"c", race, "13/03/2026 18:05:00"},
        {"", race, "13/03/2026 18:05:00"},
        {"t", race, "18:05"},
        {"tt", race, "18:05:00"},
        {"ddddd", race, "13/03/2026"},
        {"HH:NN:SS", EncodeTime(7, 8, 9, 0), "07:08:09"},
        {"x-q", race, "x-q"},
        {"'open", race, "open"},
    };
    for (auto c : cases) EXPECT_EQ(FormatDateTime(c.format, c.t), c.text) << c.format;
}

// Rounding has to come before the split into fields: 59.9996 s is 59999.6 ms, which becomes 60000
// ms and so exactly one minute.
TEST(FormatDateTime, MillisecondRoundingCarriesIntoTheSecond) {
    // 59.9996 s rounds to the next whole second, not to 59 s 1000 ms.
    EXPECT_EQ(FormatDateTime("hh:nn:ss.zzz", (59.9996) / SecsPerDay), "00:01:00.000");
}

TEST(DateText, ToStrForms) {
    EXPECT_EQ(DateToStr(At(2026, 3, 13, 18, 5)), "13/03/2026");
    EXPECT_EQ(TimeToStr(At(2026, 3, 13, 18, 5, 7)), "18:05:07");
    // At midnight the time is left out, so the text is the same as for a bare date; one second
    // later it appears in full.
    EXPECT_EQ(DateTimeToStr(At(2026, 3, 13)), "13/03/2026");
    EXPECT_EQ(DateTimeToStr(At(2026, 3, 13, 0, 0, 1)), "13/03/2026 00:00:01");
}

TEST(DateText, StrToDateGoodAndBrokenInput) {
    // The year 2026 of this clock decides the short forms. "13/03" takes it as it is, and the
    // window for two digits reaches back 50 years to 1976, so 80 becomes 1980 while 75 becomes
    // 2075.
    plat::FakeClock clock(At(2026, 6, 1, 12));
    plat::ScopedClock use(clock);
    const struct { const char* text; bool ok; TDateTime value; } cases[] = {
        {"13/03/2026", true, At(2026, 3, 13)},
        {" 13-3-2026 ", true, At(2026, 3, 13)},
        {"1.2.2000", true, At(2000, 2, 1)},
        {"29/02/2024", true, At(2024, 2, 29)},
        {"13/03", true, At(2026, 3, 13)},     // the current year
        {"13/03/26", true, At(2026, 3, 13)},
        {"13/03/80", true, At(1980, 3, 13)},  // within 50 years of now
        {"13/03/75", true, At(2075, 3, 13)},
        {"13/03/0026", true, At(26, 3, 13)},  // four digits are taken as written
        {"29/02/2023", false, 0},
        {"31/04/2026", false, 0},
        {"13/13/2026", false, 0},
        {"0/1/2026", false, 0},
        {"", false, 0},
        {"13", false, 0},
        {"a/b/c", false, 0},
        {"13//2026", false, 0},
        {"13/03/2026x", false, 0},
        {"1/2/3/4", false, 0},
        {"-1/2/2000", false, 0},
    };
    for (auto c : cases) {
        TDateTime t = -1;
        EXPECT_EQ(TryStrToDate(c.text, t), c.ok) << "'" << c.text << "'";
        // Whole days are exact in a double, so plain equality will do here; fractions of a day
        // need the tolerant comparison used for times.
        if (c.ok) EXPECT_EQ(t, c.value) << c.text;
        else EXPECT_THROW(StrToDate(c.text), EConvertError) << c.text;
    }
}

TEST(DateText, StrToTimeGoodAndBrokenInput) {
    // Hours and minutes are the least accepted, so a lone "12" fails. Milliseconds may follow only
    // the seconds, which rules out "1:2.5", and "1:2:3.4567" has a digit too many.
    const struct { const char* text; bool ok; TDateTime value; } cases[] = {
        {"18:05", true, EncodeTime(18, 5, 0, 0)},
        {"18:05:30", true, EncodeTime(18, 5, 30, 0)},
        {"8:5:3", true, EncodeTime(8, 5, 3, 0)},
        {"18:05:30.250", true, EncodeTime(18, 5, 30, 250)},
        {"24:00", false, 0},
        {"12", false, 0},
        {"12:60", false, 0},
        {"1:2:3.4567", false, 0},
        {"1:2.5", false, 0},
        {"1:2:3:4", false, 0},
        {"", false, 0},
    };
    for (auto c : cases) {
        TDateTime t = -1;
        EXPECT_EQ(TryStrToTime(c.text, t), c.ok) << "'" << c.text << "'";
        if (c.ok) EXPECT_DOUBLE_EQ(t, c.value) << c.text;
        else EXPECT_THROW(StrToTime(c.text), EConvertError) << c.text;
    }
}

TEST(DateText, DateTimeTextRoundTrips) {
    const TDateTime times[] = {At(2026, 3, 13, 18, 5, 30), At(1999, 12, 31), At(2000, 1, 1, 0, 0, 1)};
    // The second value is a midnight, whose text has no time part, and it must still read back.
    for (TDateTime t : times) EXPECT_DOUBLE_EQ(StrToDateTime(DateTimeToStr(t)), t) << DateTimeToStr(t);
    TDateTime t;
    // A time without a date is accepted and gives just the fraction, with day 0 as the date.
    EXPECT_TRUE(TryStrToDateTime("18:05", t));
    EXPECT_DOUBLE_EQ(t, EncodeTime(18, 5, 0, 0));
    // A good date does not rescue a bad time: the whole text is refused.
    EXPECT_FALSE(TryStrToDateTime("13/03/2026 25:00", t));
    EXPECT_FALSE(TryStrToDateTime("13/03/2026 x", t));
    // Before day 0 the clock part still counts forward from midnight.
    EXPECT_EQ(DateTimeToStr(StrToDateTime("29/12/1899 06:00")), "29/12/1899 06:00:00");
}
