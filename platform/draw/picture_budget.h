#pragma once
// What the pictures loaded together for one purpose may take (a circuit's
// furniture, a skin): each picture file is bounded by its own bytes, but a
// data file may name a thousand copies of one that decodes to 16 MB. A set
// may take so many pixels (what such a set of honest pictures needs),
// counted as decoded, never bought by a file's bytes: padding, comments and
// chunks no decoder reads buy nothing. A picture past that is refused, and
// the set says so.
#include <cstdint>
#include <string>

#include "platform/draw/surface.h"

namespace plat {

class PictureBudget {
public:
    explicit PictureBudget(uint64_t limitPixels) : limit_(limitPixels) {}

    // Loads the picture as LoadPicture does when its pixels, counted
    // `copies` times (a picture kept twice costs twice), fit what the
    // pictures taken may hold; an empty picture with the reason otherwise.
    // A picture that fails to load takes nothing.
    Surface Load(const std::string& path, std::string* error = nullptr, int bpp = 32, int copies = 1);
    // Takes `pixels` more (a picture made from one loaded, such as a
    // rotation sheet) when they fit; false, and refused counted, otherwise.
    bool Take(uint64_t pixels);

    uint64_t Pixels() const { return pixels_; }
    uint64_t Limit() const { return limit_; }
    // Pictures refused for the budget.
    int Refused() const { return refused_; }

private:
    uint64_t limit_;
    uint64_t pixels_ = 0;
    int refused_ = 0;
};

// A circuit's furniture for a circuit picture of the size: twice its pixels
// (an overhead layer covering it and as much again in buildings, stands and
// trees) and four pictures of 2048 x 2048 beyond, whatever the circuit, for
// each of `copies` copies kept of every picture (the weather's wet copies).
PictureBudget FurnitureBudget(int circuitWidth, int circuitHeight, int copies);
// A skin's pictures: four times the sample skin's whole folder.
PictureBudget SkinBudget();

}  // namespace plat
