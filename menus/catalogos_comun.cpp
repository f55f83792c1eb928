/*
 * Stateless helpers that split index texts into lines, read their counts and put names into the
 * form in which the catalogues compare them.
 */
#include "menus/catalogos_comun.h"

#include <algorithm>

#include "platform/core/rtl_strings.h"

std::vector<std::string> Lineas(std::string_view texto) {
    std::vector<std::string> l;
    size_t i = 0;
    // Blank lines inside the text are kept, but a final line break adds none: "a\r\n\r\nb\r\n"
    // gives "a", "" and "b".
    while (i < texto.size()) {
        size_t fin = texto.find('\n', i);
        if (fin == std::string_view::npos) fin = texto.size();
        std::string linea(texto.substr(i, fin - i));
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        l.push_back(std::move(linea));
        i = fin + 1;
    }
    return l;
}

int NumeroDecimal(const std::string& texto) {
    const std::string t = rtl::Trim(texto);
    // Nine digits at most, so that the value fits an int and stoi cannot throw; a sign also gives
    // 0.
    if (t.empty() || t.size() > 9 || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return std::stoi(t);
}

std::string Mayusculas(std::string_view s) { return rtl::UpperCase(s); }
std::string Minusculas(std::string_view s) { return rtl::LowerCase(s); }

std::string SinExtension(const std::string& nombre) {
    const size_t punto = nombre.rfind('.');
    return punto == std::string::npos ? nombre : nombre.substr(0, punto);
}

// The comparison is exact, so callers bring both sides to the same case first.
int Indice(const std::vector<std::string>& lista, const std::string& valor) {
    const auto it = std::find(lista.begin(), lista.end(), valor);
    return it == lista.end() ? -1 : static_cast<int>(it - lista.begin());
}
