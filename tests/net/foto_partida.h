#pragma once
// A line of brakkon-partida's "foto": "coche <number> <local 1|0> <x> <y>
// <state> <solid 1|0>".
#include <sstream>
#include <string>

namespace pruebas {

// The car's network state in such a line, empty when the line has none.
inline std::string EstadoEnFoto(const std::string& linea) {
    std::istringstream in(linea);
    std::string campo;
    for (int i = 0; i < 6; ++i)
        if (!(in >> campo)) return {};
    return campo;
}

}  // namespace pruebas
