/*
 * Cuts, searches and edits byte strings by position, folds and compares case, replaces text,
 * splits lines and converts whole numbers. Positions are 1-based for callers and become 0-based
 * just before they reach the std::string functions, after range checks or clamping. The Ansi
 * routines rest on byte-for-byte folding, so lengths and offsets survive it; the ordering
 * comparison adds collation weights on top. Integer parsing goes through ParseInteger, which the
 * Try functions call with the limits of their type, and the throwing and defaulting forms wrap
 * those. No changing state is kept between calls.
 */
#include "platform/core/rtl_strings.h"

#include <algorithm>
#include <limits>

namespace rtl {

namespace {

// The unsigned cast matters: with a signed char, bytes from 0x80 up would be negative and count as
// blanks.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// Windows-1252 upper-case letters outside ASCII and their lower-case pairs.
unsigned char AnsiUpperByte(unsigned char b) {
    if (b >= 'a' && b <= 'z') return static_cast<unsigned char>(b - 32);
    // These letters sit 32 above their capitals. 0xF7 is the division sign and would otherwise
    // turn into the multiplication sign, 0xD7.
    if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<unsigned char>(b - 32);
    // These pairs break the distance of 32: 0xFF less 32 would be 0xDF, the sharp s.
    switch (b) {
        case 0x9A: return 0x8A;  // s caron
        case 0x9C: return 0x8C;  // oe
        case 0x9E: return 0x8E;  // z caron
        case 0xFF: return 0x9F;  // y diaeresis
        default: return b;
    }
}

unsigned char AnsiLowerByte(unsigned char b) {
    if (b >= 'A' && b <= 'Z') return static_cast<unsigned char>(b + 32);
    // Mirrors the upper-case range, leaving out the multiplication sign 0xD7. 0xDF stays as it is,
    // having no single-byte partner.
    if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return static_cast<unsigned char>(b + 32);
    switch (b) {
        case 0x8A: return 0x9A;
        case 0x8C: return 0x9C;
        case 0x8E: return 0x9E;
        case 0x9F: return 0xFF;
        default: return b;
    }
}

// The plain letter under an upper-case accented Windows-1252 letter, or 0.
char BaseLetter(unsigned char up) {
    // Expects a byte already folded by AnsiUpperByte; a lower-case letter would fall through to 0.
    if (up >= 'A' && up <= 'Z') return static_cast<char>(up);
    if (up >= 0xC0 && up <= 0xC5) return 'A';
    if (up == 0xC6) return 'A';  // AE sorts with A
    if (up == 0xC7) return 'C';
    if (up >= 0xC8 && up <= 0xCB) return 'E';
    if (up >= 0xCC && up <= 0xCF) return 'I';
    if (up == 0xD0) return 'D';
    if (up == 0xD1) return 'N';
    if ((up >= 0xD2 && up <= 0xD6) || up == 0xD8) return 'O';
    if (up >= 0xD9 && up <= 0xDC) return 'U';
    if (up == 0xDD || up == 0x9F) return 'Y';
    if (up == 0xDE) return 'T';  // thorn
    if (up == 0xDF) return 'S';  // sharp s
    if (up == 0x8A) return 'S';
    if (up == 0x8C) return 'O';
    if (up == 0x8E) return 'Z';
    // Digits and symbols also end here, which sends CollationWeights to its other branches.
    return 0;
}

// Primary weight: symbols < digits < letters; the secondary weight orders an
// accented letter after its plain one.
void CollationWeights(char c, int& primary, int& secondary) {
    const auto up = AnsiUpperByte(static_cast<unsigned char>(c));
    if (char base = BaseLetter(up)) {
        // The factor 4 leaves gaps between letters, so AE (+1) sorts after every plain or accented
        // A and before B (+4).
        primary = 0x300 + static_cast<unsigned char>(base) * 4 + (up == 0xC6 || up == 0xDF || up == 0x8C ? 1 : 0);
        // A plain letter's code is below 0x80 and an accented one's above, so the plain one comes
        // first on a tie.
        secondary = up;
    } else if (up >= '0' && up <= '9') {
        primary = 0x200 + up;
        secondary = 0;
    } else {
        // At most 0xFF, so symbols stay below the digits, which start at 0x230.
        primary = up;
        secondary = 0;
    }
}

// Leading blanks, sign, "$"/"x"/"0x" hex or decimal; the value must fit
// [lo, hi] in decimal, and hex may also use the full unsigned width.
bool ParseInteger(std::string_view s, int64_t lo, int64_t hi, uint64_t hexMask, int64_t& out) {
    // Only spaces are skipped, not tabs, and trailing blanks make the parse fail.
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    bool hex = false;
    if (i < s.size() && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    // Nothing after the blanks, sign or prefix: "", "-" and "$" all fail.
    if (i >= s.size()) return false;
    uint64_t value = 0;
    // The limit is on the magnitude, and a negative decimal may go one further: 2147483648 for 32
    // bits.
    const uint64_t limit = hex ? hexMask : (negative ? static_cast<uint64_t>(hi) + 1 : static_cast<uint64_t>(hi));
    for (; i < s.size(); ++i) {
        const char c = s[i];
        unsigned digit;
        if (c >= '0' && c <= '9') {
            digit = static_cast<unsigned>(c - '0');
        } else if (hex && c >= 'a' && c <= 'f') {
            digit = static_cast<unsigned>(c - 'a' + 10);
        } else if (hex && c >= 'A' && c <= 'F') {
            digit = static_cast<unsigned>(c - 'A' + 10);
        } else {
            return false;
        }
        const uint64_t base = hex ? 16 : 10;
        // Tested before multiplying, so value never overflows. With limit 2147483647 and value
        // 214748364, a digit 7 passes (2147483640 / 10 = 214748364), but 8 gives 214748363 and
        // fails.
        if (value > (limit - digit) / base) return false;
        value = value * base + digit;
    }
    if (hex) {
        // Hex fills the full width: $FFFFFFFF is -1 for a 32-bit value.
        int64_t v = hexMask == std::numeric_limits<uint64_t>::max()
                        ? static_cast<int64_t>(value)
                        : static_cast<int64_t>(static_cast<int32_t>(static_cast<uint32_t>(value)));
        // Negated as unsigned, because negating the lowest int64_t directly would overflow.
        out = negative ? static_cast<int64_t>(0 - static_cast<uint64_t>(v)) : v;
        return true;
    }
    if (negative) {
        // The magnitude hi + 1 may not fit a positive int64_t, so lo is returned directly; this
        // needs lo == -hi - 1.
        out = value == static_cast<uint64_t>(hi) + 1 ? lo : -static_cast<int64_t>(value);
    } else {
        out = static_cast<int64_t>(value);
    }
    return true;
}

}  // namespace

// --- positions ---

std::string Copy(std::string_view s, int64_t index, int64_t count) {
    // count is not shortened when index is raised: Copy("abc", -1, 2) gives "ab".
    if (index < 1) index = 1;
    const auto len = static_cast<int64_t>(s.size());
    if (index > len || count <= 0) return {};
    // Compared with what is left, rather than adding index and count, so a huge count cannot
    // overflow.
    count = std::min(count, len - index + 1);
    return std::string(s.substr(static_cast<size_t>(index - 1), static_cast<size_t>(count)));
}

int64_t Pos(std::string_view sub, std::string_view s) { return PosEx(sub, s, 1); }

int64_t PosEx(std::string_view sub, std::string_view s, int64_t offset) {
    if (sub.empty() || offset < 1 || offset > static_cast<int64_t>(s.size())) return 0;
    // The result counts from the start of s, not from offset, so a caller can continue from it.
    const size_t at = s.find(sub, static_cast<size_t>(offset - 1));
    return at == std::string_view::npos ? 0 : static_cast<int64_t>(at) + 1;
}

void Delete(std::string& s, int64_t index, int64_t count) {
    const auto len = static_cast<int64_t>(s.size());
    if (index < 1 || index > len || count <= 0) return;
    count = std::min(count, len - index + 1);
    s.erase(static_cast<size_t>(index - 1), static_cast<size_t>(count));
}

void Insert(std::string_view source, std::string& s, int64_t index) {
    // size + 1 means append; without the clamp, std::string::insert would throw for a position
    // past the end.
    index = std::clamp<int64_t>(index, 1, static_cast<int64_t>(s.size()) + 1);
    s.insert(static_cast<size_t>(index - 1), source);
}

// --- blanks and case ---

std::string Trim(std::string_view s) { return TrimRight(TrimLeft(s)); }

std::string TrimLeft(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && IsBlank(s[i])) ++i;
    return std::string(s.substr(i));
}

std::string TrimRight(std::string_view s) {
    size_t n = s.size();
    while (n > 0 && IsBlank(s[n - 1])) --n;
    return std::string(s.substr(0, n));
}

std::string UpperCase(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = AsciiUpper(c);
    return out;
}

std::string LowerCase(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = AsciiLower(c);
    return out;
}

char AnsiUpperChar(char c) { return static_cast<char>(AnsiUpperByte(static_cast<unsigned char>(c))); }

std::string AnsiUpperCase(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = AnsiUpperChar(c);
    return out;
}

std::string AnsiLowerCase(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(AnsiLowerByte(static_cast<unsigned char>(c)));
    return out;
}

int CompareText(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // Compared as unsigned bytes, so accented letters sort after all of ASCII; they are not
        // folded here.
        const int d = static_cast<unsigned char>(AsciiUpper(a[i])) - static_cast<unsigned char>(AsciiUpper(b[i]));
        if (d != 0) return d;
    }
    // With an equal common part the shorter text comes first.
    return static_cast<int>(a.size()) - static_cast<int>(b.size());
}

