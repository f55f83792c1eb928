#pragma once
// Colours as the skin and circuit files write them, and the colour ramps of
// the screens.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>
// Colours are red + green x 256 + blue x 65536; -1 is no colour. A colour
// with its top byte set names a system colour by its index in the low byte.

// "-1" gives -1; otherwise hex pairs red, green, blue, read up to the end or
// the first pair that is not two hex digits (the rest stays 0).
int32_t TextoAColor(std::string_view texto);
// Plain RGB of a colour: system colours become their value in the classic
// default scheme; others lose their top byte.
int32_t ColorARGB(int32_t color);
// Fills `tabla` with a ramp through 2 or 3 colours (255 entries for two, 256
// for three, the middle colour twice). Any other count throws
// std::invalid_argument and leaves the table untouched.
void CrearDegradado(const std::vector<int32_t>& colores, std::array<int32_t, 256>& tabla);
