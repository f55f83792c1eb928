#pragma once
// Picture files: BMP, PNG, GIF and JPEG in, BMP and JPEG out.
#include <string>

#include "platform/draw/surface.h"

namespace plat {

// Loads a picture as a 32-bit surface. Empty on failure, with the reason in
// *error when given.
Surface LoadPicture(const std::string& path, std::string* error = nullptr);

// The size of a picture, read from its header for BMP, PNG, GIF and JPEG
// (other formats are decoded). False when the file is missing or unreadable.
bool PictureSize(const std::string& path, int& width, int& height);

// Writers put the file beside the target under a temporary name and rename
// it over the target, so a failed write leaves the old file as it was.
bool SaveBmp(const Surface& picture, const std::string& path);
// quality 1..100.
bool SaveJpeg(const Surface& picture, const std::string& path, int quality);

}  // namespace plat
