#pragma once
// Writes a starting Brakkon.ini when the base folder has none (an existing
// one is the player's and stays as it is). The program runs on its built-in
// defaults without the file; this one only opens the game in a window.
#include <string>

#include "platform/core/paths.h"

namespace generador {

bool GenerarConfiguracion(const plat::BaseFolder& base, std::string& error);

}  // namespace generador
