#pragma once
// The cheapest JPEG a frame can be coded in, for tests: every component at
// full size, Huffman tables of one one-bit code each, and one interleaved
// scan of the first `coded` components whose blocks are all zero (a DC of
// one bit, and in a sequential scan the end of the block in one more). The
// components after them have no scan at all; the decoder still works them.
#include <cstdint>
#include <string>

namespace pruebas {

inline std::string JpegMinimo(bool progressive, int components, int coded, int width, int height) {
    auto be16 = [](int v) { return std::string{static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)}; };
    std::string j("\xFF\xD8", 2);
    j += std::string("\xFF\xDB\x00\x43\x00", 5) + std::string(64, '\x01');
    j += std::string(progressive ? "\xFF\xC2" : "\xFF\xC0", 2) + be16(8 + 3 * components) + '\x08' + be16(height) +
         be16(width) + static_cast<char>(components);
    for (int c = 1; c <= components; ++c) j += std::string{static_cast<char>(c), '\x11', '\x00'};
    // DC table 0 and AC table 0: one code of one bit, for the value 0 (a DC
    // difference of 0; the end of the block).
    for (const char kind : {'\x00', '\x10'})
        j += std::string("\xFF\xC4\x00\x14", 4) + kind + '\x01' + std::string(15, '\0') + '\0';
    j += std::string("\xFF\xDA", 2) + be16(6 + 2 * coded) + static_cast<char>(coded);
    for (int c = 1; c <= coded; ++c) j += std::string{static_cast<char>(c), '\x00'};
    j += progressive ? std::string("\x00\x00\x00", 3) : std::string("\x00\x3F\x00", 3);
    const uint64_t blocks = static_cast<uint64_t>((width + 7) / 8) * static_cast<uint64_t>((height + 7) / 8);
    const uint64_t bits = blocks * static_cast<uint64_t>(coded) * (progressive ? 1 : 2);
    j += std::string(static_cast<size_t>((bits + 7) / 8), '\0');
    return j + std::string("\xFF\xD9", 2);
}

}  // namespace pruebas
