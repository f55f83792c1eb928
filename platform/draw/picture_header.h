#pragma once
// What a picture file's first bytes say: its format (from its bytes, never
// from its name) and the size of the image it holds, checked before anything
// is decoded, so that no decoder ever sees a size or layout it could
// mishandle.
#include <string_view>

namespace plat {

enum class PictureFormat { Unknown, Bmp, Png, Gif, Jpeg };

// The largest width or height a picture may have, and the most pixels: the
// largest picture a data folder holds, a circuit of 8192 x 4096 (a wider or
// taller one is measured, so that the editor can say what is wrong with it).
constexpr int MaxPictureSide = 16384;
constexpr long long MaxPicturePixels = 8192LL * 4096;
// The widest picture a surface holds: a row of 32-bit pixels must fit the
// 16-bit row length of the drawing library's surfaces.
constexpr int MaxPictureWidth = 16383;
// Picture files are read whole, up to an uncompressed BMP of the most
// pixels at 32 bits with the largest header and palette.
constexpr unsigned long long MaxPictureFileBytes = MaxPicturePixels * 4 + 64 * 1024;

struct PictureHeader {
    PictureFormat format = PictureFormat::Unknown;
    // The image's size: for a GIF its first image, not its logical screen.
    int width = 0, height = 0;
};

// The format by the file's signature.
PictureFormat PictureFormatOf(std::string_view bytes);
// False with the reason in *why when the bytes are not a BMP, PNG, GIF or
// JPEG whose header holds sizes of 1..MaxPictureSide (at most
// MaxPicturePixels in all, at most MaxPictureWidth across) and a layout the
// decoders handle (a BMP's header size, planes, depth, compression and the
// presence of its pixel data; a PNG's depth and colour type, enough data for
// its size and its chunks whole up to the end chunk, so that a PNG cut short
// is refused; a GIF's first image through its data; a JPEG's frame as the
// decoder itself reads it). Without `limitPixels` neither the total number
// of pixels, the width a surface holds, nor what decoding would cost for the
// bytes (a JPEG's, a PNG's or a run-length BMP's data too short for its
// size, the work of a JPEG's scans) is checked, the sides still are: what a
// picture declares, to say why it is refused.
bool ReadPictureHeader(std::string_view bytes, PictureHeader& header, const char** why = nullptr,
                       bool limitPixels = true);

// What a refusal's reason (a `why` above, or a loader's error ending in one)
// tells a user who could save the picture otherwise: its data too short for
// its size or its decoding work, the same for a CMYK JPEG (four colour
// components, each decoded at full size), or neither.
enum class PictureCostRefusal { None, DataTooShort, CmykDataTooShort };
PictureCostRefusal CostRefusalOf(std::string_view why);

}  // namespace plat
