#pragma once
// The screens the capture program can bring the program to, by name.
#include <functional>
#include <string>
#include <vector>

#include "platform/draw/surface.h"

namespace captura {

struct Pantalla {
    const char* nombre;
    const char* descripcion;
    // Brings the program there on the base folder already set and returns
    // what the user sees; empty when the screen could not be reached.
    std::function<plat::Surface()> Llevar;
};

const std::vector<Pantalla>& Pantallas();

}  // namespace captura
