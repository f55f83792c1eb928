// Real numbers to text and back: FloatToStr, FormatFloat, StrToFloat.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/rtl_strings.h"

namespace rtl {

namespace {

// |value| = 0.d1d2d3... x 10^exponent; digits carry no leading or trailing
// zeros and are empty for zero.
struct Decimal {
    // The point stands before the first digit: 12.5 is "125" with exponent 2, and 0.05 is "5" with
    // exponent -1.
    std::string digits;
    int exponent = 0;
};

// Reads the "d.ddde+XX" text of printf or to_chars.
Decimal FromScientific(const char* text) {
    Decimal d;
    const char* p = text;
    // Only digits are kept, so whatever decimal point printf wrote is skipped.
    for (; *p && *p != 'e' && *p != 'E'; ++p)
        if (*p >= '0' && *p <= '9') d.digits += *p;
    int exp10 = 0;
    // from_chars rejects a leading "+", so "e+05" is read from the character after it, while
    // "e-05" keeps its minus.
    if (*p) std::from_chars(p[1] == '+' ? p + 2 : p + 1, p + std::char_traits<char>::length(p), exp10);
    // Moving the point from behind the first digit to before it adds one power of ten: "1.25e-01"
    // becomes "125" with exponent 0.
    d.exponent = exp10 + 1;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    size_t lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == '0') ++lead;
    // Zero leaves no digits at this point and comes back with exponent 0, whatever its text said.
    if (lead == d.digits.size()) return Decimal{};
    d.digits.erase(0, lead);
    d.exponent -= static_cast<int>(lead);
    return d;
}

// The fewest digits that read back as the same double.
Decimal ShortestDecimal(double value) {
    char buf[64];
    // The sign is dropped here; callers take it from signbit. to_chars writes no terminator, so
    // one byte is held back for it.
    auto r = std::to_chars(buf, buf + sizeof(buf) - 1, std::fabs(value), std::chars_format::scientific);
    *r.ptr = '\0';
    return FromScientific(buf);
}

// precision significant digits, correctly rounded.
Decimal PrecisionDecimal(double value, int precision) {
    char buf[64];
    // "%e" puts one digit before the point, hence precision - 1 after it.
    std::snprintf(buf, sizeof(buf), "%.*e", precision - 1, std::fabs(value));
    return FromScientific(buf);
}

// Rounds to `decimals` places after the point, halves away from zero.
void RoundDecimal(Decimal& d, int decimals) {
    // The number of leading digits that survive. 0.125 ("125", exponent 0) at 2 places keeps 2,
    // and the next digit, 5, lifts "12" to "13".
    const long keep = static_cast<long>(d.exponent) + decimals;
    // The value is below a tenth of the last place, so it cannot round up: 0.04 at 0 places has
    // keep -1. With keep 0 it still can: 0.7 becomes 1.
    if (keep < 0) {
        d = Decimal{};
        return;
    }
    // Also catches zero, whose digits are empty, so the read below stays in range.
    if (keep >= static_cast<long>(d.digits.size())) return;
    const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        long i = keep - 1;
        for (; i >= 0; --i) {
            if (d.digits[static_cast<size_t>(i)] != '9') {
                ++d.digits[static_cast<size_t>(i)];
                break;
            }
            d.digits[static_cast<size_t>(i)] = '0';
        }
        // The carry ran out of digits. 9.99 at 1 place goes from "99" to "00" to "100" with
        // exponent 2, which trimming turns into "1", that is 10.
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d = Decimal{};
}

// The general layout: plain digits unless the exponent is beyond precision
// or the value is below 0.0001, then "d.dddE-x".
std::string General(const Decimal& d, bool negative, int precision) {
    // Minus zero loses its sign here too.
    if (d.digits.empty()) return "0";
    std::string out = negative ? "-" : "";
    const int e = d.exponent;
    // With precision 15, 1E14 has exponent 15 and is written out, while 1E15 has 16 and takes the
    // E form. 0.0001 has -3 and stays plain; 0.00001 has -4.
    if (e > precision || e < -3) {
        out += d.digits[0];
        if (d.digits.size() > 1) out += DecimalSeparator + d.digits.substr(1);
        out += 'E';
        // The point now follows the first digit, so a value held with exponent -6 is written with
        // E-7.
        out += std::to_string(e - 1);
    } else if (e <= 0) {
        out += "0";
        out += DecimalSeparator;
        out += std::string(static_cast<size_t>(-e), '0') + d.digits;
    } else if (static_cast<int>(d.digits.size()) <= e) {
        out += d.digits + std::string(static_cast<size_t>(e) - d.digits.size(), '0');
    } else {
        out += d.digits.substr(0, static_cast<size_t>(e)) + DecimalSeparator + d.digits.substr(static_cast<size_t>(e));
    }
    return out;
}

// NaN must be tested first: it compares false with 0 and would come out as "INF".
std::string NonFinite(double value) {
    if (std::isnan(value)) return "NAN";
    return value < 0 ? "-INF" : "INF";
}

// --- FormatFloat pictures ---

bool IsQuote(char c) { return c == '"' || c == '\''; }

// Quotes stay in the sections because Analyse and Render read them again. There is at least one
// section, which FormatFloat relies on when it takes sections[0].
std::vector<std::string> SplitSections(std::string_view format) {
    std::vector<std::string> sections(1);
    char quote = 0;
    for (char c : format) {
        if (quote) {
            if (c == quote) quote = 0;
        } else if (IsQuote(c)) {
            quote = c;
        } else if (c == ';') {
            sections.emplace_back();
            continue;
        }
        sections.back() += c;
    }
    return sections;
}

// "#,##0.0#" gives 4 integer places with 1 always written, 2 decimals with 1 always written, and
// grouping.
struct Picture {
    int intPlaces = 0;   // "0" and "#" before the point
    int minInt = 0;      // integer digits always written (from the first "0")
    int fracPlaces = 0;  // "0" and "#" after the point
    int minFrac = 0;     // decimals always written (up to the last "0")
    bool thousands = false;
};

Picture Analyse(std::string_view section) {
    Picture p;
    bool point = false;
    int firstZero = -1;
    char quote = 0;
    for (char c : section) {
        if (quote) {
            if (c == quote) quote = 0;
        } else if (IsQuote(c)) {
            quote = c;
        } else if (c == '0' || c == '#') {
            if (!point) {
                // Every place from the first "0" on is mandatory, even a "#": "0##" has minInt 3.
                if (c == '0' && firstZero < 0) firstZero = p.intPlaces;
                ++p.intPlaces;
            } else {
                ++p.fracPlaces;
                if (c == '0') p.minFrac = p.fracPlaces;
            }
        } else if (c == '.') {
            point = true;
        } else if (c == ',' && !point) {
            p.thousands = true;
        }
    }
    p.minInt = firstZero < 0 ? 0 : p.intPlaces - firstZero;
    return p;
}

// p must come from Analyse on this same section, and d must already be rounded to p.fracPlaces,
// because digits beyond that are simply cut.
std::string Render(std::string_view section, const Picture& p, const Decimal& d, bool negative) {
    std::string intDigits;
    if (d.exponent > 0) {
        intDigits = d.digits.substr(0, std::min<size_t>(d.digits.size(), static_cast<size_t>(d.exponent)));
        // Puts back the zeros that Decimal drops: "12" with exponent 4 becomes "1200".
        intDigits.resize(static_cast<size_t>(d.exponent), '0');
    }
    if (static_cast<int>(intDigits.size()) < p.minInt)
        intDigits.insert(0, static_cast<size_t>(p.minInt) - intDigits.size(), '0');
    std::string frac;
    for (int j = 0; j < p.fracPlaces; ++j) {
        const long at = static_cast<long>(d.exponent) + j;
        // Positions before the first digit read as 0: 0.05 has exponent -1, so its decimals come
        // from positions -1 and 0 and give "05".
        frac += at >= 0 && at < static_cast<long>(d.digits.size()) ? d.digits[static_cast<size_t>(at)] : '0';
    }
    while (static_cast<int>(frac.size()) > p.minFrac && frac.back() == '0') frac.pop_back();

    const long len = static_cast<long>(intDigits.size());
    std::string out;
    bool signDone = !negative;
    // Called at the first placeholder or point, so leading literals come before the minus: -1.5 in
    // "$0.00" gives "$-1.50".
    auto sign = [&] {
        if (!signDone) out += '-';
        signDone = true;
    };
    auto digit = [&](long k) {
        out += intDigits[static_cast<size_t>(k)];
        const long right = len - 1 - k;
        if (p.thousands && right > 0 && right % 3 == 0) out += ThousandSeparator;
    };
    int intSeen = 0, fracSeen = 0;
    bool point = false;
    char quote = 0;
    for (char c : section) {
        if (quote) {
            if (c == quote) quote = 0;
            else out += c;
        } else if (IsQuote(c)) {
            quote = c;
        } else if ((c == '0' || c == '#') && !point) {
            if (intSeen == 0) {
                sign();
                // Digits without a placeholder of their own go out at the first one. 1234567 in
                // "#,##0" has 7 digits for 4 places, so "1,23" is written here.
                for (long k = 0; k < len - p.intPlaces; ++k) digit(k);
            }
            const long k = len - p.intPlaces + intSeen;
            // A negative k is a "#" with no digit to show, as with the first two places of "####"
            // for 12.
            if (k >= 0) digit(k);
            ++intSeen;
        } else if (c == '0' || c == '#') {
            sign();
            if (fracSeen < static_cast<int>(frac.size())) out += frac[static_cast<size_t>(fracSeen)];
            ++fracSeen;
        } else if (c == '.' && !point) {
            point = true;
            sign();
            // With all optional decimals trimmed the point goes too: 3 in "0.##" gives "3".
            if (!frac.empty()) out += DecimalSeparator;
        } else if (c == ',' && !point) {
            // marks grouping only
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

bool TryStrToFloat(std::string_view s, double& out) {
    size_t i = 0, n = s.size();
    while (i < n && static_cast<unsigned char>(s[i]) <= ' ') ++i;
    while (n > i && static_cast<unsigned char>(s[n - 1]) <= ' ') --n;
    // Rebuilt in the form from_chars accepts: no leading "+", and "." for either separator.
    std::string text;
    if (i < n && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') text += '-';
        ++i;
    }
    int mantissaDigits = 0;
    bool point = false;
    for (; i < n; ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            ++mantissaDigits;
            text += c;
        } else if ((c == '.' || c == ',') && !point) {
            point = true;
            text += '.';
        } else {
            break;
        }
    }
    // Rejects a lone sign or point, and words such as "inf" or "nan" that from_chars would take.
    if (mantissaDigits == 0) return false;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        text += 'e';
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) text += s[i++];
        int expDigits = 0;
        for (; i < n && s[i] >= '0' && s[i] <= '9'; ++i, ++expDigits) text += s[i];
        if (expDigits == 0) return false;
    }
    // A second separator ended the mantissa loop, so "1.234,5" fails here.
    if (i != n) return false;
    double v;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // Out-of-range values such as "1E999" fail as well, and out keeps its old value.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
    out = v;
    return true;
}

double StrToFloat(std::string_view s) {
    double v;
    if (!TryStrToFloat(s, v)) throw EConvertError("'" + std::string(s) + "' is not a valid floating point value");
    return v;
}

double StrToFloatDef(std::string_view s, double def) {
    double v;
    return TryStrToFloat(s, v) ? v : def;
}

std::string FloatToStr(double value) {
    if (!std::isfinite(value)) return NonFinite(value);
    // Fifteen digits hide binary noise: 0.1 + 0.2 gives "0.3", where FloatToStrExact gives
    // "0.30000000000000004".
    return General(PrecisionDecimal(value, 15), std::signbit(value), 15);
}

std::string FloatToStrExact(double value) {
    if (!std::isfinite(value)) return NonFinite(value);
    return General(ShortestDecimal(value), std::signbit(value), 15);
}

std::string FormatFloat(std::string_view format, double value) {
    if (format.empty()) return FloatToStr(value);
    if (!std::isfinite(value)) return NonFinite(value);
    const std::vector<std::string> sections = SplitSections(format);
    // Rounding starts from the shortest digits, not the binary value: 1.005 is stored slightly
    // low, yet gives "1.01" at 2 places.
    const Decimal exact = ShortestDecimal(value);
    const bool negative = std::signbit(value);

    Picture picture = Analyse(sections[0]);
    Decimal rounded = exact;
    RoundDecimal(rounded, picture.fracPlaces);
    size_t use = 0;
    // The first section's rounding picks the section. With "0.00;(0.00);zero", -0.004 rounds to
    // nothing and gives "zero", while -2.5 gives "(2.50)". An empty section falls back to the
    // first.
    if (rounded.digits.empty() && sections.size() >= 3 && !sections[2].empty()) {
        use = 2;
    } else if (negative && !rounded.digits.empty() && sections.size() >= 2 && !sections[1].empty()) {
        use = 1;
    }
    if (use != 0) {
        picture = Analyse(sections[use]);
        // Rounding twice could go wrong: 0.45 to one place is 0.5, which would then round to 1
        // instead of 0.
        rounded = exact;
        RoundDecimal(rounded, picture.fracPlaces);
    }
    // The negative section writes its own sign; a value that rounds to zero has none.
    const bool sign = negative && use == 0 && !rounded.digits.empty();
    return Render(sections[use], picture, rounded, sign);
}

}  // namespace rtl
