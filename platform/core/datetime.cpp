/*
 * Converts between calendar or clock values and a double holding day fractions. The encoders check
 * their ranges and build the number directly; the decoders first pass through Split, which yields
 * a whole day and the milliseconds within it. Calendar arithmetic runs on days counted from 1970,
 * so kEpochOffset is applied on the way in and out. The decoders do no range check of their own: a
 * number from outside goes through IsValidDateTime first.
 */
#include "platform/core/datetime.h"

#include <cmath>
#include <cstdlib>

#include "platform/core/rtl.h"

namespace rtl {

namespace {

// Milliseconds since day 0, split into whole days and the clock part the way
// stored times have always been decoded: round to the millisecond first.
void Split(TDateTime t, int64_t& days, int64_t& msOfDay) {
    // Rounding after the split could leave a full day of milliseconds: 0.9999999999 rounds here to
    // 86400000, which is day 1 at 00:00.
    int64_t total = Round(t * MSecsPerDay);
    days = total / static_cast<int64_t>(MSecsPerDay);
    // The clock part is the magnitude of the fraction, also before day 0: -1.25 is day -1 at
    // 06:00, not day -2 at 18:00.
    msOfDay = std::llabs(total) % static_cast<int64_t>(MSecsPerDay);
}

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years run from March here, so that the leap day falls at the end; January and February count
    // with the year before.
    y -= m <= 2;
    // Shifts negative years so that the division rounds down, which keeps yoe within 0..399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // March is month 0: 1 April gives (153 * 1 + 2) / 5 = 31. The -3 wraps in unsigned arithmetic
    // and still sums correctly.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days passed so far, so that dividing by 365 gives the year within the
    // 400-year era.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

// 1899-12-30 counted from 1970-01-01.
constexpr int64_t kEpochOffset = -25569;

}  // namespace

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int year, int month) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Must precede the table lookup, which has no entry for other months.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool TryEncodeTime(int h, int m, int s, int ms, TDateTime& out) {
    if (h < 0 || h >= 24 || m < 0 || m >= 60 || s < 0 || s >= 60 || ms < 0 || ms >= 1000) return false;
    out = (h * 3600000.0 + m * 60000.0 + s * 1000.0 + ms) / MSecsPerDay;
    return true;
}

TDateTime EncodeTime(int h, int m, int s, int ms) {
    TDateTime t;
    if (!TryEncodeTime(h, m, s, ms, t)) throw EConvertError("Invalid argument to time encode");
    return t;
}

bool TryEncodeDate(int y, int m, int d, TDateTime& out) {
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m)) return false;
    // 1970-01-01 is 0 in the civil count and becomes 25569 here.
    out = static_cast<double>(DaysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d)) - kEpochOffset);
    return true;
}

TDateTime EncodeDate(int y, int m, int d) {
    TDateTime t;
    if (!TryEncodeDate(y, m, d, t)) throw EConvertError("Invalid argument to date encode");
    return t;
}

bool IsValidDateTime(TDateTime t) {
    // 0001-01-01 is day -693593, 9999-12-31 day 2958465.
    return std::isfinite(t) && t > -693594.0 && t < 2958466.0;
}

void DecodeTime(TDateTime t, int& h, int& m, int& s, int& ms) {
    int64_t days, time;
    Split(t, days, time);
    h = static_cast<int>(time / 3600000);
    m = static_cast<int>(time / 60000 % 60);
    s = static_cast<int>(time / 1000 % 60);
    ms = static_cast<int>(time % 1000);
}

void DecodeDate(TDateTime t, int& y, int& m, int& d) {
    int64_t days, time;
    Split(t, days, time);
    CivilFromDays(days + kEpochOffset, y, m, d);
}

int DayOfWeek(TDateTime t) {
    int64_t days, time;
    Split(t, days, time);
    // Day 0 (1899-12-30) was a Saturday.
    int64_t w = (days + 6) % 7;
    // The remainder keeps the sign of the dividend: day -7 gives -1, moved to 6, so the result is
    // 7, Saturday.
    if (w < 0) w += 7;
    return static_cast<int>(w) + 1;
}

int WeekOfTheYear(TDateTime t, int& isoYear) {
    int64_t days, time;
    Split(t, days, time);
    // ISO weekday 1 = Monday .. 7 = Sunday.
    int dow = DayOfWeek(t);
    int isoDow = dow == 1 ? 7 : dow - 1;
    // The Thursday of this week decides the ISO year.
    int64_t thursday = days - isoDow + 4;
    int y, m, d;
    CivilFromDays(thursday + kEpochOffset, y, m, d);
    isoYear = y;
    int64_t jan1 = DaysFromCivil(y, 1, 1) - kEpochOffset;
    // 2021-01-01 was a Friday; its Thursday is 2020-12-31, 365 days after 1 January, so the result
    // is week 53 of 2020.
    return static_cast<int>((thursday - jan1) / 7 + 1);
}

}  // namespace rtl
