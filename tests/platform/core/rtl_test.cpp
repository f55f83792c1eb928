/*
 * Checks the number, random and date routines of rtl, then the replaceable clock of plat. Rounding
 * is tested at halves and at the 64-bit limits, and the generator against its recurrence worked
 * out again in the test. Date-times are doubles that hold whole days in the integer part and the
 * time of day in the fraction, so encoding and decoding are checked against each other and against
 * known dates. The clock test installs a fake clock that the free functions of plat then read.
 */
#include "platform/core/rtl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "platform/core/datetime.h"

using namespace rtl;

TEST(Round, HalvesGoToEven) {
    // Ties go to the even neighbour: 127.5 goes up to 128 and 128.5 comes down to 128. The rows
    // 2.4999 and 2.5001 lie just off a tie and go to the nearer side.
    const struct { double in; int64_t out; } cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
        {2.4999, 2}, {2.5001, 3}, {127.5, 128}, {128.5, 128}, {-7.2, -7}};
    for (auto c : cases) EXPECT_EQ(Round(c.in), c.out) << c.in;
}

// Round and Trunc are each one conversion instruction: the table holds the
// cases a hand-made rounding gets wrong (the double just under a half, halves
// near 2^52 where adding 0.5 rounds away, negatives, the 64-bit edge).
TEST(Round, AndTruncOverHalvesNegativesAndLargeValues) {
    // 9007199254740993 is 2^53 + 1, which a double cannot hold: the literal has already become
    // ...992 before Round sees it.
    const struct {
        double in;
        int64_t round, trunc;
    } cases[] = {
        {0.0, 0, 0},
        {-0.0, 0, 0},
        {0.49999999999999994, 0, 0},
        {-0.49999999999999994, 0, 0},
        {0.5000000000000001, 1, 0},
        {-0.5, 0, 0},
        {-1.5, -2, -1},
        {-2.5, -2, -2},
        {-3.5, -4, -3},
        {-1e-300, 0, 0},
        {2147483647.5, 2147483648LL, 2147483647},
        {-2147483648.5, -2147483648LL, -2147483648LL},
        {4503599627370495.5, 4503599627370496LL, 4503599627370495LL},
        {4503599627370494.5, 4503599627370494LL, 4503599627370494LL},
        {-4503599627370495.5, -4503599627370496LL, -4503599627370495LL},
        {9007199254740993.0, 9007199254740992LL, 9007199254740992LL},
        {1e18, 1000000000000000000LL, 1000000000000000000LL},
        {-1e18, -1000000000000000000LL, -1000000000000000000LL},
        {9223372036854774784.0, 9223372036854774784LL, 9223372036854774784LL},
        {-9223372036854775808.0, INT64_MIN, INT64_MIN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Round(c.in), c.round) << c.in;
        EXPECT_EQ(Trunc(c.in), c.trunc) << c.in;
    }
    // Quarter steps over both signs agree with the library's rounding.
    for (int i = -4000; i <= 4000; ++i) {
        // Quarters are exact in binary, so every fourth step is a true half. The comparison with
        // nearbyint relies on the default rounding mode, to nearest even.
        const double x = i / 4.0;
        ASSERT_EQ(Round(x), static_cast<int64_t>(std::nearbyint(x))) << x;
        ASSERT_EQ(Trunc(x), static_cast<int64_t>(std::trunc(x))) << x;
    }
}

TEST(Trunc, TowardsZeroAndDividendSign) {
    EXPECT_EQ(Trunc(2.9), 2);
    EXPECT_EQ(Trunc(-2.9), -2);
    // Mod takes the sign of the dividend and Div cuts towards zero, so -7 / 2 is -3 and not -4.
    EXPECT_EQ(Mod(-7, 60), -7);
    EXPECT_EQ(Mod(75, 60), 15);
    EXPECT_EQ(Div(-7, 2), -3);
    EXPECT_DOUBLE_EQ(Frac(-1.25), -0.25);
}

TEST(Round, ValuesWithoutAnIntegerRaiseTheLibrarysError) {
    // The limits are not symmetric: 2^63 is one past the largest int64_t and must throw, while
    // -2^63 is the smallest and must convert. 9223372036854774784, used below, is the largest
    // double under 2^63.
    const double bad[] = {std::nan(""), -std::nan(""), HUGE_VAL, -HUGE_VAL, 9.3e18, -9.3e18, 9223372036854775808.0, 1e300};
    for (double x : bad) {
        EXPECT_THROW(Round(x), EInvalidOp) << x;
        EXPECT_THROW(Trunc(x), EInvalidOp) << x;
    }
    // The edges that still fit.
    EXPECT_EQ(Trunc(-9223372036854775808.0), INT64_MIN);
    EXPECT_EQ(Round(9223372036854774784.0), 9223372036854774784LL);
    EXPECT_EQ(Trunc(-0.9), 0);
}

