/*
 * Packs whole numbers and lap times into characters that avoid six reserved byte values, and
 * unpacks them. CodificarByte and its inverse are the base: the two-character code uses them for
 * two base-250 digits, and the time code for the milliseconds left over, so both hand them values
 * within 0..249.
 */
#include "engine/comun/codigo_numeros.h"

#include <cmath>
#include <cstdlib>

#include "engine/comun/tipos.h"
#include "platform/core/datetime.h"
#include "platform/core/rtl.h"

namespace {

// Values that must not travel as themselves, in the order of their codes 250..255.
constexpr uint8_t kReservados[6] = {0, 9, 10, 13, 30, 31};

constexpr int kMaxByte = 249;
constexpr int kMaxDosBytes = 250 * 250 - 1;

}  // namespace

char CodificarByte(int16_t n) {
    int v = std::abs(static_cast<int>(n));
    if (v > kMaxByte) v = kMaxByte;
    for (int i = 0; i < 6; ++i)
        if (v == kReservados[i]) return static_cast<char>(250 + i);
    return static_cast<char>(v);
}

int16_t DecodificarByte(char c) {
    auto code = static_cast<uint8_t>(c);
    return code >= 250 ? kReservados[code - 250] : code;
}

int16_t DecodificarByte(std::string_view texto) { return texto.empty() ? 0 : DecodificarByte(texto[0]); }

std::string CodificarDosBytes(int32_t n) {
    if (n < 0) n = 0;
    if (n > kMaxDosBytes) n = kMaxDosBytes;
    // 1000 splits into 4 and 0, and that 0 travels as 250.
    return {CodificarByte(static_cast<int16_t>(n / 250)), CodificarByte(static_cast<int16_t>(n % 250))};
}

int32_t DecodificarDosBytes(std::string_view texto) {
    if (texto.size() < 2) return 0;
    return DecodificarByte(texto[0]) * 250 + DecodificarByte(texto[1]);
}

std::string CodificarTiempo(double tiempo) {
    int m = 59, s = 59, ms = 999;
    // Negative times decode by their size, as the clock part does; NaN clamps.
    if (std::fabs(tiempo) < LimiteTiempoValido) {
        int h;
        rtl::DecodeTime(tiempo, h, m, s, ms);
    }
    // Starting at 128 keeps both characters clear of the reserved values, and minutes and seconds
    // below 60 leave the 64 bit free as a flag. 1:23.800 becomes 193, 215 and 50: 500 ms in the
    // first flag, 250 in the second, 50 left.
    int primero = 128, segundo = 128;
    if (ms >= 500) {
        ms -= 500;
        primero = 192;
    }
    if (ms >= 250) {
        ms -= 250;
        segundo = 192;
    }
    return {static_cast<char>(primero + m), static_cast<char>(segundo + s), CodificarByte(static_cast<int16_t>(ms))};
}

double DecodificarTiempo(std::string_view codigo) {
    if (codigo.size() < 3) return 0;
    int ms = 0;
    // The subtraction wraps in uint8_t: a character below 128 gives at least 128, still above 59
    // once 64 is taken off, so TryEncodeTime refuses it and the result is 0.
    auto m = static_cast<uint8_t>(static_cast<uint8_t>(codigo[0]) - 128);
    if (m > 63) {
        ms = 500;
        m -= 64;
    }
    auto s = static_cast<uint8_t>(static_cast<uint8_t>(codigo[1]) - 128);
    if (s > 63) {
        ms += 250;
        s -= 64;
    }
    ms += DecodificarByte(codigo[2]);
    double t;
    return rtl::TryEncodeTime(0, m, s, ms, t) ? t : 0;
}
