/*
 * Translates keys between SDL symbols, virtual-key codes and names, with kTable as the single
 * source. On first use maps() expands the table into three arrays indexed by symbol or code, and
 * the lookups read those arrays instead of searching the rows. Zero is the no-key answer in both
 * directions. VkFromName scans the names, as there is no index by text.
 */
#include "platform/input/vk.h"

#include <SDL/SDL_keysym.h>

#include <array>
#include <cctype>

namespace plat {
namespace {

// P marks the row that also defines the way back from its code; A rows only map forward. Both
// macros are undefined after the table so that such short names do not reach later code.
#define P(s, v, n) {s, v, n, true}
#define A(s, v, n) {s, v, n, false}

// Give a code at most one P row: Maps applies rows in order, so a second would replace the first
// one's symbol and name. Names must be lower case and distinct, since VkFromName compares them
// with lowered text and takes the first match.
const KeyRow kTable[] = {
    P(SDLK_BACKSPACE, VK_BACK, "back space"), P(SDLK_TAB, VK_TAB, "tab"),
    P(SDLK_CLEAR, VK_CLEAR, "clear"), P(SDLK_RETURN, VK_RETURN, "enter"),
    A(SDLK_KP_ENTER, VK_RETURN, "enter"),
    P(SDLK_LSHIFT, VK_SHIFT, "shift"), A(SDLK_RSHIFT, VK_SHIFT, "shift"),
    P(SDLK_LCTRL, VK_CONTROL, "control"), A(SDLK_RCTRL, VK_CONTROL, "control"),
    P(SDLK_LALT, VK_MENU, "alt"), A(SDLK_RALT, VK_MENU, "alt"), A(SDLK_MODE, VK_MENU, "alt"),
    P(SDLK_PAUSE, VK_PAUSE, "pause"), P(SDLK_BREAK, VK_CANCEL, "break"),
    P(SDLK_CAPSLOCK, VK_CAPITAL, "caps lock"), P(SDLK_ESCAPE, VK_ESCAPE, "esc"),
    P(SDLK_SPACE, VK_SPACE, "space"), P(SDLK_PAGEUP, VK_PRIOR, "page up"),
    P(SDLK_PAGEDOWN, VK_NEXT, "page down"), P(SDLK_END, VK_END, "end"),
    P(SDLK_HOME, VK_HOME, "home"), P(SDLK_LEFT, VK_LEFT, "left"), P(SDLK_UP, VK_UP, "up"),
    P(SDLK_RIGHT, VK_RIGHT, "right"), P(SDLK_DOWN, VK_DOWN, "down"),
    P(SDLK_PRINT, VK_SNAPSHOT, "print screen"), A(SDLK_SYSREQ, VK_SNAPSHOT, "print screen"),
    P(SDLK_INSERT, VK_INSERT, "insert"), P(SDLK_DELETE, VK_DELETE, "delete"),
    P(SDLK_HELP, VK_HELP, "help"),
    P(SDLK_0, '0', "0"), P(SDLK_1, '1', "1"), P(SDLK_2, '2', "2"), P(SDLK_3, '3', "3"),
    P(SDLK_4, '4', "4"), P(SDLK_5, '5', "5"), P(SDLK_6, '6', "6"), P(SDLK_7, '7', "7"),
    P(SDLK_8, '8', "8"), P(SDLK_9, '9', "9"),
    P(SDLK_a, 'A', "a"), P(SDLK_b, 'B', "b"), P(SDLK_c, 'C', "c"), P(SDLK_d, 'D', "d"),
    P(SDLK_e, 'E', "e"), P(SDLK_f, 'F', "f"), P(SDLK_g, 'G', "g"), P(SDLK_h, 'H', "h"),
    P(SDLK_i, 'I', "i"), P(SDLK_j, 'J', "j"), P(SDLK_k, 'K', "k"), P(SDLK_l, 'L', "l"),
    P(SDLK_m, 'M', "m"), P(SDLK_n, 'N', "n"), P(SDLK_o, 'O', "o"), P(SDLK_p, 'P', "p"),
    P(SDLK_q, 'Q', "q"), P(SDLK_r, 'R', "r"), P(SDLK_s, 'S', "s"), P(SDLK_t, 'T', "t"),
    P(SDLK_u, 'U', "u"), P(SDLK_v, 'V', "v"), P(SDLK_w, 'W', "w"), P(SDLK_x, 'X', "x"),
    P(SDLK_y, 'Y', "y"), P(SDLK_z, 'Z', "z"),
    P(SDLK_LSUPER, VK_LWIN, "left windows"), P(SDLK_RSUPER, VK_RWIN, "right windows"),
    A(SDLK_LMETA, VK_LWIN, "left windows"), A(SDLK_RMETA, VK_RWIN, "right windows"),
    P(SDLK_MENU, VK_APPS, "application"),
    P(SDLK_KP0, VK_NUMPAD0, "num 0"), P(SDLK_KP1, VK_NUMPAD0 + 1, "num 1"),
    P(SDLK_KP2, VK_NUMPAD0 + 2, "num 2"), P(SDLK_KP3, VK_NUMPAD0 + 3, "num 3"),
    P(SDLK_KP4, VK_NUMPAD0 + 4, "num 4"), P(SDLK_KP5, VK_NUMPAD0 + 5, "num 5"),
    P(SDLK_KP6, VK_NUMPAD0 + 6, "num 6"), P(SDLK_KP7, VK_NUMPAD0 + 7, "num 7"),
    P(SDLK_KP8, VK_NUMPAD0 + 8, "num 8"), P(SDLK_KP9, VK_NUMPAD9, "num 9"),
    P(SDLK_KP_MULTIPLY, VK_MULTIPLY, "num *"), P(SDLK_KP_PLUS, VK_ADD, "num +"),
    P(SDLK_KP_MINUS, VK_SUBTRACT, "num -"), P(SDLK_KP_PERIOD, VK_DECIMAL, "num ."),
    P(SDLK_KP_DIVIDE, VK_DIVIDE, "num /"),
    P(SDLK_F1, VK_F1, "f1"), P(SDLK_F2, VK_F2, "f2"), P(SDLK_F3, VK_F3, "f3"),
    P(SDLK_F4, VK_F4, "f4"), P(SDLK_F5, VK_F5, "f5"), P(SDLK_F6, VK_F6, "f6"),
    P(SDLK_F7, VK_F7, "f7"), P(SDLK_F8, VK_F8, "f8"), P(SDLK_F9, VK_F9, "f9"),
    P(SDLK_F10, VK_F10, "f10"), P(SDLK_F11, VK_F11, "f11"), P(SDLK_F12, VK_F12, "f12"),
    P(SDLK_F13, VK_F13, "f13"), P(SDLK_F14, VK_F14, "f14"), P(SDLK_F15, VK_F15, "f15"),
    P(SDLK_NUMLOCK, VK_NUMLOCK, "num lock"), P(SDLK_SCROLLOCK, VK_SCROLL, "scroll lock"),
    // Punctuation as on a US keyboard; other layouts give SDL the same symbols
    // for the same printed characters.
    P(SDLK_SEMICOLON, VK_OEM_1, ";"), P(SDLK_EQUALS, VK_OEM_PLUS, "="),
    P(SDLK_COMMA, VK_OEM_COMMA, ","), P(SDLK_MINUS, VK_OEM_MINUS, "-"),
    P(SDLK_PERIOD, VK_OEM_PERIOD, "."), P(SDLK_SLASH, VK_OEM_2, "/"),
    P(SDLK_BACKQUOTE, VK_OEM_3, "`"), P(SDLK_LEFTBRACKET, VK_OEM_4, "["),
    P(SDLK_BACKSLASH, VK_OEM_5, "\\"), P(SDLK_RIGHTBRACKET, VK_OEM_6, "]"),
    P(SDLK_QUOTE, VK_OEM_7, "'"), P(SDLK_LESS, VK_OEM_102, "<"),
};

#undef P
#undef A

constexpr int kCount = sizeof(kTable) / sizeof(kTable[0]);

// toVk is indexed by SDL symbol, the other two by code. Slots without a row stay 0 or null, which
// the lookups return or test for. names points at the table's string literals, so it owns nothing.
struct Maps {
    std::array<uint16_t, SDLK_LAST> toVk{};
    std::array<int, 256> toSdl{};
    std::array<const char*, 256> names{};
    Maps() {
        for (const KeyRow& r : kTable) {
            toVk[r.sdl] = r.vk;
            // The keypad Enter row sets its toVk entry to 13 but leaves toSdl[13] as SDLK_RETURN.
            if (r.primary) {
                toSdl[r.vk] = r.sdl;
                names[r.vk] = r.name;
            }
        }
    }
};

// Built on the first call, so a lookup made during static initialisation still finds the arrays
// filled.
const Maps& maps() {
    static const Maps m;
    return m;
}

}  // namespace

const KeyRow* KeyTable(int& count) {
    count = kCount;
    return kTable;
}

uint16_t VkFromSdl(int sdlkey) {
    if (sdlkey <= 0 || sdlkey >= SDLK_LAST) return 0;
    return maps().toVk[sdlkey];
}

int SdlFromVk(uint16_t vk) { return vk < 256 ? maps().toSdl[vk] : 0; }

std::string VkName(uint16_t vk) {
    // The null test matters because a std::string cannot be built from a null pointer.
    if (vk >= 256 || !maps().names[vk]) return {};
    return maps().names[vk];
}

// "F12" is lowered to "f12" and found at code 123; empty text matches no name and gives 0.
uint16_t VkFromName(const std::string& name) {
    std::string low;
    // tolower is undefined for negative values other than EOF, which a plain char may hold, hence
    // the unsigned cast.
    for (char c : name) low += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Starts at 1 because 0 is the not-found answer.
    for (int vk = 1; vk < 256; ++vk)
        if (maps().names[vk] && low == maps().names[vk]) return static_cast<uint16_t>(vk);
    return 0;
}

}  // namespace plat
