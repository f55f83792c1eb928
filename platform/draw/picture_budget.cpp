/*
 * Charges pictures against a shared pixel allowance before decoding them, so a refused one costs a
 * file read and header check but no surface. Load charges through Take, then decodes the bytes it
 * already read. The functions at the end set the allowance for each purpose.
 */
#include "platform/draw/picture_budget.h"

#include <algorithm>

#include "platform/core/paths.h"
#include "platform/draw/picture.h"
#include "platform/draw/picture_header.h"

namespace plat {

Surface PictureBudget::Load(const std::string& path, std::string* error, int bpp, int copies) {
    std::string bytes;
    PictureHeader header;
    const char* why = nullptr;
    if (!ReadWholeFile(path, bytes, MaxPictureFileBytes)) {
        if (error) *error = "cannot read " + path;
        return Surface();
    }
    if (!ReadPictureHeader(bytes, header, &why)) {
        if (error) *error = path + ": " + why;
        return Surface();
    }
    const uint64_t pixels = static_cast<uint64_t>(header.width) * static_cast<uint64_t>(header.height) *
                            static_cast<uint64_t>(copies < 1 ? 1 : copies);
    if (!Take(pixels)) {
        if (error) *error = path + ": beyond what the pictures loaded with it may take together";
        return Surface();
    }
    Surface s = LoadPictureBytes(bytes, error, bpp);
    if (s.Empty()) {
        // The charge came before decoding, so a failure gives it back; refused_ counts only budget
        // refusals.
        pixels_ -= pixels;
        if (error) *error = path + ": " + *error;
    }
    return s;
}

bool PictureBudget::Take(uint64_t pixels) {
    // Landing exactly on the limit fits. A refusal leaves pixels_ alone, so a smaller picture may
    // still fit later.
    if (pixels_ + pixels > limit_) {
        ++refused_;
        return false;
    }
    pixels_ += pixels;
    return true;
}

PictureBudget FurnitureBudget(int circuitWidth, int circuitHeight, int copies) {
    // A circuit that did not load counts as none; no circuit is larger than
    // a picture may be.
    const uint64_t circuit = std::min<uint64_t>(static_cast<uint64_t>(std::max(circuitWidth, 0)) *
                                                    static_cast<uint64_t>(std::max(circuitHeight, 0)),
                                                MaxPicturePixels);
    // A 4096 x 2048 circuit with one copy gets 16777216 + 16777216 = 33554432 pixels; no circuit
    // still gets 16777216.
    return PictureBudget((2 * circuit + 4ull * 2048 * 2048) * static_cast<uint64_t>(std::max(copies, 1)));
}

PictureBudget SkinBudget() { return PictureBudget(32ull * 1024 * 1024); }

}  // namespace plat
