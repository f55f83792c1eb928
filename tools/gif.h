#pragma once
// A small GIF writer for the sample pictures: one image, a global colour
// table of the picture's own colours (at most 256) and LZW data that never
// builds a string (a clear code before each run of plain codes), which
// every GIF reader decodes.
#include <string>

#include "platform/draw/surface.h"

namespace generador {

// The GIF89a file of the picture; empty when it has more than 256 colours.
std::string CodificarGif(const plat::Surface& picture);

}  // namespace generador
