#include "platform/draw/gif_frames.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace plat {

namespace {

constexpr size_t kMaxFrames = 1000;
// Every frame is a whole picture: the frames together stay under 64 MB,
// and beyond one canvas of the largest size they are paid for by the
// file's bytes (a few kilobytes of frames that each change nothing would
// otherwise cost 64 MB and all their work).
constexpr size_t kMaxPixels = size_t{16} << 20;
constexpr size_t kFreePixels = size_t{MaxGifSide} * MaxGifSide;
constexpr size_t kPixelsPerByte = 1024;

class Reader {
public:
    explicit Reader(std::string_view b) : b_(b) {}
    bool Has(size_t n) const { return pos_ + n <= b_.size(); }
    uint8_t U8() { return Has(1) ? static_cast<uint8_t>(b_[pos_++]) : (fail_ = true, 0); }
    int U16() {
        const int lo = U8();
        return lo | (U8() << 8);
    }
    bool Bytes(size_t n, std::string_view& out) {
        if (!Has(n)) return fail_ = true, false;
        out = b_.substr(pos_, n);
        pos_ += n;
        return true;
    }
    // The data sub-blocks up to their terminator, joined when asked.
    bool SubBlocks(std::string* joined) {
        for (;;) {
            const uint8_t n = U8();
            if (fail_) return false;
            if (n == 0) return true;
            std::string_view part;
            if (!Bytes(n, part)) return false;
            if (joined) joined->append(part);
        }
    }
    // An image's data the same way, and their size; a file that ends inside
    // them gives what is there, as viewers show a cut picture.
    void ImageData(std::string* joined, size_t& size) {
        while (Has(1)) {
            const uint8_t n = U8();
            if (n == 0) return;
            const std::string_view part = b_.substr(pos_, std::min<size_t>(n, b_.size() - pos_));
            pos_ += part.size();
            if (joined) joined->append(part);
            size += part.size();
        }
    }
    bool Failed() const { return fail_; }

private:
    std::string_view b_;
    size_t pos_ = 0;
    bool fail_ = false;
};

using Palette = std::vector<uint32_t>;

Palette ReadPalette(Reader& r, int entries) {
    Palette p;
    for (int i = 0; i < entries && !r.Failed(); ++i) {
        const uint32_t red = r.U8(), green = r.U8(), blue = r.U8();
        p.push_back(0xFF000000u | red << 16 | green << 8 | blue);
    }
    return p;
}

// The most pixels `bytes` of LZW data can code: after a clear code the k-th
// code gives at most k pixels (and never more than the 4096 entries of the
// table hold), and every code takes at least minCode + 1 bits.
uint64_t LzwMaxPixels(size_t bytes, int minCode) {
    const uint64_t codes = static_cast<uint64_t>(bytes) * 8 / static_cast<uint64_t>(minCode + 1);
    if (codes <= 4096) return codes * (codes + 1) / 2;
    return uint64_t{4096} * 4097 / 2 + (codes - 4096) * 4096;
}

// The LZW stream of one image into `count` colour indices; data that ends
// early leaves the rest 0. With `needed` under `count` the decoding stops
// once that many are made (the rest stay 0): the part of a frame that falls
// on the canvas.
bool Lzw(const std::string& data, int minCode, size_t count, std::vector<uint8_t>& out, size_t needed = SIZE_MAX) {
    if (minCode < 2 || minCode > 8) return false;
    // Only the indices asked for are held: a frame larger than its canvas
    // costs no more memory than the part of it that shows.
    count = std::min(count, needed);
    out.assign(count, 0);
    uint8_t* const to = out.data();
    const int clear = 1 << minCode, end = clear + 1;
    std::array<uint16_t, 4096> prefixes{};
    std::array<uint8_t, 4096> suffixes{};
    std::array<uint8_t, 4097> stacked{};
    // Plain pointers: the tables are read once for every pixel.
    uint16_t* const prefix = prefixes.data();
    uint8_t* const suffix = suffixes.data();
    uint8_t* const stack = stacked.data();
    for (int i = 0; i < clear; ++i) suffix[i] = static_cast<uint8_t>(i);
    int size = minCode + 1, next = clear + 2, old = -1;
    uint8_t first = 0;
    uint32_t bits = 0;
    int nbits = 0;
    size_t at = 0, o = 0;
    while (o < count) {
        while (nbits < size && at < data.size()) {
            bits |= static_cast<uint32_t>(static_cast<uint8_t>(data[at++])) << nbits;
            nbits += 8;
        }
        if (nbits < size) break;
        int code = static_cast<int>(bits & ((1u << size) - 1));
        bits >>= size;
        nbits -= size;
        if (code == clear) {
            size = minCode + 1, next = clear + 2, old = -1;
            continue;
        }
        if (code == end) break;
        if (old < 0) {
            if (code >= clear) return false;
            to[o++] = first = static_cast<uint8_t>(code);
            old = code;
            continue;
        }
        int in = code, sp = 0;
        if (code > next) return false;
        if (code == next) {
            stack[sp++] = first;
            code = old;
        }
        while (code >= clear) {
            if (sp >= 4096) return false;
            stack[sp++] = suffix[code];
            code = prefix[code];
        }
        first = suffix[code];
        stack[sp++] = first;
        while (sp > 0 && o < count) to[o++] = stack[--sp];
        if (next < 4096) {
            prefix[next] = static_cast<uint16_t>(old);
            suffix[next] = first;
            ++next;
            if (next == (1 << size) && size < 12) ++size;
        }
        old = in;
    }
    return true;
}

// Interlaced rows come in four passes.
std::vector<int> RowOrder(int h, bool interlaced) {
    std::vector<int> rows;
    if (!interlaced) {
        for (int y = 0; y < h; ++y) rows.push_back(y);
        return rows;
    }
    for (auto [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
        for (int y = start; y < h; y += step) rows.push_back(y);
    return rows;
}

// One image as its blocks give it, with the control extension before it.
struct Image {
    int x0 = 0, y0 = 0, w = 0, h = 0;
    bool interlaced = false;
    Palette local;
    bool hasLocal = false;
    int minCode = 0;
    std::string data;
    int delayMs = 0, transparent = -1, disposal = 0;
};

// Walks a GIF's blocks one image at a time.
class Blocks {
public:
    explicit Blocks(std::string_view bytes) : r_(bytes) {}

    // The signature and the logical screen with its palette.
    bool Header(const char*& why) {
        std::string_view sig;
        if (!r_.Bytes(6, sig) || (sig != "GIF87a" && sig != "GIF89a")) return why = "not a GIF", false;
        width = r_.U16();
        height = r_.U16();
        const uint8_t flags = r_.U8();
        r_.U8();  // background index: the canvas starts transparent, as browsers show it
        r_.U8();
        if (flags & 0x80) global = ReadPalette(r_, 2 << (flags & 7));
        if (r_.Failed()) return why = "cut header", false;
        return true;
    }

    enum class Next { Image, End, Fault };
    // The next image; with `data` false its sub-blocks are walked, not kept.
    Next Read(Image& image, bool data, const char*& why) {
        image = Image{};
        while (!r_.Failed()) {
            const uint8_t kind = r_.U8();
            if (r_.Failed()) break;
            if (kind == 0x3B) return why = "no more images", Next::End;
            if (kind == 0x21) {
                const uint8_t label = r_.U8();
                std::string body;
                if (!r_.SubBlocks(label == 0xF9 ? &body : nullptr)) break;
                if (label == 0xF9 && body.size() >= 4) {
                    const uint8_t f = static_cast<uint8_t>(body[0]);
                    image.disposal = (f >> 2) & 7;
                    image.delayMs = (static_cast<uint8_t>(body[1]) | static_cast<uint8_t>(body[2]) << 8) * 10;
                    image.transparent = (f & 1) ? static_cast<uint8_t>(body[3]) : -1;
                }
                continue;
            }
            if (kind != 0x2C) continue;
            image.x0 = r_.U16(), image.y0 = r_.U16(), image.w = r_.U16(), image.h = r_.U16();
            const uint8_t f = r_.U8();
            image.interlaced = f & 0x40;
            image.hasLocal = f & 0x80;
            if (image.hasLocal) image.local = ReadPalette(r_, 2 << (f & 7));
            image.minCode = r_.U8();
            size_t size = 0;
            if (r_.Failed()) return why = "cut image", Next::Fault;
            r_.ImageData(data ? &image.data : nullptr, size);
            if (image.minCode < 2 || image.minCode > 8) return why = "bad code size", Next::Fault;
            if (image.w <= 0 || image.h <= 0) return why = "bad image size", Next::Fault;
            // Checked before any pixel is made: a few bytes never stand for
            // a picture of millions of pixels.
            if (static_cast<uint64_t>(image.w) * image.h > LzwMaxPixels(size, image.minCode))
                return why = "image data too short for its size", Next::Fault;
            return Next::Image;
        }
        return why = "cut file", Next::Fault;
    }

    const Palette& PaletteOf(const Image& image) const { return image.hasLocal ? image.local : global; }

    int width = 0, height = 0;
    Palette global;

private:
    Reader r_;
};

bool Fail(std::string* e, const char* why) {
    if (e) *e = why;
    return false;
}

bool FirstImage(Blocks& blocks, Image& image, bool data, const char*& why) {
    if (!blocks.Header(why)) return false;
    if (blocks.Read(image, data, why) != Blocks::Next::Image) return false;
    if (image.w > MaxGifSide || image.h > MaxGifSide) return why = "GIF image size out of range", false;
    return true;
}

}  // namespace

bool CheckGifFirstImage(std::string_view bytes, int& width, int& height, const char** why) {
    Blocks blocks(bytes);
    Image image;
    const char* reason = nullptr;
    if (!FirstImage(blocks, image, false, reason)) {
        if (why) *why = reason;
        return false;
    }
    width = image.w;
    height = image.h;
    return true;
}

bool DecodeGifStill(std::string_view bytes, GifStill& out, std::string* error) {
    out = GifStill{};
    Blocks blocks(bytes);
    Image image;
    const char* why = nullptr;
    if (!FirstImage(blocks, image, true, why)) return Fail(error, why);
    const size_t area = static_cast<size_t>(image.w) * image.h;
    std::vector<uint8_t> idx;
    if (!Lzw(image.data, image.minCode, area, idx)) return Fail(error, "bad image data");
    out.width = image.w;
    out.height = image.h;
    for (uint32_t c : blocks.PaletteOf(image)) out.palette.push_back(c & 0xFFFFFF);
    if (!image.interlaced) {
        out.indices = std::move(idx);
        return true;
    }
    out.indices.assign(area, 0);
    const std::vector<int> rows = RowOrder(image.h, true);
    for (int i = 0; i < image.h; ++i)
        std::copy_n(idx.data() + static_cast<size_t>(i) * image.w, image.w,
                    out.indices.data() + static_cast<size_t>(rows[i]) * image.w);
    return true;
}

namespace {

// How many of a frame's indices, in the order its data codes them, reach
// the canvas's `visible` rows from its top (rows beyond are never shown).
size_t IndicesOnCanvas(const std::vector<int>& rows, int w, int visible) {
    size_t last = 0;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i] < visible) last = i + 1;
    return last * static_cast<size_t>(w);
}

}  // namespace

