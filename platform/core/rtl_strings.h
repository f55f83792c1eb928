#pragma once
// The run-time library's string and number routines, with the meaning the
// game's text handling was written against: 1-based positions that clamp
// instead of failing, blanks being every byte <= ' ', Windows-1252 letters
// for the Ansi* routines, "." as the one decimal separator on output and
// both "." and "," accepted on input.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/datetime.h"
#include "platform/core/rtl.h"

namespace rtl {

// The program's separators, where the platform would ask the locale.
constexpr char DecimalSeparator = '.';
constexpr char ThousandSeparator = ',';
constexpr char DateSeparator = '/';
constexpr char TimeSeparator = ':';
constexpr const char* ShortDateFormat = "dd/mm/yyyy";
constexpr const char* LongTimeFormat = "hh:nn:ss";

// --- positions (1-based) ---

// count bytes from index; index < 1 starts at 1, past the end gives "".
std::string Copy(std::string_view s, int64_t index, int64_t count);
// Position of the first sub in s, 0 when absent or sub is empty.
int64_t Pos(std::string_view sub, std::string_view s);
// As Pos, starting the search at offset (offset < 1 or past the end gives 0).
int64_t PosEx(std::string_view sub, std::string_view s, int64_t offset);
// Removes count bytes from index; an index outside 1..length changes nothing.
void Delete(std::string& s, int64_t index, int64_t count);
// Inserts source before index, clamped to 1..length+1.
void Insert(std::string_view source, std::string& s, int64_t index);

// --- blanks and case ---

std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);
// a..z only.
std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);
// Every Windows-1252 letter, accented ones included.
std::string AnsiUpperCase(std::string_view s);
std::string AnsiLowerCase(std::string_view s);
char AnsiUpperChar(char c);
// Byte order after folding a..z: < 0, 0 or > 0.
int CompareText(std::string_view a, std::string_view b);
bool SameText(std::string_view a, std::string_view b);
// Case-blind order for people: symbols, then digits, then letters, an
// accented letter next to its plain one.
int AnsiCompareText(std::string_view a, std::string_view b);
bool AnsiSameText(std::string_view a, std::string_view b);

// --- replacing and lines ---

enum ReplaceFlags : unsigned { rfNone = 0, rfReplaceAll = 1, rfIgnoreCase = 2 };
inline ReplaceFlags operator|(ReplaceFlags a, ReplaceFlags b) {
    return static_cast<ReplaceFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
// One left-to-right pass; replaced text is never searched again.
std::string StringReplace(std::string_view s, std::string_view oldPattern, std::string_view newPattern,
                          ReplaceFlags flags);
// Lines end with CR LF, LF or CR; a last line without an ending still counts.
std::vector<std::string> SplitLines(std::string_view text);
// Each line followed by CR LF.
std::string JoinLines(const std::vector<std::string>& lines);

// --- whole numbers ---

std::string IntToStr(int64_t value);
// Upper-case hex of an unsigned value with at least `digits` digits.
std::string HexDigits(uint64_t value, int digits);
// Negative values in two's complement: 32 bits for types up to 32 bits
// (IntToHex(-1, 2) = "FFFFFFFF"), 64 bits for wider ones.
template <typename T>
    requires std::is_integral_v<T>
std::string IntToHex(T value, int digits) {
    if constexpr (sizeof(T) <= 4) return HexDigits(static_cast<uint32_t>(value), digits);
    else return HexDigits(static_cast<uint64_t>(value), digits);
}
// Leading blanks, a sign, decimal digits or "$"/"0x" hex; nothing after.
// Out of range or malformed: EConvertError / false / the default.
int32_t StrToInt(std::string_view s);
int32_t StrToIntDef(std::string_view s, int32_t def);
bool TryStrToInt(std::string_view s, int32_t& out);
int64_t StrToInt64(std::string_view s);
int64_t StrToInt64Def(std::string_view s, int64_t def);
bool TryStrToInt64(std::string_view s, int64_t& out);

// --- real numbers ---

// Blanks around, a sign, digits with one "." or ",", an optional exponent.
double StrToFloat(std::string_view s);
double StrToFloatDef(std::string_view s, double def);
bool TryStrToFloat(std::string_view s, double& out);
// General form, 15 significant digits: "0.5", "1234.5", "1E20", "1.5E-7".
std::string FloatToStr(double value);
// The shortest text that reads back as exactly the same double, laid out as
// FloatToStr does (for files that must not drift on each save).
std::string FloatToStrExact(double value);
// Pictures of "0", "#", ".", ",", quoted literals and ";" sections; halves
// are rounded away from zero on the decimal digits (0.125 -> "0.13").
std::string FormatFloat(std::string_view format, double value);

// --- dates and times ---

// d dd m mm yy yyyy h hh n nn s ss z zzz, "/" and ":", quoted literals, c t tt.
// "m" right after an hour means minutes. Day and month names are not used:
// ddd/dddd and mmm/mmmm write the numbers as dd and mm.
std::string FormatDateTime(std::string_view format, TDateTime t);
std::string DateToStr(TDateTime t);
std::string TimeToStr(TDateTime t);
// The date, and the time when it is not midnight.
std::string DateTimeToStr(TDateTime t);
// Day, month and year in that order, separated by "/", "-" or "."; a
// two-digit year falls within 50 years of the current one.
bool TryStrToDate(std::string_view s, TDateTime& out);
// h:n[:s[.z]]
bool TryStrToTime(std::string_view s, TDateTime& out);
// A date, optionally followed by blanks and a time.
bool TryStrToDateTime(std::string_view s, TDateTime& out);
TDateTime StrToDate(std::string_view s);
TDateTime StrToTime(std::string_view s);
TDateTime StrToDateTime(std::string_view s);

}  // namespace rtl
