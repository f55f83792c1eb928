/*
 * Builds a PNG in memory from a surface and hands it to WriteFileAtomic in one piece. GuardarPng
 * lays the pixels out as rows, wraps them in a zlib stream and passes header, data and end marker
 * to Trozo in that order, which the format requires. Trozo frames each with Be32 and Crc,
 * appending to the same string.
 */
#include "tools/png.h"

#include <array>
#include <cstdint>

#include "platform/core/paths.h"

namespace generador {

namespace {

uint32_t Crc(const std::string& datos) {
    static const std::array<uint32_t, 256> tabla = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : datos) c = tabla[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void Be32(std::string& s, uint32_t v) {
    for (int i = 3; i >= 0; --i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The length counts the data alone, but the CRC covers type and data, so the two are joined before
// Crc runs. tipo must hold at least four characters.
void Trozo(std::string& png, const char* tipo, const std::string& datos) {
    Be32(png, static_cast<uint32_t>(datos.size()));
    const std::string cuerpo = std::string(tipo, 4) + datos;
    png += cuerpo;
    Be32(png, Crc(cuerpo));
}

}  // namespace

bool GuardarPng(const plat::Surface& imagen, const std::string& ruta) {
    const int w = imagen.Width(), h = imagen.Height();
    if (w <= 0 || h <= 0) return false;
    std::string crudo;
    crudo.reserve(static_cast<size_t>(h) * (3 * w + 1));
    for (int y = 0; y < h; ++y) {
        // Filter type 0, needed before every row: the bytes that follow are plain values, not
        // differences.
        crudo += '\0';
        for (int x = 0; x < w; ++x) {
            const plat::Color c = imagen.ColorAt(x, y);
            crudo += static_cast<char>(plat::RedOf(c));
            crudo += static_cast<char>(plat::GreenOf(c));
            crudo += static_cast<char>(plat::BlueOf(c));
        }
    }
    // zlib stream of stored blocks of at most 65535 bytes, then Adler-32.
    std::string z = "\x78\x01";
    uint32_t a = 1, b = 0;
    for (unsigned char c : crudo) a = (a + c) % 65521, b = (b + a) % 65521;
    for (size_t i = 0; i < crudo.size() || i == 0; i += 65535) {
        const size_t n = std::min<size_t>(65535, crudo.size() - i);
        z += static_cast<char>(i + n >= crudo.size() ? 1 : 0);
        // Low byte first, unlike Be32, then the complement: n = 14 gives 0E 00 F1 FF.
        z += static_cast<char>(n & 0xFF), z += static_cast<char>(n >> 8);
        z += static_cast<char>(~n & 0xFF), z += static_cast<char>((~n >> 8) & 0xFF);
        z.append(crudo, i, n);
    }
    Be32(z, (b << 16) | a);
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string cabecera;
    Be32(cabecera, static_cast<uint32_t>(w));
    Be32(cabecera, static_cast<uint32_t>(h));
    // The explicit length keeps the zero bytes, which would otherwise end the string after two.
    cabecera += std::string("\x08\x02\x00\x00\x00", 5);
    Trozo(png, "IHDR", cabecera);
    Trozo(png, "IDAT", z);
    Trozo(png, "IEND", "");
    return plat::WriteFileAtomic(ruta, png);
}

}  // namespace generador