bool DecodeGifFrames(std::string_view bytes, GifAnimation& out, std::string* error, size_t maxFrames) {
    out = GifAnimation{};
    Blocks blocks(bytes);
    const char* why = nullptr;
    if (!blocks.Header(why)) return Fail(error, why);
    out.width = blocks.width;
    out.height = blocks.height;
    if (out.width <= 0 || out.height <= 0 || out.width > MaxGifSide || out.height > MaxGifSide)
        return Fail(error, "bad picture size");
    const size_t area = static_cast<size_t>(out.width) * out.height;
    const size_t maxPixels = std::min(kMaxPixels, std::max(kFreePixels, kPixelsPerByte * bytes.size()));
    std::vector<uint32_t> canvas(area, 0);
    auto fault = [&](const char* reason) { return out.frames.empty() ? Fail(error, reason) : true; };
    // Indices decoded over all frames: a frame's work counts, not only the
    // canvas it leaves.
    size_t decoded = 0;
    // How the last frame leaves the canvas to the next: its disposal, its
    // place, and (disposal 3) the canvas from before it.
    int disposal = 0, px = 0, py = 0, pw = 0, ph = 0;
    std::vector<uint32_t> before;
    for (;;) {
        if (out.frames.size() >= maxFrames) return true;
        if (out.frames.size() >= kMaxFrames || (out.frames.size() + 1) * area > maxPixels)
            return fault("too many frames");
        Image image;
        const Blocks::Next next = blocks.Read(image, true, why);
        if (next == Blocks::Next::End) return out.frames.empty() ? Fail(error, "no frame") : true;
        if (next == Blocks::Next::Fault) return fault(why);
        const int x0 = image.x0, y0 = image.y0, w = image.w, h = image.h;
        if (w > MaxGifSide || h > MaxGifSide) return fault("bad image data");
        // A frame larger than the canvas is decoded only as far as its
        // last row on the canvas: its work is bounded by the canvas.
        const std::vector<int> rows = RowOrder(h, image.interlaced);
        const size_t needed = x0 >= out.width ? 0 : IndicesOnCanvas(rows, w, out.height - y0);
        if (decoded + needed > maxPixels) return fault("too many frames");
        decoded += needed;
        std::vector<uint8_t> idx;
        if (!Lzw(image.data, image.minCode, static_cast<size_t>(w) * h, idx, needed)) return fault("bad image data");
        const Palette& pal = blocks.PaletteOf(image);
        const uint32_t* colour = pal.data();
        const size_t colours = pal.size();
        // Each frame keeps its canvas; the next starts from a copy, made only
        // once a next frame comes.
        if (!out.frames.empty()) {
            if (disposal == 3) {
                canvas = std::move(before);
            } else {
                canvas = out.frames.back().pixels;
                if (disposal == 2)
                    for (int y = py; y < std::min(out.height, py + ph); ++y)
                        for (int x = px; x < std::min(out.width, px + pw); ++x)
                            canvas[static_cast<size_t>(y) * out.width + x] = 0;
            }
        }
        before = image.disposal == 3 ? canvas : std::vector<uint32_t>();
        // A frame wholly to the right of the canvas leaves nothing on it
        // (nor were its indices decoded).
        const int n = std::min(w, out.width - x0);
        for (int i = 0; i < h && n > 0; ++i) {
            const int y = y0 + rows[i];
            if (y >= out.height) continue;
            const uint8_t* from = idx.data() + static_cast<size_t>(i) * w;
            uint32_t* to = canvas.data() + static_cast<size_t>(y) * out.width + x0;
            for (int x = 0; x < n; ++x) {
                const uint8_t c = from[x];
                if (c != image.transparent && c < colours) to[x] = colour[c];
            }
        }
        out.frames.push_back({std::move(canvas), image.delayMs});
        disposal = image.disposal, px = x0, py = y0, pw = w, ph = h;
    }
}

}  // namespace plat
