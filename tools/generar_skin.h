#pragma once
// Writes the first skin, Skins/<name>.ini: its name and author, the car
// shadow and the gearbox figures (the pictures come with the race graphics).
#include <string>

#include "platform/core/paths.h"

namespace generador {

struct OpcionesSkin {
    std::string Fichero = "f1";
    std::string Nombre = "Formula 1";
    std::string Autor = "Brakkon";
};

bool GenerarSkin(const plat::BaseFolder& base, const OpcionesSkin& opciones, std::string& error);

}  // namespace generador
