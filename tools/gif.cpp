/*
 * Turns a picture into the bytes of a GIF held in a string. CodificarGif numbers the colours in
 * order of first appearance while it collects the pixels, so a picture with too many is refused
 * before any output is built; then it writes header, colour table and image data. Bits gathers the
 * codes, and Bloques is called once, after the last one, because it flushes the leftover bits.
 */
#include "tools/gif.h"

#include <map>
#include <vector>

namespace generador {

namespace {

void Palabra(std::string& out, int v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

// Codes of 9 bits, least significant bit first, in sub-blocks of up to 255 bytes.
class Bits {
public:
    void Poner(int codigo) {
        // At most 7 bits are waiting here, so with 9 more the accumulator holds 16 at the most.
        acumulado_ |= static_cast<uint32_t>(codigo) << nBits_;
        nBits_ += 9;
        while (nBits_ >= 8) {
            bytes_ += static_cast<char>(acumulado_ & 0xFF);
            acumulado_ >>= 8;
            nBits_ -= 8;
        }
    }
    std::string Bloques() {
        if (nBits_ > 0) bytes_ += static_cast<char>(acumulado_ & 0xFF);
        std::string out;
        for (size_t i = 0; i < bytes_.size(); i += 255) {
            const size_t n = std::min<size_t>(255, bytes_.size() - i);
            out += static_cast<char>(n);
            out += bytes_.substr(i, n);
        }
        // A sub-block of length zero ends the image data.
        out += '\0';
        return out;
    }

private:
    std::string bytes_;
    uint32_t acumulado_ = 0;
    int nBits_ = 0;
};

}  // namespace

std::string CodificarGif(const plat::Surface& picture) {
    const int w = picture.Width(), h = picture.Height();
    // Width and height are stored in 16 bits each.
    if (w <= 0 || h <= 0 || w > 65535 || h > 65535) return {};
    std::map<plat::Color, int> indices;
    std::vector<plat::Color> paleta;
    std::vector<uint8_t> pixeles;
    pixeles.reserve(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const plat::Color c = picture.ColorAt(x, y);
            auto [it, nuevo] = indices.emplace(c, static_cast<int>(paleta.size()));
            if (nuevo) {
                if (paleta.size() == 256) return {};
                paleta.push_back(c);
            }
            pixeles.push_back(static_cast<uint8_t>(it->second));
        }
    std::string out = "GIF89a";
    Palabra(out, w);
    Palabra(out, h);
    out += static_cast<char>(0xF7);  // global table of 256 entries, 8 bits of colour
    out += '\0';                     // background index
    out += '\0';                     // no aspect ratio
    for (int i = 0; i < 256; ++i) {
        // The header promises 256 entries, so unused ones are padded to keep the table at 768
        // bytes.
        const plat::Color c = i < static_cast<int>(paleta.size()) ? paleta[i] : plat::clBlack;
        out += static_cast<char>(plat::RedOf(c));
        out += static_cast<char>(plat::GreenOf(c));
        out += static_cast<char>(plat::BlueOf(c));
    }
    out += ',';
    Palabra(out, 0);
    Palabra(out, 0);
    Palabra(out, w);
    Palabra(out, h);
    out += '\0';  // no local table, not interlaced
    // The minimum code size: 8 bits make 256 the clear code and 257 the end code, and codes start
    // 9 bits wide.
    out += static_cast<char>(8);
    // With 8-bit codes the table grows past 9 bits after 255 codes; clearing
    // every 254 keeps every code 9 bits wide.
    constexpr int Borrar = 256, Fin = 257, Tramo = 254;
    Bits bits;
    for (size_t i = 0; i < pixeles.size(); ++i) {
        // Also true for pixel 0, so the data opens with a clear; 300 pixels get two, before pixels
        // 0 and 254.
        if (i % Tramo == 0) bits.Poner(Borrar);
        bits.Poner(pixeles[i]);
    }
    bits.Poner(Fin);
    out += bits.Bloques();
    out += ';';
    return out;
}

}  // namespace generador
