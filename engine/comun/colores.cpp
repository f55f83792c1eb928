/*
 * Reads colours from hex text, resolves system colours to plain RGB and fills ramp tables.
 * CrearDegradado passes each of its colours through ColorARGB first, so that system colours can be
 * blended channel by channel like the others.
 */
#include "engine/comun/colores.h"

#include <iterator>
#include <stdexcept>

#include "platform/core/rtl.h"

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

int32_t TextoAColor(std::string_view texto) {
    if (texto == "-1") return -1;
    int32_t color = 0;
    // Red goes to the low byte: "FF8000" gives 0x0080FF. A lone last digit is not read, and text
    // past the third pair is ignored.
    for (size_t par = 0; par < 3 && 2 * par + 1 < texto.size(); ++par) {
        int alto = HexDigit(texto[2 * par]), bajo = HexDigit(texto[2 * par + 1]);
        if (alto < 0 || bajo < 0) break;
        color |= (alto * 16 + bajo) << (8 * par);
    }
    return color;
}

int32_t ColorARGB(int32_t color) {
    // The classic Windows default scheme, by system colour index.
    static constexpr uint32_t kSistema[] = {
        0xC0C0C0, 0x808000, 0x800000, 0x808080, 0xC0C0C0, 0xFFFFFF, 0x000000, 0x000000,  // 0..7
        0x000000, 0xFFFFFF, 0xC0C0C0, 0xC0C0C0, 0x808080, 0x800000, 0xFFFFFF, 0xC0C0C0,  // 8..15
        0x808080, 0x808080, 0x000000, 0xC0C0C0, 0xFFFFFF, 0x000000, 0xDFDFDF, 0x000000,  // 16..23
        0xE1FFFF, 0x000000, 0xFF0000, 0xD08410, 0xB5B5B5, 0x800000, 0xC0C0C0,            // 24..30
    };
    auto c = static_cast<uint32_t>(color);
    // -1 also has its top byte set; its index, 255, lies beyond the table, so it comes out as 0.
    if (c & 0xFF000000u) {
        uint32_t indice = c & 0xFF;
        return indice < std::size(kSistema) ? static_cast<int32_t>(kSistema[indice]) : 0;
    }
    return color;
}

void CrearDegradado(const std::vector<int32_t>& colores, std::array<int32_t, 256>& tabla) {
    if (colores.size() < 2 || colores.size() > 3)
        throw std::invalid_argument("El n\xFAmero de colores debe estar entre 2..3");
    int canal[3][3];  // [colour][red, green, blue]
    for (size_t i = 0; i < colores.size(); ++i) {
        int32_t rgb = ColorARGB(colores[i]);
        for (int k = 0; k < 3; ++k) canal[i][k] = (rgb >> (8 * k)) & 0xFF;
    }
    const int tramos = static_cast<int>(colores.size()) - 1;
    // One segment for two colours gives 255; two segments for three give 128 (127.5 rounded).
    const int paso = static_cast<int>(rtl::Round(255.0 / tramos));
    size_t n = 0;
    for (int i = 0; i < tramos; ++i) {
        // The last segment is shortened so the ramp fits the table. Two colours give e = 254, so
        // 255 entries, and the last entry of the table keeps its old value. Three give e = 128 and
        // then 126, so 129 + 127 = 256 entries.
        const int e = i == tramos - 1 ? 254 - i * paso : paso;
        for (int s = 0; s <= e && n < tabla.size(); ++s) {
            const double t = static_cast<double>(s) / e;
            int32_t entrada = 0;
            for (int k = 0; k < 3; ++k) {
                auto v = rtl::Trunc(canal[i][k] + (canal[i + 1][k] - canal[i][k]) * t);
                entrada |= static_cast<int32_t>(v) << (8 * k);
            }
            tabla[n++] = entrada;
        }
    }
}
