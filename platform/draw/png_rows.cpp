#include "platform/draw/png_rows.h"

#include <png.h>

#include <cstring>

#include "platform/draw/picture_header.h"

namespace plat {

namespace {

struct PngSource {
    const unsigned char* data;
    size_t size, at;
};

// The end of the bytes is an error: the library never reads past it.
void PngRead(png_structp png, png_bytep out, png_size_t count) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (count > source->size - source->at) png_error(png, "cut short");
    std::memcpy(out, source->data + source->at, count);
    source->at += count;
}

void PngFail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngQuiet(png_structp, png_const_charp) {}

}  // namespace

// No object with a destructor lives across the setjmp.
bool DecodePngRows(std::string_view bytes, int width, int height, uint8_t* const* rows) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFail, PngQuiet);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    PngSource source{reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 0};
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &source, PngRead);
    png_set_user_limits(png, MaxPictureSide, MaxPictureSide);
    // Every chunk but the picture's own (and its transparent colour) is
    // skipped unread: compressed texts and colour profiles cost up to a
    // thousand times their bytes to inflate, for nothing shown.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(png, info);
    if (static_cast<int>(png_get_image_width(png, info)) != width ||
        static_cast<int>(png_get_image_height(png, info)) != height) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_palette_to_rgb(png);
    png_set_expand_gray_1_2_4_to_8(png);
    png_set_gray_to_rgb(png);
    png_set_strip_16(png);
    png_set_strip_alpha(png);
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_read_image(png, const_cast<png_bytepp>(rows));
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace plat
