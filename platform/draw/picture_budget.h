#pragma once
// What the pictures loaded together for one purpose may take (a circuit's
// furniture, a skin): each picture file is bounded by its own bytes, but a
// data file may name a thousand copies of one that decodes to 16 MB. A set
// may take some pixels whatever its bytes (what such a set of honest
// pictures needs), and beyond them a few pixels for each byte of the
// pictures taken; a picture past that is refused, and the set says so.
#include <cstdint>
#include <string>

#include "platform/draw/surface.h"

namespace plat {

class PictureBudget {
public:
    PictureBudget(uint64_t freePixels, uint64_t pixelsPerByte) : free_(freePixels), perByte_(pixelsPerByte) {}

    // Loads the picture as LoadPicture does when its pixels, counted
    // `copies` times (a picture kept twice costs twice), fit what the
    // pictures taken may hold with its bytes counted in; an empty picture
    // with the reason otherwise. A picture that fails to load takes nothing.
    Surface Load(const std::string& path, std::string* error = nullptr, int bpp = 32, int copies = 1);
    // Takes `pixels` more (a picture made from one loaded, such as a
    // rotation sheet) when they fit; false, and refused counted, otherwise.
    bool Take(uint64_t pixels);

    uint64_t Pixels() const { return pixels_; }
    uint64_t Limit() const { return free_ + perByte_ * bytes_; }
    // Pictures refused for the budget.
    int Refused() const { return refused_; }

private:
    uint64_t free_, perByte_;
    uint64_t pixels_ = 0, bytes_ = 0;
    int refused_ = 0;
};

// A circuit's furniture: four pictures of 2048 x 2048 (64 MB at 32 bits),
// or a sample circuit's a hundred times over; 64 pixels a byte beyond.
PictureBudget FurnitureBudget();
// A skin's pictures: four times the sample skin's whole folder.
PictureBudget SkinBudget();

}  // namespace plat
