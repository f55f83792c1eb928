#pragma once
// The race screen on the sample data, brought to a named moment of an
// offline race of 20 bots: the grid, the start lights, racing (the camera on
// a mid-field car), racing in the rain, a pit stop, the finish, and after
// the flag.
#include <string>

#include "platform/draw/surface.h"

class TF_Principal;

namespace captura {

// "grid", "lights", "racing", "rain", "pitstop", "finish" or "flag" at the size; empty when
// the sample circuit cannot be loaded or the moment is never reached.
plat::Surface EscenaCarrera(TF_Principal& principal, const std::string& escena, int ancho, int alto);

}  // namespace captura