TEST(Generator, KnownSequenceFromSeed) {
    Generator g(0);
    // seed := seed * 134775813 + 1, the result is the high half of seed * range.
    EXPECT_EQ(g.Next(), 1u);
    EXPECT_EQ(g.Next(), 134775814u);
    Generator h(12345);
    uint32_t s = 12345;
    for (int i = 0; i < 100; ++i) {
        // Unsigned arithmetic wraps at 2^32, and that wrap is part of the sequence.
        s = s * 134775813u + 1u;
        // The product needs 64 bits for its high half to survive; a seed of 2^31 with range 1000
        // would give 500.
        int32_t expected = static_cast<int32_t>((static_cast<uint64_t>(s) * 1000u) >> 32);
        EXPECT_EQ(h.Random(1000), expected);
    }
    EXPECT_EQ(h.Random(0), 0);
    EXPECT_EQ(h.Random(-3), 0);
}

TEST(Generator, RangeAndRealStayInBounds) {
    Generator g(42);
    for (int i = 0; i < 10000; ++i) {
        int32_t r = g.Random(7);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 7);
        double d = g.Random();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
}

TEST(Generator, InstancesAreIndependent) {
    Generator a(5), b(5);
    Generator other(99);
    // Steps taken here, and the draw from a before b, would make the two results differ if
    // instances shared a seed.
    for (int i = 0; i < 10; ++i) other.Next();
    EXPECT_EQ(a.Random(1 << 30), b.Random(1 << 30));
}

TEST(DateTime, EncodeDecodeTimeRoundTripsEveryField) {
    for (int h : {0, 1, 23})
        for (int m : {0, 30, 59})
            for (int s : {0, 59})
                for (int ms : {0, 1, 499, 500, 999}) {
                    int h2, m2, s2, ms2;
                    // Many times of day have no exact binary fraction, so a decode that cut
                    // instead of rounding could come out a millisecond short.
                    DecodeTime(EncodeTime(h, m, s, ms), h2, m2, s2, ms2);
                    EXPECT_EQ(h, h2);
                    EXPECT_EQ(m, m2);
                    EXPECT_EQ(s, s2);
                    EXPECT_EQ(ms, ms2);
                }
}

TEST(DateTime, EncodeRejectsOutOfRange) {
    const int bad[][4] = {{24, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000}, {-1, 0, 0, 0}};
    for (auto& b : bad) EXPECT_THROW(EncodeTime(b[0], b[1], b[2], b[3]), EConvertError);
    // 29 February is refused in 2023 and accepted below in the leap year 2024.
    EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
    EXPECT_THROW(EncodeDate(2024, 13, 1), EConvertError);
    EXPECT_THROW(EncodeDate(0, 1, 1), EConvertError);
    EXPECT_NO_THROW(EncodeDate(2024, 2, 29));
}

TEST(DateTime, DatesCountFromTheEpoch) {
    EXPECT_DOUBLE_EQ(EncodeDate(1899, 12, 30), 0.0);
    EXPECT_DOUBLE_EQ(EncodeDate(1900, 1, 1), 2.0);
    EXPECT_DOUBLE_EQ(EncodeDate(2000, 1, 1), 36526.0);
    int y, m, d;
    // The fraction .75 is 18:00 and must not push the date to the next day.
    DecodeDate(45658.75, y, m, d);  // 2025-01-01 18:00
    EXPECT_EQ(y, 2025);
    EXPECT_EQ(m, 1);
    EXPECT_EQ(d, 1);
    EXPECT_EQ(DayOfWeek(EncodeDate(2026, 12, 14)), 2);  // a Monday
}

TEST(DateTime, IsoWeekAtYearEdges) {
    // An ISO week belongs to the year that holds its Thursday: Monday 2024-12-30 has its Thursday
    // on 2025-01-02, so it is week 1 of 2025.
    const struct { int y, m, d, week, isoYear; } cases[] = {
        {2021, 1, 3, 53, 2020}, {2021, 1, 4, 1, 2021}, {2024, 12, 30, 1, 2025},
        {2026, 12, 14, 51, 2026}, {2020, 12, 31, 53, 2020}};
    for (auto c : cases) {
        int iy;
        EXPECT_EQ(WeekOfTheYear(EncodeDate(c.y, c.m, c.d), iy), c.week) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(iy, c.isoYear);
    }
}

#include "platform/core/clock.h"

TEST(Clock, FakeClockMovesOnlyWhenTold) {
    plat::FakeClock fake(100.0, 5000);
    // Declared after fake and so destroyed before it, which keeps the clock alive for as long as
    // it is in use.
    plat::ScopedClock use(fake);
    EXPECT_EQ(plat::GetTicks(), 5000u);
    plat::Delay(250);
    EXPECT_EQ(plat::GetTicks(), 5250u);
    // One Delay moves both readings: ticks by 250, and Now by the same time as a fraction of a
    // day. Date drops that fraction.
    EXPECT_DOUBLE_EQ(plat::Now(), 100.0 + 250 / MSecsPerDay);
    EXPECT_DOUBLE_EQ(plat::Date(), 100.0);
}
