#pragma once
// Writes the sample circuit's folder: Circuitos/<folder>/ with the circuit
// picture, the preview, Datos.trk and Info.ini.
#include <string>

#include "platform/core/paths.h"
#include "tools/circuito_muestra.h"

namespace generador {

struct OpcionesCircuito {
    std::string Carpeta = "Brakkonring";
    // False writes a plain picture of the right size instead of painting it
    // (quick runs; the grid and Info.ini are the same).
    bool Pintar = true;
};

// False with the reason in `error` when a file cannot be written.
bool GenerarCircuito(const plat::BaseFolder& base, const OpcionesCircuito& opciones, std::string& error);
bool GenerarCircuito(const plat::BaseFolder& base, const CircuitoMuestra& muestra, const OpcionesCircuito& opciones,
                     std::string& error);

}  // namespace generador
