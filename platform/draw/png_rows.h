#pragma once
// PNG pictures decoded by the image library under a reader of ours that
// treats the end of the bytes as an error: a file cut short ends in a
// refusal, never in the library reading a stale chunk again and again.
#include <cstdint>
#include <string_view>

namespace plat {

// Decodes a PNG of the given size into `rows` (one pointer per row, each
// with room for `width` 32-bit pixels) as 0x00RRGGBB: palette and grey
// pictures in their colours, 16-bit samples cut to 8, alpha and the
// transparent colour dropped (the game's pictures mark transparency with a
// colour key). False on any error, a size other than the given one included.
bool DecodePngRows(std::string_view bytes, int width, int height, uint8_t* const* rows);

}  // namespace plat
