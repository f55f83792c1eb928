#include "platform/draw/picture_header.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include <zlib.h>

#include "platform/draw/gif_frames.h"
#include "platform/draw/jpeg_frame.h"
#include "platform/draw/jpeg_work.h"

namespace plat {

namespace {

uint32_t Byte(std::string_view b, size_t i) { return static_cast<unsigned char>(b[i]); }
uint32_t LE16(std::string_view b, size_t i) { return Byte(b, i) | (Byte(b, i + 1) << 8); }
uint32_t LE32(std::string_view b, size_t i) { return LE16(b, i) | (LE16(b, i + 2) << 16); }
uint32_t BE16(std::string_view b, size_t i) { return (Byte(b, i) << 8) | Byte(b, i + 1); }
uint32_t BE32(std::string_view b, size_t i) { return (BE16(b, i) << 16) | BE16(b, i + 2); }

bool Fail(const char** why, const char* reason) {
    if (why) *why = reason;
    return false;
}

bool SideOk(int64_t v) { return v > 0 && v <= MaxPictureSide; }

// The most pixels two bytes of run-length BMP data code.
constexpr uint64_t kMaxRunPixelsPerByte = 128;
// The PNG decoder's work: every byte of the rows inflated and unfiltered,
// and every pixel made a 32-bit one, each about as costly as the other
// (measured with pictures of zeros of every depth and colour type beside
// drawn circuits): beyond a picture of 2048 x 2048 (which costs what the
// least file may), together at most 1024 a byte of its image data, about
// 50 ms per 64 KB in a build players run. Chunks the decoder skips, and the
// framing of those it reads, are no bytes of its data: padding buys nothing.
constexpr uint64_t kFreePngPixels = 2048 * 2048;
constexpr uint64_t kPngWorkPerByte = 1024;
// The fewest bits a Huffman-coded JPEG spends on an 8 x 8 block of each of
// its components: a sequential scan codes every block's DC with a code of
// at least one bit, and its first AC coefficient (or the end of the block)
// with another. A progressive file's first scans code only the DC, its
// later scans may code a run of blocks in a few bits. The decoder works
// every block of every component, also of one no scan codes: each is
// counted.
constexpr uint64_t kMinJpegBitsPerBlock = 2;
constexpr uint64_t kMinProgressiveJpegBitsPerBlock = 1;

bool ReadBmp(std::string_view b, PictureHeader& h, const char** why, bool limitCost) {
    if (b.size() < 26) return Fail(why, "truncated BMP header");
    const uint32_t offset = LE32(b, 10);
    const uint32_t headerSize = LE32(b, 14);
    int64_t width, height;
    uint32_t planes, bits, compression = 0;
    if (headerSize == 12) {  // the old OS/2 header holds 16-bit sizes
        width = LE16(b, 18);
        height = LE16(b, 20);
        planes = LE16(b, 22);
        bits = LE16(b, 24);
    } else if (headerSize == 40 || headerSize == 52 || headerSize == 56 || headerSize == 108 || headerSize == 124) {
        if (b.size() < 34) return Fail(why, "truncated BMP header");
        width = static_cast<int32_t>(LE32(b, 18));
        height = static_cast<int32_t>(LE32(b, 22));
        planes = LE16(b, 26);
        bits = LE16(b, 28);
        compression = LE32(b, 30);
    } else {
        return Fail(why, "unknown BMP header");
    }
    height = std::llabs(height);  // negative: rows top-down
    if (!SideOk(width) || !SideOk(height)) return Fail(why, "BMP size out of range");
    if (planes != 1) return Fail(why, "BMP planes not 1");
    const bool bitsOk = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    if (!bitsOk) return Fail(why, "BMP bit depth not supported");
    // Plain rows, run lengths for 8 or 4 bits, or bit fields for 16 or 32 bits.
    const bool packed = compression == 0 || (compression == 3 && (bits == 16 || bits == 32));
    const bool rle = (compression == 1 && bits == 8) || (compression == 2 && bits == 4);
    if (!packed && !rle) return Fail(why, "BMP compression not supported");
    if (offset < 14 + headerSize || offset > b.size()) return Fail(why, "BMP pixel data missing");
    if (packed) {
        const uint64_t stride = (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
        if (stride * static_cast<uint64_t>(height) > b.size() - offset) return Fail(why, "BMP pixel data truncated");
    } else if (limitCost &&
               static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > kMaxRunPixelsPerByte * (b.size() - offset)) {
        // A run of at most 255 pixels takes two bytes: run-coded rows of
        // this size need more data than the file holds (a few bytes that
        // skip to the end would stand for a picture of millions of pixels).
        return Fail(why, "BMP run-length data too short for its size");
    }
    h.width = static_cast<int>(width);
    h.height = static_cast<int>(height);
    return true;
}

// The chunks walked up to the end chunk, each whole within the bytes, and
// the decoder's own (critical) chunks with their checksums right: the
// decoder never reaches the end of the bytes, where the image library would
// read a stale chunk header again and again, and a file cut anywhere is
// refused before it is decoded. `data` gets the bytes of image data the
// decoder inflates into rows: an empty chunk, like any chunk it skips, adds
// none.
bool PngChunksWhole(std::string_view b, uint64_t& data, const char** why) {
    bool image = false;
    data = 0;
    for (size_t at = 8;;) {
        if (b.size() - at < 12) return Fail(why, "PNG cut short");
        const uint64_t length = BE32(b, at);
        if (length > 0x7FFFFFFF) return Fail(why, "PNG chunk too long");
        if (length > b.size() - at - 12) return Fail(why, "PNG cut short");
        const std::string_view type = b.substr(at + 4, 4);
        const bool critical = (Byte(b, at + 4) & 0x20) == 0;
        if (critical) {
            const auto* typeAndData = reinterpret_cast<const Bytef*>(b.data() + at + 4);
            if (crc32(0L, typeAndData, static_cast<uInt>(length + 4)) != BE32(b, at + 8 + length))
                return Fail(why, "PNG damaged");
        }
        if (type == "IDAT") {
            data += length;
            image = true;
        }
        if (type == "IEND") return image ? true : Fail(why, "PNG without image data");
        at += 12 + length;
    }
}

bool ReadPng(std::string_view b, PictureHeader& h, const char** why, bool limitCost) {
    // Signature, then the IHDR chunk first: length 13, sizes, depth, colour type.
    if (b.size() < 8 + 8 + 13 || BE32(b, 8) != 13 || b.substr(12, 4) != "IHDR") return Fail(why, "PNG header missing");
    const int64_t width = static_cast<int32_t>(BE32(b, 16)), height = static_cast<int32_t>(BE32(b, 20));
    if (!SideOk(width) || !SideOk(height)) return Fail(why, "PNG size out of range");
    const uint32_t depth = Byte(b, 24), colour = Byte(b, 25);
    const bool ok = (colour == 0 && (depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16)) ||
                    (colour == 3 && (depth == 1 || depth == 2 || depth == 4 || depth == 8)) ||
                    ((colour == 2 || colour == 4 || colour == 6) && (depth == 8 || depth == 16));
    if (!ok) return Fail(why, "PNG depth or colour type not supported");
    uint64_t data = 0;
    if (!PngChunksWhole(b, data, why)) return false;
    // Deflate codes at most 1032 bytes in one byte: a file too small for its
    // rows is cut, and is refused before its picture is made.
    const uint64_t channels = colour == 2 ? 3 : colour == 4 ? 2 : colour == 6 ? 4 : 1;
    const uint64_t rows = static_cast<uint64_t>(height) * (1 + (static_cast<uint64_t>(width) * channels * depth + 7) / 8);
    if (rows > 1032 * data) return Fail(why, "PNG data too short for its size");
    const uint64_t pixels = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    if (limitCost && pixels > kFreePngPixels && pixels + rows > kPngWorkPerByte * data)
        return Fail(why, "PNG data too short for its size");
    h.width = static_cast<int>(width);
    h.height = static_cast<int>(height);
    return true;
}

bool ReadGif(std::string_view b, PictureHeader& h, const char** why) {
    // The first image, walked through to the end of its data.
    return CheckGifFirstImage(b, h.width, h.height, why);
}

// Every scan the decoder reads starts with the two bytes FF DA, so reading
// a scan header at each of them in the whole file counts every scan (and at
// most a few more, inside an embedded thumbnail).
bool JpegWorkOk(std::string_view file, uint64_t scanBytes, const JpegFrame& frame) {
    JpegWork work(frame);
    if (!work.WholePaidBy(scanBytes)) return false;
    for (size_t at = file.find("\xFF\xDA"); at != std::string_view::npos; at = file.find("\xFF\xDA", at + 2)) {
        // Length, component count, a selector and table byte each, band and
        // successive approximation.
        int ids[256] = {}, count = 0;
        int first = 0, last = 0, high = 0;
        if (at + 5 <= file.size()) {
            count = static_cast<int>(Byte(file, at + 4));
            const size_t band = at + 5 + 2 * static_cast<size_t>(count);
            if (band + 3 <= file.size()) {
                for (int s = 0; s < count; ++s) ids[s] = static_cast<int>(Byte(file, at + 5 + 2 * static_cast<size_t>(s)));
                first = static_cast<int>(Byte(file, band));
                last = static_cast<int>(Byte(file, band + 1));
                high = static_cast<int>(Byte(file, band + 2) >> 4);
            } else {
                count = 0;
            }
        }
        work.AddScan(ids, count, first, last, high);
        if (work.Scans() > MaxJpegScans || !work.WholePaidBy(scanBytes)) return false;
    }
    return true;
}

bool ReadJpeg(std::string_view b, PictureHeader& h, const char** why, bool limitCost) {
    // The frame the decoder will decode, read by the decoder itself: bytes
    // that a reader of ours might take for another frame cannot mislead the
    // checks.
    JpegFrame frame;
    if (!ReadJpegFrame(b, frame)) return Fail(why, "JPEG header not readable");
    const int64_t width = frame.width, height = frame.height;
    if (!SideOk(width) || !SideOk(height)) return Fail(why, "JPEG size out of range");
    // Arithmetic coding is no use to pictures of ours and codes a block in
    // less than a bit.
    if (frame.arithmetic) return Fail(why, "JPEG arithmetic coding not supported");
    // Scans too small to code every block are cut or made to cost: refused
    // before the picture is made.
    const uint64_t scanBytes = limitCost ? JpegScanBytes(b) : 0;
    uint64_t blocks = 0;
    for (int c = 0; c < frame.components; ++c) blocks += frame.component[c].ownBlocks;
    const uint64_t minBits = frame.progressive ? kMinProgressiveJpegBitsPerBlock : kMinJpegBitsPerBlock;
    const bool cmyk = frame.components == 4;
    if (limitCost && blocks * minBits > 8 * scanBytes)
        return Fail(why, cmyk ? CmykJpegTooShort : "JPEG data too short for its size");
    if (limitCost && !JpegWorkOk(b, scanBytes, frame))
        return Fail(why, cmyk ? CmykJpegTooShort : JpegTooShortForItsWork);
    h.width = static_cast<int>(width);
    h.height = static_cast<int>(height);
    return true;
}

}  // namespace

PictureFormat PictureFormatOf(std::string_view b) {
    if (b.size() >= 2 && b.substr(0, 2) == "BM") return PictureFormat::Bmp;
    if (b.size() >= 8 && b.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8)) return PictureFormat::Png;
    if (b.size() >= 6 && (b.substr(0, 6) == "GIF87a" || b.substr(0, 6) == "GIF89a")) return PictureFormat::Gif;
    if (b.size() >= 3 && b.substr(0, 3) == "\xFF\xD8\xFF") return PictureFormat::Jpeg;
    return PictureFormat::Unknown;
}

PictureCostRefusal CostRefusalOf(std::string_view why) {
    if (why.ends_with(CmykJpegTooShort)) return PictureCostRefusal::CmykDataTooShort;
    return why.find(" too short for its ") != std::string_view::npos ? PictureCostRefusal::DataTooShort
                                                                     : PictureCostRefusal::None;
}

bool ReadPictureHeader(std::string_view bytes, PictureHeader& header, const char** why, bool limitPixels) {
    header = PictureHeader{};
    PictureHeader h;
    h.format = PictureFormatOf(bytes);
    bool ok = false;
    switch (h.format) {
        case PictureFormat::Bmp: ok = ReadBmp(bytes, h, why, limitPixels); break;
        case PictureFormat::Png: ok = ReadPng(bytes, h, why, limitPixels); break;
        case PictureFormat::Gif: ok = ReadGif(bytes, h, why); break;
        case PictureFormat::Jpeg: ok = ReadJpeg(bytes, h, why, limitPixels); break;
        case PictureFormat::Unknown: return Fail(why, "not a BMP, PNG, GIF or JPEG picture");
    }
    if (ok && limitPixels && static_cast<long long>(h.width) * h.height > MaxPicturePixels)
        return Fail(why, "picture too large");
    if (ok && limitPixels && h.width > MaxPictureWidth) return Fail(why, "picture wider than 16383 pixels");
    if (ok) header = h;
    return ok;
}

}  // namespace plat
