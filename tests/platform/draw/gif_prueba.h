/*
 * Builds a whole GIF in memory: Gif writes the header and palette, then for each Cuadro a control
 * block, a descriptor and the indices packed by Lzw. Positions and sizes go out as given, so a
 * test can place a frame off the canvas. `idx` must hold w * h indices from 0 to 3, top row first.
 */
#pragma once
// A GIF writer for tests: a real LZW coder with growing codes, frames with
// their delay, disposal and transparency, four colours.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace pruebas {

// A GIF writer of our own for the tests: a real LZW coder with growing codes.
inline std::string Lzw(const std::vector<uint8_t>& idx, int minCode) {
    std::string out;
    uint32_t bits = 0;
    int nbits = 0, size = minCode + 1;
    auto put = [&](int code) {
        bits |= static_cast<uint32_t>(code) << nbits;
        nbits += size;
        while (nbits >= 8) out += static_cast<char>(bits & 0xFF), bits >>= 8, nbits -= 8;
    };
    const int clear = 1 << minCode;
    std::map<std::string, int> table;
    int next = clear + 2;
    put(clear);
    std::string w;
    for (uint8_t c : idx) {
        std::string wc = w + static_cast<char>(c);
        if (wc.size() == 1 || table.count(wc)) {
            w = wc;
            continue;
        }
        // A single index is its own code, so the table holds only strings of two or more.
        put(w.size() == 1 ? static_cast<uint8_t>(w[0]) : table[w]);
        if (next < 4096) {
            table[wc] = next++;
            // With minCode 2 the codes start at 3 bits and the first entry is 6; adding entry 8,
            // not 7, widens them to 4, since a decoder's table runs one entry behind. After entry
            // 4095 the table stays as it is, at 12 bits.
            if (next - 1 == (1 << size) && size < 12) ++size;
        }
        w = std::string(1, static_cast<char>(c));
    }
    if (!w.empty()) put(w.size() == 1 ? static_cast<uint8_t>(w[0]) : table[w]);
    put(clear + 1);
    if (nbits > 0) out += static_cast<char>(bits & 0xFF);
    return out;
}

struct Cuadro {
    int x, y, w, h;
    std::vector<uint8_t> idx;
    int delayCs = 0, disposal = 0, transparent = -1;
    bool interlaced = false;
};

inline std::string U16(int v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

// Four colours: 0 black, 1 red, 2 green, 3 blue.
inline std::string Gif(int w, int h, const std::vector<Cuadro>& cuadros) {
    // 0x81 announces a global table of four colours; the explicit length keeps the zero bytes.
    std::string g = "GIF89a" + U16(w) + U16(h) + std::string("\x81\x00\x00", 3);
    g += std::string("\x00\x00\x00\xFF\x00\x00\x00\xFF\x00\x00\x00\xFF", 12);
    for (const Cuadro& c : cuadros) {
        g += std::string("\x21\xF9\x04", 3);
        g += static_cast<char>((c.disposal << 2) | (c.transparent >= 0 ? 1 : 0));
        g += U16(c.delayCs) + static_cast<char>(c.transparent >= 0 ? c.transparent : 0) + std::string(1, '\0');
        g += "\x2C" + U16(c.x) + U16(c.y) + U16(c.w) + U16(c.h) + static_cast<char>(c.interlaced ? 0x40 : 0);
        std::vector<uint8_t> orden = c.idx;
        if (c.interlaced) {  // rows stored in the four passes
            orden.clear();
            // Five rows are stored as 0, 4, 2, 1, 3.
            for (auto [s, p] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
                for (int y = s; y < c.h; y += p) orden.insert(orden.end(), c.idx.begin() + y * c.w, c.idx.begin() + (y + 1) * c.w);
        }
        g += '\x02';
        const std::string datos = Lzw(orden, 2);
        // A block's length is one byte, hence 255 at most; a zero length ends the data.
        for (size_t i = 0; i < datos.size(); i += 255) {
            const std::string parte = datos.substr(i, 255);
            g += static_cast<char>(parte.size()) + parte;
        }
        g += '\0';
    }
    return g + "\x3B";
}

}  // namespace pruebas
