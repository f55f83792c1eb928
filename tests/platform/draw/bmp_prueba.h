#pragma once
// Uncompressed BMPs as a paint program saves them, for tests that need one
// of many megabytes without a fixture file.
#include <cstdint>
#include <string>
#include <utility>

namespace pruebas {

// A bottom-up BMP of 24 or 32 bits a pixel with the plain 40-byte header,
// its pixels all zero; `Pixel` gives the offset of a pixel's first byte
// (blue) in it.
struct BmpPlano {
    int ancho, alto, bits;
    std::string bytes;

    BmpPlano(int w, int h, int b) : ancho(w), alto(h), bits(b) {
        auto le = [this](uint32_t v, int n) {
            for (int i = 0; i < n; ++i) bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
        };
        const uint32_t datos = Fila() * static_cast<uint32_t>(alto);
        bytes += "BM";
        for (const auto& [v, n] : {std::pair<uint32_t, int>{54 + datos, 4}, {0, 4}, {54, 4}, {40, 4},
                                   {static_cast<uint32_t>(ancho), 4}, {static_cast<uint32_t>(alto), 4}, {1, 2},
                                   {static_cast<uint32_t>(bits), 2}, {0, 4}, {datos, 4}, {2835, 4}, {2835, 4}, {0, 4}, {0, 4}})
            le(v, n);
        bytes.resize(54 + datos, '\0');
    }
    uint32_t Fila() const { return (static_cast<uint32_t>(ancho) * static_cast<uint32_t>(bits) / 8 + 3) & ~3u; }
    // Row 0 is the top one.
    size_t Pixel(int x, int y) const {
        return 54 + static_cast<size_t>(alto - 1 - y) * Fila() + static_cast<size_t>(x) * static_cast<size_t>(bits / 8);
    }
};

}  // namespace pruebas