bool SameText(std::string_view a, std::string_view b) { return a.size() == b.size() && CompareText(a, b) == 0; }

int AnsiCompareText(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    // Holds the first accent difference, which counts only if letters and lengths all match: "Ána"
    // sorts before "Anb" although its accent alone would put it after.
    int tie = 0;
    for (size_t i = 0; i < n; ++i) {
        int pa, sa, pb, sb;
        CollationWeights(a[i], pa, sa);
        CollationWeights(b[i], pb, sb);
        if (pa != pb) return pa < pb ? -1 : 1;
        if (tie == 0 && sa != sb) tie = sa < sb ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return tie;
}

bool AnsiSameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AnsiUpperChar(a[i]) != AnsiUpperChar(b[i])) return false;
    return true;
}

// --- replacing and lines ---

std::string StringReplace(std::string_view s, std::string_view oldPattern, std::string_view newPattern,
                          ReplaceFlags flags) {
    // An empty pattern would match without moving from forward, and replacing all would never end.
    if (oldPattern.empty()) return std::string(s);
    const bool ignoreCase = (flags & rfIgnoreCase) != 0;
    // Folding keeps each byte in its place, so offsets found in hay are valid in s. The output is
    // copied from s and keeps its case.
    const std::string hay = ignoreCase ? AnsiUpperCase(s) : std::string(s);
    const std::string needle = ignoreCase ? AnsiUpperCase(oldPattern) : std::string(oldPattern);
    std::string out;
    size_t from = 0;
    while (from <= hay.size()) {
        const size_t at = hay.find(needle, from);
        if (at == std::string::npos) break;
        out.append(s.substr(from, at - from));
        out.append(newPattern);
        from = at + needle.size();
        if ((flags & rfReplaceAll) == 0) break;
    }
    if (from < s.size()) out.append(s.substr(from));
    return out;
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        // Takes CR LF as one ending; otherwise it would add an empty line between every two lines.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // A final line ending adds no empty line: "a\n" gives one line, "a\n\nb" gives three, and
    // empty text none.
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

// SplitLines gives the same list back, provided no line holds a CR or LF itself.
std::string JoinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

// --- whole numbers ---

std::string IntToStr(int64_t value) { return std::to_string(value); }

std::string HexDigits(uint64_t value, int digits) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    // Runs at least once, so 0 gives "0". Digits come lowest first and padding is added before the
    // reversal: 0x1F with 4 digits goes "F1", "F100", "001F".
    do {
        out += kDigits[value & 15];
        value >>= 4;
    } while (value != 0);
    while (static_cast<int>(out.size()) < digits) out += '0';
    std::reverse(out.begin(), out.end());
    return out;
}

