#include "platform/draw/picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/core/paths.h"
#include "platform/draw/blit_rows.h"
#include "platform/draw/gif_frames.h"
#include "platform/draw/jpeg_frame.h"
#include "platform/draw/jpeg_work.h"
#include "platform/draw/picture_header.h"
#include "platform/draw/png_rows.h"

namespace plat {

namespace {

void SetError(std::string* error, const std::string& why) {
    if (error) *error = why;
}

// GIFs are decoded by our own bounded decoder (see gif_frames.h), PNGs by
// the image library under a reader of ours (see png_rows.h).
SDL_Surface* Decode(PictureFormat format, SDL_RWops* rw) {
    switch (format) {
        case PictureFormat::Bmp: return IMG_LoadBMP_RW(rw);
        case PictureFormat::Jpeg: return IMG_LoadJPG_RW(rw);
        case PictureFormat::Png:
        case PictureFormat::Gif:
        case PictureFormat::Unknown: break;
    }
    return nullptr;
}

Surface GifSurface(const std::string& bytes, std::string* error) {
    GifStill still;
    if (!DecodeGifStill(bytes, still, error)) return Surface();
    // A software surface of ours, 0x00RRGGBB per pixel like the palette.
    Surface s(still.width, still.height, 32);
    for (int y = 0; y < still.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(s.Row(y));
        for (int x = 0; x < still.width; ++x) row[x] = still.Color(x, y);
    }
    return s;
}

// What the decoder gave is a picture of the header's size in a layout the
// conversion reads safely.
bool Usable(const SDL_Surface* s, const PictureHeader& h) {
    if (!s || !s->format || !s->pixels || s->w != h.width || s->h != h.height) return false;
    const SDL_PixelFormat& f = *s->format;
    const int bits = f.BitsPerPixel, bytes = f.BytesPerPixel;
    const bool depthOk = (bits == 8 && bytes == 1) || ((bits == 15 || bits == 16) && bytes == 2) ||
                         (bits == 24 && bytes == 3) || (bits == 32 && bytes == 4);
    if (!depthOk) return false;
    if (bits == 8 && (!f.palette || !f.palette->colors || f.palette->ncolors <= 0)) return false;
    return s->pitch >= static_cast<int64_t>(s->w) * bytes;
}


// The bytes of the file the decoder has read.
uint64_t ReadSoFar(const jpeg_decompress_struct& info, const std::string& bytes) {
    return bytes.size() - info.src->bytes_in_buffer;
}

// The scan whose header the decoder has just read, added to the work: false
// when the scans so far cost more than the bytes it read of those before
// (`read`) and this scan's data pay for.
bool StartPaidScan(const jpeg_decompress_struct& info, const std::string& bytes, uint64_t read, JpegWork& work) {
    int ids[MAX_COMPS_IN_SCAN] = {};
    const int count = std::clamp(info.comps_in_scan, 0, MAX_COMPS_IN_SCAN);
    for (int i = 0; i < count; ++i) ids[i] = info.cur_comp_info[i]->component_id;
    work.AddScan(ids, count, info.Ss, info.Se, info.Ah);
    return work.Scans() <= MaxJpegScans && work.ScansPaidBy(read + JpegScanDataFrom(bytes, ReadSoFar(info, bytes)));
}

// Reads every scan of a progressive frame into the decoder's blocks (the
// decoder started in buffered-image mode), each scan paid for as it starts
// and the whole frame at the end by the bytes the decoder read of the scans
// before: data the decoder skips at a scan's end, which the check before
// decoding counts, buys at most that one scan.
bool ReadPaidScans(jpeg_decompress_struct& info, const std::string& bytes) {
    JpegWork work(FrameOf(info));
    uint64_t read = 0, start = ReadSoFar(info, bytes);
    if (!StartPaidScan(info, bytes, read, work)) return false;
    for (;;) {
        const int step = jpeg_consume_input(&info);
        if (step == JPEG_SUSPENDED) return false;
        if (step == JPEG_REACHED_EOI) break;
        if (step == JPEG_SCAN_COMPLETED) read += ReadSoFar(info, bytes) - start;
        if (step == JPEG_REACHED_SOS) {
            start = ReadSoFar(info, bytes);
            if (!StartPaidScan(info, bytes, read, work)) return false;
        }
    }
    return work.WholePaidBy(read);
}

// Decodes a JPEG of the given size straight into 32-bit rows of ours
// (0x00RRGGBB): a circuit picture of 8192 x 4096 then needs no 24-bit copy
// beside it. Given `row` (room for one row of 32-bit pixels), each row is
// decoded there and cut into 16-bit (RGB565) rows instead, with no 32-bit
// picture at all. OtherColourSpace for a colour space other than grey,
// YCbCr or RGB (a progressive one's scans read and paid for first);
// TooCostly (CmykTooCostly for four components) for a progressive frame
// whose scans' data read pay for less than it costs. Kept apart so that no
// object with a destructor lives across the setjmp.
enum class JpegDecoded { Done, OtherColourSpace, TooCostly, CmykTooCostly, Failed };

JpegDecoded DecodeJpegRows(const std::string& bytes, int width, int height, uint8_t* pixels, int pitch,
                           uint32_t* row565) {
    jpeg_decompress_struct info;
    JpegError err;
    UseJpegError(reinterpret_cast<j_common_ptr>(&info), err);
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        return JpegDecoded::Failed;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    const bool espacio = info.jpeg_color_space == JCS_GRAYSCALE || info.jpeg_color_space == JCS_YCbCr ||
                         info.jpeg_color_space == JCS_RGB;
    if (static_cast<int>(info.image_width) != width || static_cast<int>(info.image_height) != height) {
        jpeg_destroy_decompress(&info);
        return JpegDecoded::Failed;
    }
    const bool progresivo = info.progressive_mode != 0;
    if (espacio) info.out_color_space = JCS_EXT_BGRX;
    info.buffered_image = progresivo ? TRUE : FALSE;
    if (!espacio && !progresivo) {
        jpeg_destroy_decompress(&info);
        return JpegDecoded::OtherColourSpace;
    }
    jpeg_start_decompress(&info);
    if (progresivo) {
        const bool pagado = ReadPaidScans(info, bytes), cmyk = info.num_components == 4;
        if (!pagado || !espacio) {
            jpeg_destroy_decompress(&info);
            if (pagado) return JpegDecoded::OtherColourSpace;
            return cmyk ? JpegDecoded::CmykTooCostly : JpegDecoded::TooCostly;
        }
        jpeg_start_output(&info, info.input_scan_number);
    }
    while (info.output_scanline < info.output_height) {
        uint8_t* out = pixels + static_cast<ptrdiff_t>(info.output_scanline) * pitch;
        uint8_t* row = row565 ? reinterpret_cast<uint8_t*>(row565) : out;
        JSAMPROW sample = row;
        jpeg_read_scanlines(&info, &sample, 1);
        if (row565) {
            rows::To565(reinterpret_cast<uint16_t*>(out), row565, width);
            continue;
        }
        // libjpeg fills the unused byte with 0xFF; ours holds 0.
        for (int x = 0; x < width; ++x) row[x * 4 + 3] = 0;
    }
    if (progresivo) jpeg_finish_output(&info);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return JpegDecoded::Done;
}

// A PNG into a 32-bit surface of ours.
Surface PngSurface(const std::string& bytes, const PictureHeader& header, std::string* error) {
    Surface s(header.width, header.height, 32);
    std::vector<uint8_t*> rows(static_cast<size_t>(header.height));
    for (int y = 0; y < header.height; ++y) rows[static_cast<size_t>(y)] = s.Row(y);
    if (DecodePngRows(bytes, header.width, header.height, rows.data())) return s;
    SetError(error, "damaged PNG data");
    return Surface();
}

// Encodes the JPEG into memory; kept apart so that no object with a
// destructor lives across the setjmp.
bool EncodeJpeg(const std::vector<unsigned char>& rgb, int width, int height, int quality, unsigned char** out,
                unsigned long* size) {
    jpeg_compress_struct info;
    JpegError err;
    UseJpegError(reinterpret_cast<j_common_ptr>(&info), err);
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, out, size);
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

// The picture's pixels as rows of red, green, blue bytes, top row first.
bool RgbRows(const Surface& picture, std::vector<unsigned char>& rgb) {
    const int w = picture.Width(), h = picture.Height();
    rgb.assign(static_cast<size_t>(w) * h * 3, 0);
    Surface& p = const_cast<Surface&>(picture);
    SurfaceLock lock(p);
    if (!lock.ok()) return false;
    size_t i = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color c = picture.ColorAt(x, y);
            rgb[i++] = RedOf(c);
            rgb[i++] = GreenOf(c);
            rgb[i++] = BlueOf(c);
        }
    return true;
}

void PutLE(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A 24-bit bottom-up BMP with the plain 40-byte header.
std::string EncodeBmp(const std::vector<unsigned char>& rgb, int w, int h) {
    const uint32_t stride = (static_cast<uint32_t>(w) * 3 + 3) & ~3u;
    const uint32_t data = stride * static_cast<uint32_t>(h);
    std::string out = "BM";
    PutLE(out, 54 + data, 4);
    PutLE(out, 0, 4);
    PutLE(out, 54, 4);
    PutLE(out, 40, 4);
    PutLE(out, static_cast<uint32_t>(w), 4);
    PutLE(out, static_cast<uint32_t>(h), 4);
    PutLE(out, 1, 2);
    PutLE(out, 24, 2);
    PutLE(out, 0, 4);
    PutLE(out, data, 4);
    PutLE(out, 2835, 4);  // 72 dots per inch
    PutLE(out, 2835, 4);
    PutLE(out, 0, 4);
    PutLE(out, 0, 4);
    out.reserve(out.size() + data);
    for (int y = h - 1; y >= 0; --y) {
        const unsigned char* row = rgb.data() + static_cast<size_t>(y) * w * 3;
        for (int x = 0; x < w; ++x) {
            out += static_cast<char>(row[x * 3 + 2]);
            out += static_cast<char>(row[x * 3 + 1]);
            out += static_cast<char>(row[x * 3]);
        }
        out.append(stride - static_cast<uint32_t>(w) * 3, '\0');
    }
    return out;
}

}  // namespace

Surface LoadPicture(const std::string& path, std::string* error, int bpp) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes, MaxPictureFileBytes)) {
        SetError(error, "cannot read " + path + " (missing, not a regular file, or too large)");
        return Surface();
    }
    std::string why;
    Surface s = LoadPictureBytes(bytes, &why, bpp);
    if (s.Empty()) SetError(error, path + ": " + why);
    return s;
}

