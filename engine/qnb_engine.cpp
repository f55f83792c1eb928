/*
 * Packs numbers and lap times into bytes that avoid a few reserved values, and holds the text,
 * colour, geometry, key and machine-identifier helpers that go with them. The one-byte code is the
 * base: the two-byte numbers and the last byte of a lap time are built on it, so a change to its
 * table or its limit alters them all. Encoders clamp values that do not fit, and decoders return 0
 * for texts that are too short. The functions keep no state between calls.
 */
#include "engine/qnb_engine.h"

#include <cmath>
#include <stdexcept>

#include "engine/tipos.h"
#include "platform/core/datetime.h"
#include "platform/core/machine_id.h"
#include "platform/core/rtl.h"

namespace {

// Values that must not travel as themselves, in the order of their codes 250..255.
constexpr uint8_t kReservados[6] = {0, 9, 10, 13, 30, 31};

// Codes 250..255 stand for the reserved values, which leaves 249 as the largest number one byte
// can carry.
constexpr int kMaxByte = 249;
// Two base-250 digits reach 249 * 250 + 249 = 62499.
constexpr int kMaxDosBytes = 250 * 250 - 1;

const char kHex[] = "0123456789ABCDEF";

std::string HexByte(uint8_t b) { return {kHex[b >> 4], kHex[b & 15]}; }

// Returns -1 for other characters, so that TextoAColor can tell a bad digit from a real 0;
// ValorLetraHex gives 0 instead.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// ---- One-byte number code ----

char CodificarByte(int16_t n) {
    // Widened to int first, since the size of -32768 does not fit in 16 bits. The sign is lost: -5
    // decodes as 5.
    int v = std::abs(static_cast<int>(n));
    if (v > kMaxByte) v = kMaxByte;
    for (int i = 0; i < 6; ++i)
        if (v == kReservados[i]) return static_cast<char>(250 + i);
    return static_cast<char>(v);
}

int16_t DecodificarByte(char c) {
    // Through uint8_t, because a signed char would make codes from 128 up negative and miss the
    // test below.
    auto code = static_cast<uint8_t>(c);
    return code >= 250 ? kReservados[code - 250] : code;
}

int16_t DecodificarByte(std::string_view texto) { return texto.empty() ? 0 : DecodificarByte(texto[0]); }

std::string CodificarDosBytes(int32_t n) {
    if (n < 0) n = 0;
    if (n > kMaxDosBytes) n = kMaxDosBytes;
    // High digit first. 2509 splits into 10 and 9, both reserved, and travels as bytes 252 and
    // 251.
    return {CodificarByte(static_cast<int16_t>(n / 250)), CodificarByte(static_cast<int16_t>(n % 250))};
}

int32_t DecodificarDosBytes(std::string_view texto) {
    if (texto.size() < 2) return 0;
    return DecodificarByte(texto[0]) * 250 + DecodificarByte(texto[1]);
}

// ---- Lap-time code ----

std::string CodificarTiempo(double tiempo) {
    // These values remain for a time that is not valid, so SinTiempo is encoded as 59:59.999.
    int m = 59, s = 59, ms = 999;
    // Negative times decode by their size, as the clock part does; NaN clamps.
    if (std::fabs(tiempo) < LimiteTiempoValido) {
        int h;
        rtl::DecodeTime(tiempo, h, m, s, ms);
    }
    // The two leading bytes hold 128 plus the minute or the second, and 64 more flags half a
    // second in the first or a quarter in the second. They stay within 128..251, clear of the
    // reserved values. What is left of the milliseconds is 0..249, exactly what CodificarByte can
    // carry.
    int primero = 128, segundo = 128;
    if (ms >= 500) {
        ms -= 500;
        primero = 192;
    }
    if (ms >= 250) {
        ms -= 250;
        segundo = 192;
    }
    // 1:23.780 leaves 30 ms after taking off 500 and 250, so the bytes are 193, 215 and 254.
    return {static_cast<char>(primero + m), static_cast<char>(segundo + s), CodificarByte(static_cast<int16_t>(ms))};
}

double DecodificarTiempo(std::string_view codigo) {
    if (codigo.size() < 3) return 0;
    int ms = 0;
    // The subtraction wraps in eight bits: a byte below 128 ends up as a minute of 64 or more,
    // outside the range of a clock.
    auto m = static_cast<uint8_t>(static_cast<uint8_t>(codigo[0]) - 128);
    // Minutes reach 59 at most, so a value above 63 means the 64 flag is set. Bytes 193, 215 and
    // 254 give back 1 min, 23 s and 500 + 250 + 30 = 780 ms.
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
    // A code that makes no clock time gives 0, the same result as a code that is too short.
    return rtl::TryEncodeTime(0, m, s, ms, t) ? t : 0;
}

// ---- Text ----

std::string ReemplazarTodo(std::string_view buscado, std::string_view reemplazo, std::string_view texto) {
    // The loop moves on by the length of buscado, so an empty one would not advance and the loop
    // would not end.
    if (buscado.empty() || buscado == reemplazo) return std::string(texto);
    std::string resultado;
    resultado.reserve(texto.size());
    size_t desde = 0;
    for (size_t at; (at = texto.find(buscado, desde)) != std::string_view::npos; desde = at + buscado.size()) {
        resultado.append(texto.substr(desde, at - desde));
        resultado.append(reemplazo);
    }
    resultado.append(texto.substr(desde));
    return resultado;
}

namespace {

// "#" travels as "*"; bytes the predicate refuses travel as %XX.
template <typename Libre>
std::string Escapar(std::string_view texto, Libre libre) {
    std::string resultado;
    resultado.reserve(texto.size());
    for (char c : texto) {
        // Tested before the predicate, because the one in EscaparUrl would let "#" through as it
        // is.
        if (c == '#') {
            resultado += '*';
        } else if (libre(static_cast<uint8_t>(c))) {
            resultado += c;
        } else {
            resultado += '%';
            resultado += HexByte(static_cast<uint8_t>(c));
        }
    }
    return resultado;
}

}  // namespace

std::string EscaparUrl(std::string_view texto) {
    // "%" counts as free here, so parts already escaped are not escaped twice; "a b#" gives
    // "a%20b*".
    return Escapar(texto, [](uint8_t c) { return c > ' ' && c < 127; });
}

std::string EscaparValorUrl(std::string_view texto) {
    // For one value inside a query: "&", "=", "/" and "%" are escaped too, so they cannot be taken
    // for separators.
    return Escapar(texto, [](uint8_t c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
               c == '_' || c == '~';
    });
}

// ---- Colours ----

int32_t TextoAColor(std::string_view texto) {
    // -1 is kept as a value of its own; read as hex digits it would stop at the "-" and give 0.
    if (texto == "-1") return -1;
    int32_t color = 0;
    // An odd digit at the end is ignored, and a bad pair ends the loop with the channels read so
    // far.
    for (size_t par = 0; par < 3 && 2 * par + 1 < texto.size(); ++par) {
        int alto = HexDigit(texto[2 * par]), bajo = HexDigit(texto[2 * par + 1]);
        if (alto < 0 || bajo < 0) break;
        // The first pair goes to the lowest byte, the Windows order with red low: "FF8000" gives
        // 0x0080FF.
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
    // Anything in the top byte marks a system colour whose index is the low byte: 0x80000005 gives
    // white. -1 has index 255, past the table, and gives 0.
    if (c & 0xFF000000u) {
        uint32_t indice = c & 0xFF;
        return indice < std::size(kSistema) ? static_cast<int32_t>(kSistema[indice]) : 0;
    }
    return color;
}

void CrearDegradado(const std::vector<int32_t>& colores, std::array<int32_t, 256>& tabla) {
    // canal has room for three colours, and a single one would leave no segment to divide by.
    if (colores.size() < 2 || colores.size() > 3)
        throw std::invalid_argument("El n\xFAmero de colores debe estar entre 2..3");
    int canal[3][3];  // [colour][red, green, blue]
    for (size_t i = 0; i < colores.size(); ++i) {
        int32_t rgb = ColorARGB(colores[i]);
        for (int k = 0; k < 3; ++k) canal[i][k] = (rgb >> (8 * k)) & 0xFF;
    }
    const int tramos = static_cast<int>(colores.size()) - 1;
    // With three colours paso is 128: the first segment fills entries 0..128 and the second
    // 129..255.
    const int paso = static_cast<int>(rtl::Round(255.0 / tramos));
    size_t n = 0;
    for (int i = 0; i < tramos; ++i) {
        const int e = i == tramos - 1 ? 254 - i * paso : paso;
        for (int s = 0; s <= e && n < tabla.size(); ++s) {
            // t runs from 0 to 1 with both ends included, so with three colours the middle one
            // appears at 128 and again at 129.
            const double t = static_cast<double>(s) / e;
            int32_t entrada = 0;
            for (int k = 0; k < 3; ++k) {
                // Blended per channel and cut to a whole number: halfway from 0 to 255 gives 127.
                auto v = rtl::Trunc(canal[i][k] + (canal[i + 1][k] - canal[i][k]) * t);
                entrada |= static_cast<int32_t>(v) << (8 * k);
            }
            tabla[n++] = entrada;
        }
    }
}

// ---- Geometry ----

double Distancia(double x1, double y1, double x2, double y2) {
    return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

int DiferenciaAngulo(double desde, double hasta) {
    const double directo = hasta - desde;
    const double vuelta = hasta > desde ? hasta - (desde + 360) : hasta + 360 - desde;
    // Turning from 10 to 350, directo is 340 and vuelta is -20, so the result is -20. The >= gives
    // an exact half turn to vuelta.
    return static_cast<int>(rtl::Round(std::fabs(directo) >= std::fabs(vuelta) ? vuelta : directo));
}

// ---- Keys and joysticks ----

std::string NombreTecla(uint16_t tecla) {
    switch (tecla) {
        case 8: return "back space";
        case 9: return "tab";
        case 12: return "clear";
        case 13: return "enter";
        case 16: return "shift";
        case 17: return "control";
        case 18: return "alt";
        case 20: return "caps lock";
        case 27: return "esc";
        case 32: return "space";
        case 33: return "page up";
        case 34: return "page down";
        case 35: return "end";
        case 36: return "home";
        case 37: return "left";
        case 38: return "up";
        case 39: return "right";
        case 40: return "down";
        case 45: return "insert";
        case 46: return "delete";
        default: break;
    }
    if (tecla >= 112 && tecla <= 123) return "f" + std::to_string(tecla - 111);
    // Letters and digits have key codes equal to their upper-case characters, so 65 gives "A";
    // codes above 255 keep their low byte.
    return std::string(1, static_cast<char>(tecla & 0xFF));
}

int EstadoBotonJoystick(int16_t boton) { return boton >= 2 && boton <= 32 ? boton + 3 : 4; }

// ---- Machine identifier ----

std::string SumarClaveDigitos(std::string_view texto, uint16_t clave) {
    const std::string digitos = std::to_string(clave);
    std::string resultado(texto);
    for (size_t i = 1; i <= resultado.size(); ++i) {
        // Because i starts at 1, the first character gets the second key digit; a one-digit key
        // adds that digit everywhere.
        int digito = digitos[i % digitos.size()] - '0';
        resultado[i - 1] = static_cast<char>((static_cast<uint8_t>(resultado[i - 1]) + digito) & 0xFF);
    }
    return resultado;
}

int ValorLetraHex(char letra) {
    if (letra >= 'A' && letra <= 'F') return letra - 'A' + 10;
    if (letra >= 'a' && letra <= 'f') return letra - 'a' + 10;
    return 0;
}

uint8_t ParHexAByte(char alto, char bajo) {
    auto valor = [](char c) { return c >= '0' && c <= '9' ? c - '0' : ValorLetraHex(c); };
    return static_cast<uint8_t>((valor(alto) * 16 + valor(bajo)) & 0xFF);
}

std::string IdentificadorDeSerie(uint32_t serie, uint16_t clave) {
    // The four digits that end one before the last of the signed decimal text.
    const std::string decimal = std::to_string(static_cast<int32_t>(serie));
    // 123456789 gives "5678", leaving out the last digit. A text under five characters is taken
    // from its start, so 12 becomes "0012".
    const size_t desde = decimal.size() >= 5 ? decimal.size() - 5 : 0;
    std::string cuatro = decimal.substr(desde, 4);
    // Short serials are filled to four digits so that the hex text stays eight long.
    cuatro.insert(0, 4 - cuatro.size(), '0');

    const std::string u = SumarClaveDigitos(cuatro, clave);
    std::string h;
    for (char c : u) h += HexByte(static_cast<uint8_t>(c));
    // Pairs the two inner and then the two outer hex digits of each group of four, so every new
    // byte mixes two characters: 3739 becomes 73 39.
    const std::string v = {static_cast<char>(ParHexAByte(h[1], h[2])), static_cast<char>(ParHexAByte(h[0], h[3])),
                           static_cast<char>(ParHexAByte(h[5], h[6])), static_cast<char>(ParHexAByte(h[4], h[7]))};
    const std::string w = SumarClaveDigitos(v, clave);
    std::string resultado;
    unsigned suma = 0;
    for (char c : w) {
        resultado += HexByte(static_cast<uint8_t>(c));
        // Added as unsigned bytes, since a signed char would subtract for codes from 128 up.
        suma += static_cast<uint8_t>(c);
    }
    return resultado + HexByte(static_cast<uint8_t>(suma & 0xFF));
}

std::string IdentificadorVolumen(uint16_t clave) { return IdentificadorDeSerie(plat::MachineSerial(), clave); }