bool TryStrToInt(std::string_view s, int32_t& out) {
    int64_t v;
    // Parsed into 64 bits first, so out is written only on success.
    if (!ParseInteger(s, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(),
                      std::numeric_limits<uint32_t>::max(), v))
        return false;
    out = static_cast<int32_t>(v);
    return true;
}

int32_t StrToInt(std::string_view s) {
    int32_t v;
    // The message quotes the text as given, blanks included.
    if (!TryStrToInt(s, v)) throw EConvertError("'" + std::string(s) + "' is not a valid integer value");
    return v;
}

int32_t StrToIntDef(std::string_view s, int32_t def) {
    int32_t v;
    return TryStrToInt(s, v) ? v : def;
}

bool TryStrToInt64(std::string_view s, int64_t& out) {
    // out can be passed straight on, since ParseInteger sets it only when it returns true.
    return ParseInteger(s, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(),
                        std::numeric_limits<uint64_t>::max(), out);
}

int64_t StrToInt64(std::string_view s) {
    int64_t v;
    if (!TryStrToInt64(s, v)) throw EConvertError("'" + std::string(s) + "' is not a valid integer value");
    return v;
}

int64_t StrToInt64Def(std::string_view s, int64_t def) {
    int64_t v;
    // v is read only after a successful parse, so leaving it uninitialised does no harm.
    return TryStrToInt64(s, v) ? v : def;
}

}  // namespace rtl
