// Dates and times to text and back: FormatDateTime, DateToStr, StrToDate.
#include <cmath>
#include <string>

#include "platform/core/clock.h"
#include "platform/core/rtl_strings.h"

namespace rtl {

namespace {

// Only ASCII letters change; Windows-1252 letters above 127 pass through as they are.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// Pads with zeros up to `digits` but never cuts: 7 with 2 digits gives "07", 2024 with 2 gives
// "2024".
void AppendNumber(std::string& out, int value, int digits) {
    std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) < digits) text.insert(0, static_cast<size_t>(digits) - text.size(), '0');
    out += text;
}

void Append(std::string& out, std::string_view format, TDateTime t, int depth);

// One run of a picture letter, e.g. "yyyy" or "nn".
void AppendToken(std::string& out, char token, int count, TDateTime t, int depth) {
    int y, mo, d, h, mi, s, ms;
    DecodeDate(t, y, mo, d);
    DecodeTime(t, h, mi, s, ms);
    switch (token) {
        case 'D':
            // Five or more expand to the short date format; "dd" to "dddd" all give the two-digit
            // day number.
            if (count >= 5) Append(out, ShortDateFormat, t, depth);
            else AppendNumber(out, d, count == 1 ? 1 : 2);
            break;
        case 'M': AppendNumber(out, mo, count == 1 ? 1 : 2); break;
        case 'Y':
            if (count <= 2) AppendNumber(out, y % 100, 2);
            else AppendNumber(out, y, 4);
            break;
        case 'H': AppendNumber(out, h, count == 1 ? 1 : 2); break;
        case 'N': AppendNumber(out, mi, count == 1 ? 1 : 2); break;
        case 'S': AppendNumber(out, s, count == 1 ? 1 : 2); break;
        case 'Z': AppendNumber(out, ms, count > 3 ? 3 : count); break;
        case 'C':
            Append(out, ShortDateFormat, t, depth);
            // At exact midnight only the date is written; milliseconds alone do not bring the time
            // in.
            if (h != 0 || mi != 0 || s != 0) {
                out += ' ';
                Append(out, LongTimeFormat, t, depth);
            }
            break;
        case 'T': Append(out, count == 1 ? "hh:nn" : LongTimeFormat, t, depth); break;
        default: break;
    }
}

void Append(std::string& out, std::string_view format, TDateTime t, int depth) {
    // Each token passes depth + 1, so a built-in format that itself held "c" would stop here
    // instead of recursing without end.
    if (depth > 2) return;  // the built-in formats nest one level at most
    char lastToken = ' ';
    for (size_t i = 0; i < format.size();) {
        const char c = format[i];
        if (c == '"' || c == '\'') {
            const size_t end = format.find(c, i + 1);
            // A quote left open takes the rest of the format as literal text; `stop + 1` then lies
            // past the end and the loop finishes.
            const size_t stop = end == std::string_view::npos ? format.size() : end;
            out.append(format.substr(i + 1, stop - i - 1));
            i = stop + 1;
            continue;
        }
        if (c == '/') {
            out += DateSeparator;
            ++i;
            continue;
        }
        if (c == ':') {
            out += TimeSeparator;
            ++i;
            continue;
        }
        char token = Upper(c);
        if (std::string_view("DMYHNSZCT").find(token) == std::string_view::npos) {
            out += c;
            ++i;
            continue;
        }
        int count = 1;
        while (i + count < format.size() && Upper(format[i + count]) == token) ++count;
        i += count;
        // "m" right after an hour counts minutes.
        if (token == 'M' && lastToken == 'H') token = 'N';
        // Separators and literals leave `lastToken` alone, so the colon in "hh:mm" does not hide
        // the hour. Minutes are stored as 'N', so in "hh:mm mm" the second "mm" is the month
        // again.
        lastToken = token;
        AppendToken(out, token, count, t, depth + 1);
    }
}

// Unsigned numbers separated by any of `separators`; blanks around are the caller's.
bool ScanNumbers(std::string_view s, std::string_view separators, int maxCount, int* values, int* widths, int& count) {
    count = 0;
    size_t i = 0;
    while (true) {
        // Tested before each number is read, so `values` and `widths` are never written past
        // `maxCount`.
        if (count == maxCount) return false;
        int v = 0, w = 0;
        // Nine digits always fit an int; a tenth is left unread and then refused as a
        // non-separator.
        while (i < s.size() && s[i] >= '0' && s[i] <= '9' && w < 9) {
            v = v * 10 + (s[i++] - '0');
            ++w;
        }
        // Refuses empty text and a leading, doubled or trailing separator.
        if (w == 0) return false;
        values[count] = v;
        widths[count] = w;
        ++count;
        if (i == s.size()) return true;
        if (separators.find(s[i]) == std::string_view::npos) return false;
        ++i;
    }
}