Surface LoadPictureBytes(const std::string& bytes, std::string* error, int bpp) {
    bpp = bpp == 16 ? 16 : 32;
    try {
        if (bytes.size() > MaxPictureFileBytes) {
            SetError(error, "too large");
            return Surface();
        }
        PictureHeader header;
        const char* why = nullptr;
        if (!ReadPictureHeader(bytes, header, &why)) {
            SetError(error, why);
            return Surface();
        }
        if (header.format == PictureFormat::Gif) {
            Surface gif = GifSurface(bytes, error);
            if (!gif.Empty()) gif.SetBpp(bpp);
            return gif;
        }
        if (header.format == PictureFormat::Png) {
            Surface png = PngSurface(bytes, header, error);
            if (!png.Empty()) png.SetBpp(bpp);
            return png;
        }
        if (header.format == PictureFormat::Jpeg) {
            Surface direct(header.width, header.height, bpp);
            std::vector<uint32_t> row(bpp == 16 ? static_cast<size_t>(header.width) : 0);
            const JpegDecoded decoded = DecodeJpegRows(bytes, header.width, header.height, direct.Row(0),
                                                       direct.Pitch(), row.empty() ? nullptr : row.data());
            if (decoded == JpegDecoded::Done) return direct;
            // Other colour spaces (CMYK) go the image library's way; a
            // damaged file is not decoded a second time.
            if (decoded == JpegDecoded::Failed) {
                SetError(error, "damaged JPEG data");
                return Surface();
            }
            if (decoded == JpegDecoded::TooCostly || decoded == JpegDecoded::CmykTooCostly) {
                SetError(error, decoded == JpegDecoded::CmykTooCostly ? CmykJpegTooShort : JpegTooShortForItsWork);
                return Surface();
            }
        }
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        if (!rw) {
            SetError(error, SDL_GetError());
            return Surface();
        }
        SDL_Surface* s = Decode(header.format, rw);
        SDL_RWclose(rw);
        if (!Usable(s, header)) {
            SetError(error, s ? "the decoder gave an unusable picture" : IMG_GetError());
            if (s) SDL_FreeSurface(s);
            return Surface();
        }
        Surface result = Surface::Adopt(s, true);
        result.SetBpp(bpp);
        return result;
    } catch (const std::exception& e) {
        SetError(error, e.what());
    } catch (...) {
        SetError(error, "cannot be loaded");
    }
    return Surface();
}

