#pragma once
// Saves a dialog's picture when BRAKKON_CAPTURAS names a folder (to look at
// the screens the tests drive).
#include <SDL/SDL.h>

#include <cstdlib>
#include <string>

#include "platform/forms/form.h"

inline void CapturarDialogo(plat::TForm& f, const std::string& nombre) {
    const char* carpeta = std::getenv("BRAKKON_CAPTURAS");
    if (!carpeta) return;
    if (SDL_Surface* s = f.RenderSurface()) SDL_SaveBMP(s, (std::string(carpeta) + "/" + nombre + ".bmp").c_str());
}
