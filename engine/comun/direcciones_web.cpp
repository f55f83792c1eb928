/*
 * Escapes text for web addresses in one pass over its bytes; the two public functions differ only
 * in the predicate that tells which bytes pass unchanged.
 */
#include "engine/comun/direcciones_web.h"

#include <cstdint>

namespace {

const char kHex[] = "0123456789ABCDEF";

// The unsigned parameter keeps b >> 4 within 0..15 for bytes above 127: 0xE9 gives "E9".
std::string HexByte(uint8_t b) { return {kHex[b >> 4], kHex[b & 15]}; }

// "#" travels as "*"; bytes the predicate refuses travel as %XX.
template <typename Libre>
std::string Escapar(std::string_view texto, Libre libre) {
    std::string resultado;
    resultado.reserve(texto.size());
    for (char c : texto) {
        // Tested before the predicate, since the one in EscaparUrl would let "#" through.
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
    return Escapar(texto, [](uint8_t c) { return c > ' ' && c < 127; });
}

std::string EscaparValorUrl(std::string_view texto) {
    return Escapar(texto, [](uint8_t c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
               c == '_' || c == '~';
    });
}
