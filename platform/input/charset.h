#pragma once
// Windows-1252, the program's text encoding, against Unicode: typed
// characters arrive from SDL as UCS-2 and are stored as 1252 bytes; text
// goes to SDL_ttf as UTF-8.
#include <cstdint>
#include <string>

namespace plat {

// The 1252 byte of a Unicode character; 0 when 1252 has no such character.
uint8_t UnicodeToWindows1252(uint32_t code);
// The Unicode character of a 1252 byte (the five unassigned bytes map to themselves).
uint32_t Windows1252ToUnicode(uint8_t byte);
std::string Windows1252ToUtf8(const std::string& text);

}  // namespace plat
