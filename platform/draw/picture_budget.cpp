#include "platform/draw/picture_budget.h"

#include "platform/core/paths.h"
#include "platform/draw/picture.h"
#include "platform/draw/picture_header.h"

namespace plat {

namespace {

// As LoadPicture reads them.
constexpr uint64_t kBudgetMaxBytes = 64ull * 1024 * 1024;
constexpr uint64_t kBudgetPixelsPerByte = 64;

}  // namespace

Surface PictureBudget::Load(const std::string& path, std::string* error, int bpp, int copies) {
    std::string bytes;
    PictureHeader header;
    const char* why = nullptr;
    if (!ReadWholeFile(path, bytes, kBudgetMaxBytes)) {
        if (error) *error = "cannot read " + path;
        return Surface();
    }
    if (!ReadPictureHeader(bytes, header, &why)) {
        if (error) *error = path + ": " + why;
        return Surface();
    }
    const uint64_t pixels = static_cast<uint64_t>(header.width) * static_cast<uint64_t>(header.height) *
                            static_cast<uint64_t>(copies < 1 ? 1 : copies);
    bytes_ += bytes.size();
    if (!Take(pixels)) {
        bytes_ -= bytes.size();
        if (error) *error = path + ": beyond what the pictures loaded with it may take together";
        return Surface();
    }
    Surface s = LoadPictureBytes(bytes, error, bpp);
    if (s.Empty()) {
        pixels_ -= pixels;
        bytes_ -= bytes.size();
        if (error) *error = path + ": " + *error;
    }
    return s;
}

bool PictureBudget::Take(uint64_t pixels) {
    if (pixels_ + pixels > Limit()) {
        ++refused_;
        return false;
    }
    pixels_ += pixels;
    return true;
}

PictureBudget FurnitureBudget() { return PictureBudget(4ull * 2048 * 2048, kBudgetPixelsPerByte); }

PictureBudget SkinBudget() { return PictureBudget(32ull * 1024 * 1024, kBudgetPixelsPerByte); }

}  // namespace plat
