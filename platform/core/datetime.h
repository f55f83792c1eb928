#pragma once
// Times are day fractions in a double, day 0 being 1899-12-30, as stored files
// and peers carry them. Encoding checks its ranges and raises EConvertError.
#include <cstdint>

namespace rtl {

using TDateTime = double;

constexpr double HoursPerDay = 24.0;
constexpr double MinsPerDay = 24.0 * 60.0;
constexpr double SecsPerDay = 24.0 * 60.0 * 60.0;
constexpr double MSecsPerDay = 24.0 * 60.0 * 60.0 * 1000.0;
// Days from 0001-01-01 to 1899-12-30.
constexpr int64_t DateDelta = 693594;

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// h < 24, m < 60, s < 60, ms < 1000; otherwise false / EConvertError.
bool TryEncodeTime(int h, int m, int s, int ms, TDateTime& out);
TDateTime EncodeTime(int h, int m, int s, int ms);
// 1 <= y <= 9999, a real month and day; otherwise false / EConvertError.
bool TryEncodeDate(int y, int m, int d, TDateTime& out);
TDateTime EncodeDate(int y, int m, int d);

// A value the decoders below can take: a finite day within years 1..9999
// (a number read from a file may be anything).
bool IsValidDateTime(TDateTime t);

// The clock part, to the nearest millisecond (whole days dropped).
void DecodeTime(TDateTime t, int& h, int& m, int& s, int& ms);
// The calendar date of the whole-day part.
void DecodeDate(TDateTime t, int& y, int& m, int& d);
// 1 = Sunday .. 7 = Saturday.
int DayOfWeek(TDateTime t);
// ISO 8601 week number (1..53) of the date, with its ISO year.
int WeekOfTheYear(TDateTime t, int& isoYear);

}  // namespace rtl
