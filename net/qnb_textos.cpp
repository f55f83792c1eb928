/*
 * Cleans peer names, reads and writes port digits, and derives the secrets and proofs carried by
 * the transport's commands. Both proof functions end in PruebaDigesto, so a side holding the
 * password and one holding only its digest reach the same result.
 */
#include "net/qnb_textos.h"

#include <charconv>
#include <cstdio>
#include <random>

#include "platform/core/digest.h"

std::string LimpiarNombre(std::string_view nombre) {
    std::string r;
    for (char c : nombre) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '~' || b < 32 || b == 127 || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) continue;
        // Tested after the skip above, so dropped bytes do not count toward the 15.
        if (r.size() == 15) break;
        r += c;
    }
    return r;
}

std::string PuertoSieteDigitos(uint32_t puerto) {
    char t[16];
    // The modulo holds the text to seven digits: 12345678 becomes "2345678".
    std::snprintf(t, sizeof t, "%07u", static_cast<unsigned>(puerto % 10000000u));
    return t;
}

uint32_t LeerPuertoTexto(std::string_view texto) {
    uint32_t v = 0;
    auto [fin, ec] = std::from_chars(texto.data(), texto.data() + texto.size(), v);
    // A sign, an overflow or trailing characters also give 6500: "80x" parses 80 but stops before
    // the end.
    if (ec != std::errc() || fin != texto.data() + texto.size() || texto.empty()) return 6500;
    return v;
}

std::string SecretoAleatorio() {
    static thread_local std::random_device fuente;
    char t[17];
    std::snprintf(t, sizeof t, "%08x%08x", fuente(), fuente());
    return t;
}

std::string HuellaSecreto(std::string_view secreto) { return plat::Md5Hex(secreto); }

std::string PruebaClave(std::string_view reto, std::string_view clave) { return PruebaDigesto(reto, plat::Md5Hex(clave)); }

std::string PruebaDigesto(std::string_view reto, std::string_view digesto) {
    return plat::Md5Hex(std::string(reto) + std::string(digesto));
}

// With "a~b~c" and index 1, the loop drops "a~" and the return cuts "b" at the next separator.
std::string Parte(std::string_view texto, int indice) {
    for (int i = 0; i < indice; ++i) {
        const size_t p = texto.find('~');
        if (p == std::string_view::npos) return {};
        texto.remove_prefix(p + 1);
    }
    return std::string(texto.substr(0, texto.find('~')));
}
