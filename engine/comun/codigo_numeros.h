#pragma once
// The small codecs every message, lap frame and scrambled file is built from:
// whole numbers as one or two characters that are never NUL, tab, line breaks
// or the record separators, and lap times as three characters.
#include <cstdint>
#include <string>
#include <string_view>

// ---- One-byte number code ----
// A whole number 0..249 as one character. The characters 0, 9, 10, 13, 30 and
// 31 never appear: those values travel as 250..255.

// |n| capped at 249, as one coded character.
char CodificarByte(int16_t n);
// The value of a coded character; 250..255 give 0, 9, 10, 13, 30, 31 and any
// other character gives its own code.
int16_t DecodificarByte(char c);
// The value of the first character of the text (0 for an empty text).
int16_t DecodificarByte(std::string_view texto);

// A number 0..62499 as two coded characters, high character first
// (n div 250, then n mod 250); values outside are held to that range.
std::string CodificarDosBytes(int32_t n);
// value(first) x 250 + value(second); 0 for a text shorter than two characters.
int32_t DecodificarDosBytes(std::string_view texto);

// ---- Lap-time code ----
// A time (day fraction) below LimiteTiempoValido as three characters to the
// millisecond: minutes + 128 (+64 from 500 ms), seconds + 128 (+64 from a
// further 250 ms), then the remaining milliseconds coded. Longer times (and
// negative ones of an hour or more) are sent as 59:59.999.
std::string CodificarTiempo(double tiempo);
// The time of a lap-time code; 0 for a code that is no valid time or a text
// shorter than three characters.
double DecodificarTiempo(std::string_view codigo);
