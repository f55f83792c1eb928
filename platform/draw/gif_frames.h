#pragma once
// The frames of an animated GIF, decoded here (SDL_image gives only the
// first): each frame is the whole picture as it shows at that moment, the
// earlier frames' disposal applied, with its delay.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

struct GifFrame {
    // 0xAARRGGBB per pixel, rows top down; alpha 0 where nothing was drawn.
    std::vector<uint32_t> pixels;
    int delayMs = 0;
};

struct GifAnimation {
    int width = 0, height = 0;
    std::vector<GifFrame> frames;
};

// False with a short reason for anything that is not a whole GIF within
// the limits (4096 x 4096, 1000 frames, 32 M pixels in all); frames decoded before a fault in
// a later one are kept and the result is true when at least one decoded.
bool DecodeGifFrames(std::string_view bytes, GifAnimation& out, std::string* error = nullptr);

}  // namespace plat
