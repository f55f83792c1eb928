#pragma once
// Championships and races of the service's list, as the tests write them.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "web/datos_campeonatos.h"

namespace campeonatos_prueba {

inline TCarrerasCampeonatos Carrera(std::string nombre, double fecha, int16_t numero = 0) {
    TCarrerasCampeonatos r;
    r.Nombre = std::move(nombre);
    r.Fecha = fecha;
    r.NumeroCarrera = numero;
    return r;
}

inline TCampeonatos Campeonato(std::string codigo, std::string nombre, std::vector<TCarrerasCampeonatos> carreras) {
    TCampeonatos c;
    c.Codigo = std::move(codigo);
    c.Nombre = std::move(nombre);
    c.Carreras = std::move(carreras);
    return c;
}

}  // namespace campeonatos_prueba
