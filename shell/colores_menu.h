#pragma once
// The menu text colours of a skin: each key of the pages' sections colours
// the font (or the background) of the controls it names, and the chat
// colours are kept for the race screen and the Box page.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/ini_file.h"

namespace plat {
class TComponent;
}

struct ColoresChat {
    int32_t ColorChat = 0, ColorChatYo = 0, ColorChatCPU = 0, ColorChatOtro = 0, ColorChatAdmin = 0,
            ColorChatPrivado = 0;
};

// One colour key of the skin and what it colours.
struct ColorMenu {
    const char* seccion;
    const char* clave;
    const char* defecto;
    bool fondo;  // the background, not the font
    // Control names, blank-separated; a name ending in '*' stands for every
    // control whose name starts with what comes before it.
    const char* controles;
};
const std::vector<ColorMenu>& TablaColoresMenu();

// Reads every colour key of the skin and applies it to the controls of the
// form (and its dialogs) that exist; returns the chat colours.
ColoresChat AplicarColoresMenu(const plat::IniFile& skin, const std::vector<plat::TComponent*>& formas);
