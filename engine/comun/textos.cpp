/*
 * Splits, replaces, counts and recases short texts and reads hex digits, working byte by byte and
 * without locale. The picture-name functions share two helpers, one that drops everything up to a
 * hyphen and one that keeps what comes before it, and chain them to reach a later part.
 */
#include "engine/comun/textos.h"

namespace {

// What follows the first "-" (at most 1000 characters); the whole text when
// there is none, which the callers below then find has no closing "-".
std::string_view TrasGuion(std::string_view texto) {
    size_t guion = texto.find('-');
    return guion == std::string_view::npos ? texto : texto.substr(guion + 1, 1000);
}

// What precedes the first "-"; empty when there is none.
std::string AntesDeGuion(std::string_view texto) {
    size_t guion = texto.find('-');
    return guion == std::string_view::npos ? std::string() : std::string(texto.substr(0, guion));
}

char Mayuscula(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char Minuscula(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string ReemplazarTodo(std::string_view buscado, std::string_view reemplazo, std::string_view texto) {
    // An empty search text would match at the same place without end, since the loop advances by
    // its length.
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

int ContarApariciones(std::string_view caracter, std::string_view texto) {
    if (caracter.size() != 1) return 0;
    int cuenta = 0;
    for (char c : texto) cuenta += c == caracter[0];
    return cuenta;
}

std::string Capitalizar(std::string_view texto) {
    std::string resultado(texto.substr(0, 50));
    // The case is set before trimming, so with a leading blank the blank takes the capital's
    // place: " ABC" gives "abc".
    for (size_t i = 0; i < resultado.size(); ++i) resultado[i] = i == 0 ? Mayuscula(resultado[i]) : Minuscula(resultado[i]);
    size_t inicio = 0, fin = resultado.size();
    while (inicio < fin && static_cast<uint8_t>(resultado[inicio]) <= ' ') ++inicio;
    while (fin > inicio && static_cast<uint8_t>(resultado[fin - 1]) <= ' ') --fin;
    return resultado.substr(inicio, fin - inicio);
}

std::string ParteTipo(std::string_view nombre) { return AntesDeGuion(nombre); }

std::string ParteMarca(std::string_view nombre) {
    if (nombre.find('-') == std::string_view::npos) return {};
    return AntesDeGuion(TrasGuion(nombre));
}

std::string ParteModelo(std::string_view nombre) {
    std::string_view marca = TrasGuion(nombre);
    // Both closing hyphens must exist: "f1-make-model-x.bmp" gives "model", while "f1-make" gives
    // an empty text.
    if (nombre.find('-') == std::string_view::npos || marca.find('-') == std::string_view::npos) return {};
    return AntesDeGuion(TrasGuion(marca));
}

std::string ParteAutor(std::string_view nombre) {
    std::string_view resto = nombre;
    for (int guiones = 0; guiones < 3; ++guiones) {
        // Without this test a name with fewer than three hyphens would return its last piece as
        // the author.
        if (resto.find('-') == std::string_view::npos) return {};
        resto = TrasGuion(resto);
    }
    // With no "." find returns npos and the whole rest is kept; further hyphens stay in the author
    // too.
    return std::string(resto.substr(0, resto.find('.')));
}

int ValorLetraHex(char letra) {
    if (letra >= 'A' && letra <= 'F') return letra - 'A' + 10;
    if (letra >= 'a' && letra <= 'f') return letra - 'a' + 10;
    return 0;
}

uint8_t ParHexAByte(char alto, char bajo) {
    // "7F" gives 7 * 16 + 15 = 127; a character that is no hex digit counts as 0, so "G1" gives 1.
    auto valor = [](char c) { return c >= '0' && c <= '9' ? c - '0' : ValorLetraHex(c); };
    return static_cast<uint8_t>((valor(alto) * 16 + valor(bajo)) & 0xFF);
}
