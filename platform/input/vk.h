#pragma once
// Keys as Windows virtual-key codes: the code the game stores in its INI and
// profile files. SDL 1.2 key symbols are translated through one table, in
// both directions, and every code has a short lower-case name.
#include <cstdint>
#include <string>

namespace plat {

// The virtual-key codes the program uses by name. Letters and main-row
// digits are their upper-case ASCII codes ('A' = 65, '0' = 48).
enum : uint16_t {
    VK_LBUTTON = 1, VK_RBUTTON = 2, VK_CANCEL = 3, VK_MBUTTON = 4,
    VK_BACK = 8, VK_TAB = 9, VK_CLEAR = 12, VK_RETURN = 13,
    VK_SHIFT = 16, VK_CONTROL = 17, VK_MENU = 18, VK_PAUSE = 19, VK_CAPITAL = 20,
    VK_ESCAPE = 27, VK_SPACE = 32, VK_PRIOR = 33, VK_NEXT = 34, VK_END = 35, VK_HOME = 36,
    VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40,
    VK_SNAPSHOT = 44, VK_INSERT = 45, VK_DELETE = 46, VK_HELP = 47,
    VK_LWIN = 91, VK_RWIN = 92, VK_APPS = 93,
    VK_NUMPAD0 = 96, VK_NUMPAD9 = 105, VK_MULTIPLY = 106, VK_ADD = 107,
    VK_SUBTRACT = 109, VK_DECIMAL = 110, VK_DIVIDE = 111,
    VK_F1 = 112, VK_F2, VK_F3, VK_F4, VK_F5, VK_F6, VK_F7, VK_F8, VK_F9, VK_F10,
    VK_F11, VK_F12, VK_F13, VK_F14, VK_F15,
    VK_NUMLOCK = 144, VK_SCROLL = 145,
    VK_OEM_1 = 186, VK_OEM_PLUS = 187, VK_OEM_COMMA = 188, VK_OEM_MINUS = 189,
    VK_OEM_PERIOD = 190, VK_OEM_2 = 191, VK_OEM_3 = 192, VK_OEM_4 = 219,
    VK_OEM_5 = 220, VK_OEM_6 = 221, VK_OEM_7 = 222, VK_OEM_102 = 226,
};

// One row of the key table. A row marked primary is the one SdlFromVk gives
// for its code; the other rows only translate SDL to VK (the right-hand
// Shift, the keypad Enter, ...).
struct KeyRow {
    int sdl;          // SDLKey
    uint16_t vk;
    const char* name;
    bool primary;
};

// The whole table, for listing and tests.
const KeyRow* KeyTable(int& count);

// SDL key symbol -> virtual-key code; 0 for a key the table does not list.
uint16_t VkFromSdl(int sdlkey);
// Virtual-key code -> the SDL key symbol of its primary row; 0 (SDLK_UNKNOWN) when none.
int SdlFromVk(uint16_t vk);
// The key's name ("enter", "f12", "a", "num 5"); empty for an unknown code.
std::string VkName(uint16_t vk);
// The code whose name is the text (case-insensitive); 0 when none.
uint16_t VkFromName(const std::string& name);

}  // namespace plat
