#include "platform/draw/gif_frames.h"

#include <algorithm>
#include <array>

namespace plat {

namespace {

constexpr int kMaxSide = 4096;
constexpr size_t kMaxFrames = 1000;
// Every frame is a whole picture: the frames together stay under 128 MB.
constexpr size_t kMaxPixels = size_t{32} << 20;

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
    // The data sub-blocks up to their terminator, joined.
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

// The LZW stream of one image into `count` colour indices; short data
// leaves the rest 0 (a cut picture shows as far as it got).
bool Lzw(const std::string& data, int minCode, size_t count, std::vector<uint8_t>& out) {
    if (minCode < 2 || minCode > 8) return false;
    out.assign(count, 0);
    const int clear = 1 << minCode, end = clear + 1;
    std::array<uint16_t, 4096> prefix{};
    std::array<uint8_t, 4096> suffix{};
    std::array<uint8_t, 4097> stack{};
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
            out[o++] = first = static_cast<uint8_t>(code);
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
        while (sp > 0 && o < count) out[o++] = stack[--sp];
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

bool Fail(std::string* e, const char* why) {
    if (e) *e = why;
    return false;
}

}  // namespace

bool DecodeGifFrames(std::string_view bytes, GifAnimation& out, std::string* error) {
    out = GifAnimation{};
    Reader r(bytes);
    std::string_view sig;
    if (!r.Bytes(6, sig) || (sig != "GIF87a" && sig != "GIF89a")) return Fail(error, "not a GIF");
    out.width = r.U16();
    out.height = r.U16();
    const uint8_t flags = r.U8();
    r.U8();  // background index: the canvas starts transparent, as browsers show it
    r.U8();
    if (r.Failed() || out.width <= 0 || out.height <= 0 || out.width > kMaxSide || out.height > kMaxSide)
        return Fail(error, "bad picture size");
    Palette global;
    if (flags & 0x80) global = ReadPalette(r, 2 << (flags & 7));
    const size_t area = static_cast<size_t>(out.width) * out.height;
    std::vector<uint32_t> canvas(area, 0);
    int delay = 0, transparent = -1, disposal = 0;
    auto fault = [&](const char* why) { return out.frames.empty() ? Fail(error, why) : true; };
    while (!r.Failed()) {
        const uint8_t kind = r.U8();
        if (r.Failed()) break;
        if (kind == 0x3B) return out.frames.empty() ? Fail(error, "no frame") : true;
        if (kind == 0x21) {
            const uint8_t label = r.U8();
            std::string body;
            if (!r.SubBlocks(&body)) return fault("cut extension");
            if (label == 0xF9 && body.size() >= 4) {
                const uint8_t f = static_cast<uint8_t>(body[0]);
                disposal = (f >> 2) & 7;
                delay = (static_cast<uint8_t>(body[1]) | static_cast<uint8_t>(body[2]) << 8) * 10;
                transparent = (f & 1) ? static_cast<uint8_t>(body[3]) : -1;
            }
            continue;
        }
        if (kind != 0x2C) return fault("unknown block");
        if (out.frames.size() >= kMaxFrames || (out.frames.size() + 1) * area > kMaxPixels)
            return fault("too many frames");
        const int x0 = r.U16(), y0 = r.U16(), w = r.U16(), h = r.U16();
        const uint8_t f = r.U8();
        Palette local;
        if (f & 0x80) local = ReadPalette(r, 2 << (f & 7));
        const Palette& pal = (f & 0x80) ? local : global;
        const int minCode = r.U8();
        std::string data;
        if (r.Failed() || !r.SubBlocks(&data)) return fault("cut image");
        std::vector<uint8_t> idx;
        if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || !Lzw(data, minCode, static_cast<size_t>(w) * h, idx)) return fault("bad image data");
        const std::vector<uint32_t> before = disposal == 3 ? canvas : std::vector<uint32_t>();
        const std::vector<int> rows = RowOrder(h, f & 0x40);
        for (int i = 0; i < h; ++i) {
            const int y = y0 + rows[i];
            if (y >= out.height) continue;
            for (int x = 0; x < w; ++x) {
                const int cx = x0 + x;
                const uint8_t c = idx[static_cast<size_t>(i) * w + x];
                if (cx >= out.width || c == transparent || c >= pal.size()) continue;
                canvas[static_cast<size_t>(y) * out.width + cx] = pal[c];
            }
        }
        out.frames.push_back({canvas, delay});
        // What the next frame starts from.
        if (disposal == 2) {
            for (int y = y0; y < std::min(out.height, y0 + h); ++y)
                for (int x = x0; x < std::min(out.width, x0 + w); ++x) canvas[static_cast<size_t>(y) * out.width + x] = 0;
        } else if (disposal == 3) {
            canvas = before;
        }
        delay = 0, transparent = -1, disposal = 0;
    }
    return fault("cut file");
}

}  // namespace plat
