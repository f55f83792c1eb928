#pragma once
// The sample pictures the program checks at start-up and the built-in
// pictures of its controls, drawn by code.
#include <string>

#include "platform/core/paths.h"
#include "platform/draw/surface.h"

namespace generador {

// The key colour of the sprites and of the splash (pixel 0,0 / bottom-left).
constexpr plat::Color ColorClave = plat::MakeColor(255, 0, 255);

// Graficos/Logo.bmp: the splash, shaped by its key colour.
plat::Surface PintarLogo();
// Coches/f1-zvk-zvk-ranvel.bmp: a single-seater seen from above, nose up,
// three square frames stacked.
plat::Surface PintarCoche();
// Mecanicos/f1-Default-pemo.bmp: the pit crew around an empty box, two frames.
plat::Surface PintarMecanicos();
// Paises/xx.gif: the neutral flag, 22 x 18.
plat::Surface PintarBandera();
// The check box's built-in pictures, 19 x 14 on teal: "CHECKED", "GRAYED", "UNCHECKED".
plat::Surface PintarGlifoCasilla(const std::string& nombre);

// Writes all of them under the base folder; false with the reason.
bool GenerarGraficos(const plat::BaseFolder& base, std::string& error);

}  // namespace generador