namespace {

bool HeaderSize(const std::string& path, int& width, int& height, bool limitPixels) {
    std::string bytes;
    PictureHeader header;
    if (!ReadWholeFile(path, bytes, MaxPictureFileBytes) || !ReadPictureHeader(bytes, header, nullptr, limitPixels))
        return false;
    width = header.width;
    height = header.height;
    return true;
}

}  // namespace

bool PictureSize(const std::string& path, int& width, int& height) { return HeaderSize(path, width, height, true); }

bool DeclaredPictureSize(const std::string& path, int& width, int& height) {
    return HeaderSize(path, width, height, false);
}

bool SaveBmp(const Surface& picture, const std::string& path) {
    std::vector<unsigned char> rgb;
    if (picture.Empty() || !RgbRows(picture, rgb)) return false;
    return WriteFileAtomic(path, EncodeBmp(rgb, picture.Width(), picture.Height()));
}

bool SaveJpeg(const Surface& picture, const std::string& path, int quality) {
    std::vector<unsigned char> rgb;
    if (picture.Empty() || !RgbRows(picture, rgb)) return false;
    unsigned char* out = nullptr;
    unsigned long size = 0;
    const bool ok = EncodeJpeg(rgb, picture.Width(), picture.Height(), std::clamp(quality, 1, 100), &out, &size);
    const std::string bytes = ok && out ? std::string(reinterpret_cast<const char*>(out), size) : std::string();
    std::free(out);
    return ok && !bytes.empty() && WriteFileAtomic(path, bytes);
}

}  // namespace plat
