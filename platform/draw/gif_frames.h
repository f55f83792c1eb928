#pragma once
// GIF pictures, decoded here rather than by SDL_image, whose decoder can loop
// for ever on a few hostile bytes. Every step of the LZW decoder takes input
// or gives a pixel, and an image whose data cannot code all of its pixels is
// refused before anything is allocated, so the work is bounded by the file's
// size and the picture caps.
//
// Between blocks, bytes that open no block are skipped, as the format's first
// version asks.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// The largest width or height of a GIF: the program's GIFs are flags,
// banners, a loading strip and the results report's pictures, the largest
// of them 709 x 387.
constexpr int MaxGifSide = 2048;

// The first image of a GIF as the picture loader shows it: at its own size
// (not the logical screen's), rows top down, each pixel an index into the
// palette (0xRRGGBB per entry; the transparent index shows its colour, an
// index beyond the palette black).
struct GifStill {
    int width = 0, height = 0;
    std::vector<uint8_t> indices;
    std::vector<uint32_t> palette;
    uint32_t Color(int x, int y) const {
        const uint8_t i = indices[static_cast<size_t>(y) * width + x];
        return i < palette.size() ? palette[i] : 0;
    }
};

// Checks the blocks up to and through the first image, without decoding it:
// its sides within MaxGifSide, a code size the format allows, and data long
// enough to code every pixel. False with a short reason otherwise.
bool CheckGifFirstImage(std::string_view bytes, int& width, int& height, const char** why = nullptr);
// Decodes the first image; false with a short reason as above.
bool DecodeGifStill(std::string_view bytes, GifStill& out, std::string* error = nullptr);

// The frames of an animated GIF: each frame is the whole picture as it shows
// at that moment, the earlier frames' disposal applied, with its delay.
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
// the limits (MaxGifSide, 1000 frames, 16 M pixels in all and beyond one
// canvas of MaxGifSide squared at most 1024 a byte of the file, counted both
// as the frames given and as the indices decoded for them); frames decoded
// before a fault in a later one are kept and the result is true when at
// least one decoded. Only the first `maxFrames` are decoded (a still
// picture needs the first): the blocks after them are not even read.
bool DecodeGifFrames(std::string_view bytes, GifAnimation& out, std::string* error = nullptr,
                     size_t maxFrames = SIZE_MAX);

}  // namespace plat
