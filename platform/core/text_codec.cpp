/*
 * Converts between Windows-1252 bytes and UTF-8 one character at a time, with the code point as
 * the middle step. Going out, each byte is mapped to its code point and appended as UTF-8. Coming
 * back, DecodeUtf8 reports how many bytes it used and whether they were well formed, and the loops
 * advance by that count. The validity check runs on the same decoder, so both agree on what is
 * malformed.
 */
#include "platform/core/text_codec.h"

#include <cstdint>

namespace plat {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// 0x80..0x9F, the only range where Windows-1252 differs from Latin-1.
constexpr char32_t kHigh[32] = {
    0x20AC, kReplacement, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, kReplacement, 0x017D, kReplacement,
    kReplacement, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, kReplacement, 0x017E, 0x0178,
};

// Decodes one character at text[i]; returns the bytes used (at least 1) and
// sets ok to false when the sequence is malformed.
size_t DecodeUtf8(std::string_view text, size_t i, char32_t& cp, bool& ok) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    ok = false;
    size_t len;
    char32_t min;
    if (b0 < 0x80) {
        cp = b0;
        ok = true;
        return 1;
    } else if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        // A stray continuation byte, 0xC0, 0xC1 or anything above 0xF4 opens no character; cp
        // stays unset here, so callers test ok first.
        return 1;
    }
    for (size_t k = 1; k < len; ++k) {
        if (i + k >= text.size()) return k;
        const auto b = static_cast<unsigned char>(text[i + k]);
        // The byte that does not fit is left for the next call: E2 82 41 uses two bytes, giving
        // one "?" and then "A".
        if ((b & 0xC0) != 0x80) return k;
        cp = (cp << 6) | (b & 0x3F);
    }
    // min catches overlong forms: E0 80 80 decodes to 0, below 0x800.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return len;
    ok = true;
    return len;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // U+00E9 gives 0xC0 | 3 = C3, then 0x80 | 0x29 = A9.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char32_t Cp1252ToCodePoint(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kHigh[byte - 0x80];
    return byte;
}

bool CodePointToCp1252(char32_t cp, unsigned char& byte) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        byte = static_cast<unsigned char>(cp);
        return true;
    }
    // U+FFFD fills the undefined slots of kHigh, so without this test the search would match the
    // first one and return 0x81.
    if (cp == kReplacement) return false;
    for (int k = 0; k < 32; ++k) {
        if (kHigh[k] == cp) {
            byte = static_cast<unsigned char>(0x80 + k);
            return true;
        }
    }
    return false;
}

std::string Cp1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) AppendUtf8(out, Cp1252ToCodePoint(static_cast<unsigned char>(c)));
    return out;
}

std::string Utf8ToCp1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t cp;
        bool ok;
        i += DecodeUtf8(text, i, cp, ok);
        unsigned char byte;
        // The && order matters: cp is read only when ok, and byte only when a mapping was found.
        out += ok && CodePointToCp1252(cp, byte) ? static_cast<char>(byte) : '?';
    }
    return out;
}

bool IsValidUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        char32_t cp;
        bool ok;
        i += DecodeUtf8(text, i, cp, ok);
        if (!ok) return false;
    }
    return true;
}

}  // namespace plat
