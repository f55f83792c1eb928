/*
 * Converts between Unicode and Windows-1252 with one table for bytes 0x80 to 0x9F; elsewhere byte
 * and code are equal. The UTF-8 conversion looks up each byte first, then encodes the code it
 * gets.
 */
#include "platform/input/charset.h"

namespace plat {
namespace {

// 0x80..0x9F; 0 marks the bytes 1252 leaves unassigned.
constexpr uint16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

}  // namespace

uint8_t UnicodeToWindows1252(uint32_t code) {
    if (code == 0) return 0;
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<uint8_t>(code);
    // The index found gives the byte: 0x20AC is entry 0, so it returns 0x80. Code 0x81 matches
    // nothing and gives 0, although byte 0x81 maps to 0x81 the other way.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] != 0 && kHigh[i] == code) return static_cast<uint8_t>(0x80 + i);
    return 0;
}

uint32_t Windows1252ToUnicode(uint8_t byte) {
    if (byte >= 0x80 && byte < 0xA0 && kHigh[byte - 0x80] != 0) return kHigh[byte - 0x80];
    return byte;
}

std::string Windows1252ToUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (char ch : text) {
        uint32_t c = Windows1252ToUnicode(static_cast<uint8_t>(ch));
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            // Three bytes suffice, since the table's largest code is 0x2122; 0x20AC becomes E2 82
            // AC.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace plat
