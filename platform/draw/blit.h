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

// SourcePixelAt for many pixels of one draw: the turn and the sizes are
// prepared once, each pixel maps the same way (in 16.16 fixed point).
class SourceMapping {
public:
    SourceMapping(const Rect& target, int srcW, int srcH, int angle);
    bool At(int x, int y, int& u, int& v) const {
        if (!valid_) return false;
        const int64_t dx2 = 2 * int64_t{x} + 1 - originX2_, dy2 = 2 * int64_t{y} + 1 - originY2_;
        const int64_t u2 = cosF_ * dx2 + sinF_ * dy2 + (int64_t{target_.w} << kShift);
        const int64_t v2 = -sinF_ * dx2 + cosF_ * dy2 + (int64_t{target_.h} << kShift);
        // Unstretched (the common case of a hit test), the scale is a halving.
        const int64_t fu = srcW_ == target_.w ? u2 >> 1 : Scale(u2, srcW_, target_.w);
        const int64_t fv = srcH_ == target_.h ? v2 >> 1 : Scale(v2, srcH_, target_.h);
        if (fu < 0 || fv < 0) return false;
        const int64_t su = fu >> kShift, sv = fv >> kShift;
        if (su >= srcW_ || sv >= srcH_) return false;
        u = static_cast<int>(su);
        v = static_cast<int>(sv);
        return true;
    }

private:
    static constexpr int kShift = 16;
    // floor(a * src / (2 * target)).
    static int64_t Scale(int64_t a, int src, int target);

    Rect target_;
    int srcW_, srcH_;
    bool valid_ = false;
    int64_t originX2_ = 0, originY2_ = 0;  // twice the target's centre
    int64_t cosF_ = 0, sinF_ = 0;
};

}  // namespace plat
