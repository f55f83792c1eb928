#pragma once
// The alphabets of the skin's bitmap fonts (Windows-1252 bytes), shared by
// the font set-up and the sample skin that draws their glyph sheets.
#include <string_view>

namespace alfabetos {

// Small and big fonts ([Fonts] AlfabetoPeques, AlfabetoGrandes): 78 glyphs.
inline constexpr std::string_view kPeques =
    "0123456789 ?!/+_-=.,:;()<>ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// The TV-board font ([OSD] FontsAlfabeto): six rows of 26 glyphs.
inline constexpr std::string_view kOSD =
    "0123456789 ?!/+_-=.,:;()<>ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
    "\xAC\xF1\xD1^*[]{}$\x22\xB4\xBF\xA1\xBA\xAA\x5C%&\xE7\xC7|@#\xB7~\xE1\xE4\xE0\xE2\xC1\xC4\xC0\xC2\xE9\xEB\xE8"
    "\xEA\xC9\xCB\xC8\xCA\x80\xED \xEC\xEE\xCD \xCE\xCE \xF3\xF6\xF2\xF4\xD3\xD6\xD2\xD4\xFA\xFC\xF9\xFB\xDA\xDC"
    "\xD9\xDB~~~~~~~~~~";
static_assert(kPeques.size() == 78 && kOSD.size() == 156);
// Digits 0..9, and the litres figure of the second dashboard.
inline constexpr std::string_view kCifras = "0123456789";
inline constexpr std::string_view kLitros = "0123456789/?Lts";

}  // namespace alfabetos
