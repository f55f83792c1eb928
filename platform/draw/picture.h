#pragma once
// Picture files: BMP, PNG, GIF and JPEG in, BMP and JPEG out.
#include <string>

#include "platform/draw/surface.h"

namespace plat {

// Loads a BMP, PNG, GIF or JPEG picture (the format told by its bytes) from
// a regular file as a 32-bit surface, or a 16-bit one (RGB565) with bpp 16
// (a JPEG is then decoded straight into it). Its header is checked before
// it is decoded and what the decoder gives is checked before it is
// converted. Empty on every failure, with the reason in *error when given;
// never throws.
Surface LoadPicture(const std::string& path, std::string* error = nullptr, int bpp = 32);
// The same for a picture already in memory (a page's picture from the web).
Surface LoadPictureBytes(const std::string& bytes, std::string* error = nullptr, int bpp = 32);

// The size LoadPicture gives the picture, read from its checked header (a
// GIF's first image, not its logical screen). False when LoadPicture would
// refuse the header or the file.
bool PictureSize(const std::string& path, int& width, int& height);
// The size the header declares, also beyond the pixel cap that LoadPicture
// keeps: for telling the user that a picture is too large.
bool DeclaredPictureSize(const std::string& path, int& width, int& height);

// Writers go through the atomic writer (a unique temporary file beside the
// target, flushed, renamed over it; a link at the target is replaced, never
// followed), so a failed write leaves the old file as it was.
bool SaveBmp(const Surface& picture, const std::string& path);
// quality 1..100.
bool SaveJpeg(const Surface& picture, const std::string& path, int quality);

}  // namespace plat
