#pragma once
// The sprite blit: a rectangle of a picture drawn into a target rectangle,
// stretched when the sizes differ, turned about the target's centre, with a
// colour key, an opacity and a blend mode. Pixels are sampled at their
// centres with no filtering, so quarter turns and plain copies are exact.
#include <cstdint>
#include <optional>

#include "platform/draw/surface.h"

namespace plat {

enum class BlendMode { Normal, Add };

struct BlitOptions {
    // A raw pixel value of the source that is not drawn.
    std::optional<uint32_t> key;
    // 0 draws nothing, 255 covers. Normal: d + (s - d) * alpha / 255;
    // Add: d + s * alpha / 255, each channel clamped at 255.
    int alpha = 255;
    BlendMode mode = BlendMode::Normal;
    // A full turn is 256; positive turns clockwise on the screen.
    int angle = 0;
};

void Blit(Surface& dst, const Rect& target, const Surface& src, const Rect& srcRect, const BlitOptions& options = {});

// The source pixel (u, v) of a srcW x srcH rectangle that Blit puts at the
// target pixel (x, y) when drawing into the target rectangle at the angle:
// the exact inverse of the drawing, for hit tests. False where nothing of
// the source lands.
bool SourcePixelAt(const Rect& target, int srcW, int srcH, int angle, int x, int y, int& u, int& v);

}  // namespace plat
