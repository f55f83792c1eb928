#include "platform/draw/picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include <jpeglib.h>

namespace plat {

namespace {

uint32_t LE16(const unsigned char* p) { return p[0] | (p[1] << 8); }
uint32_t LE32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint32_t BE16(const unsigned char* p) { return (p[0] << 8) | p[1]; }
uint32_t BE32(const unsigned char* p) { return (static_cast<uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }

// Walks the JPEG markers up to the first start-of-frame.
bool JpegSize(std::ifstream& in, int& width, int& height) {
    in.seekg(2);
    unsigned char b[9];
    while (in.read(reinterpret_cast<char*>(b), 4)) {
        if (b[0] != 0xFF) return false;
        unsigned marker = b[1];
        if (marker == 0xFF) {  // fill byte: step one back
            in.seekg(-3, std::ios::cur);
            continue;
        }
        uint32_t len = BE16(b + 2);
        if (len < 2) return false;
        bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof) {
            if (!in.read(reinterpret_cast<char*>(b), 5)) return false;
            height = static_cast<int>(BE16(b + 1));
            width = static_cast<int>(BE16(b + 3));
            return true;
        }
        in.seekg(len - 2, std::ios::cur);
    }
    return false;
}

std::string TempBeside(const std::string& path) { return path + ".tmp"; }

bool Commit(const std::string& tmp, const std::string& path) {
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) std::filesystem::remove(tmp, ec);
    return !ec;
}

struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

void JpegFail(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }

// Writes the JPEG; kept apart so that no object with a destructor lives
// across the setjmp.
bool WriteJpeg(FILE* f, const std::vector<unsigned char>& rgb, int width, int height, int quality) {
    jpeg_compress_struct info;
    JpegError err;
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegFail;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, f);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<unsigned char*>(rgb.data()) + static_cast<size_t>(info.next_scanline) * width * 3;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

Surface LoadPicture(const std::string& path, std::string* error) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        if (error) *error = IMG_GetError();
        return Surface();
    }
    Surface result = Surface::Adopt(s, true);
    if (result.Bpp() != 32) result.SetBpp(32);
    return result;
}

bool PictureSize(const std::string& path, int& width, int& height) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    unsigned char h[32] = {0};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    std::streamsize got = in.gcount();
    in.clear();
    if (got >= 26 && h[0] == 'B' && h[1] == 'M') {
        uint32_t headerSize = LE32(h + 14);
        if (headerSize == 12) {  // the old OS/2 header holds 16-bit sizes
            width = static_cast<int>(LE16(h + 18));
            height = static_cast<int>(LE16(h + 20));
        } else {
            width = static_cast<int32_t>(LE32(h + 18));
            height = std::abs(static_cast<int32_t>(LE32(h + 22)));
        }
        return width >= 0 && height >= 0;
    }
    if (got >= 24 && h[0] == 0x89 && h[1] == 'P' && h[2] == 'N' && h[3] == 'G') {
        width = static_cast<int>(BE32(h + 16));
        height = static_cast<int>(BE32(h + 20));
        return true;
    }
    if (got >= 10 && h[0] == 'G' && h[1] == 'I' && h[2] == 'F') {
        width = static_cast<int>(LE16(h + 6));
        height = static_cast<int>(LE16(h + 8));
        return true;
    }
    if (got >= 4 && h[0] == 0xFF && h[1] == 0xD8) return JpegSize(in, width, height);
    Surface s = LoadPicture(path);
    if (s.Empty() && !s.Sdl()) return false;
    width = s.Width();
    height = s.Height();
    return true;
}

bool SaveBmp(const Surface& picture, const std::string& path) {
    if (!picture.Sdl()) return false;
    std::string tmp = TempBeside(path);
    if (SDL_SaveBMP(picture.Sdl(), tmp.c_str()) != 0) {
        std::error_code ec;
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return Commit(tmp, path);
}

bool SaveJpeg(const Surface& picture, const std::string& path, int quality) {
    if (picture.Empty()) return false;
    int w = picture.Width(), h = picture.Height();
    std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
    {
        Surface& p = const_cast<Surface&>(picture);
        SurfaceLock lock(p);
        if (!lock.ok()) return false;
        size_t i = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Color c = picture.ColorAt(x, y);
                rgb[i++] = RedOf(c);
                rgb[i++] = GreenOf(c);
                rgb[i++] = BlueOf(c);
            }
    }
    std::string tmp = TempBeside(path);
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    bool ok = WriteJpeg(f, rgb, w, h, std::clamp(quality, 1, 100));
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) {
        std::error_code ec;
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return Commit(tmp, path);
}

}  // namespace plat
