#pragma once
// The pictures of the sample circuit, painted from the same layout as its grid.
#include "platform/draw/surface.h"
#include "tools/circuito_muestra.h"

namespace generador {

// The colour of the ground at a pixel, before trees and the start gantry.
plat::Color ColorSuelo(const CircuitoMuestra& circuito, int x, int y);

// The circuit picture, CircuitoMuestra::Ancho x Alto pixels at 32 bits.
plat::Surface PintarCircuito(const CircuitoMuestra& circuito);

// The picture shrunk (by averaging) to fit ancho x alto, centred on black.
plat::Surface Reducir(const plat::Surface& picture, int ancho, int alto);

}  // namespace generador