// Before day zero the time still runs forward from midnight but is stored as a fraction away from
// zero: day -1 at 06:00 is -1.25, not -0.75.
TDateTime Combine(TDateTime date, TDateTime time) { return date < 0 ? date - time : date + time; }

}  // namespace

std::string FormatDateTime(std::string_view format, TDateTime t) {
    std::string out;
    Append(out, format.empty() ? std::string_view("c") : format, t, 0);
    return out;
}

std::string DateToStr(TDateTime t) { return FormatDateTime(ShortDateFormat, t); }
std::string TimeToStr(TDateTime t) { return FormatDateTime(LongTimeFormat, t); }
std::string DateTimeToStr(TDateTime t) { return FormatDateTime("c", t); }

bool TryStrToDate(std::string_view s, TDateTime& out) {
    const std::string text = Trim(s);
    int v[3], w[3], n;
    // The order is day, month, year, and separators may be mixed; a lone number is no date.
    if (!ScanNumbers(text, "/-.", 3, v, w, n) || n < 2) return false;
    int year;
    if (n == 3) {
        year = v[2];
        // Short years fall in the hundred years that start 50 before the current one. In 2024 the
        // pivot is 1974: "74" becomes 1974, while "73" becomes 1973, is below the pivot and moves
        // to 2073. The width test keeps "0073" as the year 73.
        if (year <= 99 && w[2] <= 2) {
            int cy, cm, cd;
            DecodeDate(plat::Date(), cy, cm, cd);
            const int pivot = cy - 50;
            year += pivot / 100 * 100;
            if (year < pivot) year += 100;
        }
    } else {
        int cm, cd;
        // Day and month alone take the current year.
        DecodeDate(plat::Date(), year, cm, cd);
    }
    return TryEncodeDate(year, v[1], v[0], out);
}

bool TryStrToTime(std::string_view s, TDateTime& out) {
    std::string text = Trim(s);
    int v[4], w[4], n;
    const size_t dot = text.find('.');
    int ms = 0;
    if (dot != std::string::npos) {
        int msv[1], msw[1], mn;
        // With no separators allowed, only one to three digits pass. They count whole
        // milliseconds, so ".5" is 5 ms.
        if (!ScanNumbers(std::string_view(text).substr(dot + 1), "", 1, msv, msw, mn) || msw[0] > 3) return false;
        ms = msv[0];
        text.resize(dot);
    }
    if (!ScanNumbers(text, ":", 3, v, w, n) || n < 2) return false;
    // Milliseconds need seconds before them: "12:30.5" is refused.
    if (dot != std::string::npos && n < 3) return false;
    return TryEncodeTime(v[0], v[1], n == 3 ? v[2] : 0, ms, out);
}

bool TryStrToDateTime(std::string_view s, TDateTime& out) {
    const std::string text = Trim(s);
    const size_t blank = text.find(' ');
    if (blank == std::string::npos) {
        // A time such as "12:30" fails as a date because ':' is no date separator, so the order of
        // the two attempts is harmless.
        if (TryStrToDate(text, out)) return true;
        return TryStrToTime(text, out);
    }
    TDateTime date, time;
    if (!TryStrToDate(std::string_view(text).substr(0, blank), date)) return false;
    if (!TryStrToTime(std::string_view(text).substr(blank + 1), time)) return false;
    // `out` is set only once both halves have parsed; further blanks between them were trimmed by
    // TryStrToTime.
    out = Combine(date, time);
    return true;
}

TDateTime StrToDate(std::string_view s) {
    TDateTime t;
    if (!TryStrToDate(s, t)) throw EConvertError("'" + std::string(s) + "' is not a valid date");
    return t;
}

TDateTime StrToTime(std::string_view s) {
    TDateTime t;
    if (!TryStrToTime(s, t)) throw EConvertError("'" + std::string(s) + "' is not a valid time");
    return t;
}

TDateTime StrToDateTime(std::string_view s) {
    TDateTime t;
    if (!TryStrToDateTime(s, t)) throw EConvertError("'" + std::string(s) + "' is not a valid date and time");
    return t;
}

}  // namespace rtl
