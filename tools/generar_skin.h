#pragma once
// Writes the first skin, Skins/<name>.ini, with every key, and draws its
// pictures into Graficos/: race graphics, dashboards, TV boards, bitmap-font
// sheets and menu pictures, in one palette.
#include <string>

#include "platform/core/paths.h"

namespace generador {

struct OpcionesSkin {
    std::string Fichero = "f1";
    std::string Nombre = "Formula 1";
    std::string Autor = "Brakkon";
    // Also draw the pictures (a second skin can reuse the first one's).
    bool Graficos = true;
};

bool GenerarSkin(const plat::BaseFolder& base, const OpcionesSkin& opciones, std::string& error);

}  // namespace generador
