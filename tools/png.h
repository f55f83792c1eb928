#pragma once
// A PNG writer (for captures and contact sheets): 24-bit RGB, stored (uncompressed) deflate
// blocks, so it needs no compression library.
#include <string>

#include "platform/draw/surface.h"

namespace generador {

bool GuardarPng(const plat::Surface& imagen, const std::string& ruta);

}  // namespace generador
