#include "platform/draw/jpeg_work.h"

namespace plat {

namespace {

uint32_t Byte(std::string_view b, size_t i) { return static_cast<unsigned char>(b[i]); }

// The decoder's work on a frame, bounded by the bytes of its scans beyond
// what a picture of 2048 x 2048 costs (as a PNG's pixels are by its image
// data), in tenths of a nanosecond of a build players run: 64 KB pay for
// 50 ms. Each weight is the decoder's own cost, measured on drawn circuits,
// photographs and the hostile files alike, with the memory it first touches
// at a quarter of a nanosecond a byte: every pixel is made from its blocks
// and coloured (about 2 ns, and its 4 bytes); a progressive frame keeps every
// block of every component between its scans, 128 bytes each, and walks it
// again to make the pixels (about 45 ns, grey, 4:2:0 or 4:4:4 alike); every
// scan walks every block of its components, even a scan of ten bytes with
// nothing in it (about 4.6 ns a block); a refinement scan walks the whole
// band of every block, coefficient by coefficient, also through a run of
// blocks its data codes in a few bits (about 0.4 ns a coefficient; the other
// scans' coefficients cost the bits that code them).
constexpr uint64_t kJpegWorkPerByte = 500'000'000 / 65536;
constexpr uint64_t kJpegPixelWork = 30;
constexpr uint64_t kJpegProgressiveBlockWork = 770;
constexpr uint64_t kJpegScanPassWork = 46;
constexpr uint64_t kJpegCoefficientWork = 4;
// A progressive colour picture of 2048 x 2048 (chroma halved both ways) in
// the ten scans of the usual script (the DC twice, the bands of each
// component first and refined): what any picture of the size may cost,
// whatever its bytes.
constexpr uint64_t kFreeJpegBlocks = 65536 + 2 * 16384;
constexpr uint64_t kFreeJpegPasses = 4 * 65536 + 2 * kFreeJpegBlocks + 4 * 16384;
constexpr uint64_t kFreeJpegCoefficients = 2 * 63 * (65536 + 16384);
constexpr uint64_t kFreeJpegWork = 2048 * 2048 * kJpegPixelWork + kFreeJpegBlocks * kJpegProgressiveBlockWork +
                                   kFreeJpegPasses * kJpegScanPassWork + kFreeJpegCoefficients * kJpegCoefficientWork;

uint64_t Budget(uint64_t scanBytes) { return kFreeJpegWork + kJpegWorkPerByte * scanBytes; }

// The end of a scan's data from `at` (the first marker that is neither a
// stuffed FF, which is data, nor a restart, whose two bytes code nothing),
// with the bytes of data up to it added to `data`.
size_t ScanDataEnd(std::string_view b, size_t at, uint64_t& data) {
    while (at < b.size()) {
        const size_t next = b.find('\xFF', at);
        const size_t end = next == std::string_view::npos ? b.size() : next;
        data += end - at;
        at = end;
        if (at >= b.size()) break;
        size_t code = at + 1;
        while (code < b.size() && Byte(b, code) == 0xFF) ++code;
        if (code >= b.size()) return b.size();
        const uint32_t c = Byte(b, code);
        if (c == 0x00) {
            data += code + 1 - at;
            at = code + 1;
        } else if (c >= 0xD0 && c <= 0xD7) {
            at = code + 1;
        } else {
            break;
        }
    }
    return at;
}

}  // namespace

uint64_t JpegScanBytes(std::string_view b) {
    uint64_t data = 0;
    size_t at = 2;  // past the start marker
    while (at < b.size()) {
        // The decoder skips anything up to the next marker, and the fill
        // bytes FF before its code.
        const size_t ff = b.find('\xFF', at);
        if (ff == std::string_view::npos) break;
        at = ff;
        while (at < b.size() && Byte(b, at) == 0xFF) ++at;
        if (at >= b.size()) break;
        const uint32_t marker = Byte(b, at++);
        if (marker == 0xD9) break;  // the end
        // Markers without a length, and a stuffed FF outside a scan.
        if (marker == 0x00 || marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7)) continue;
        if (at + 2 > b.size()) break;
        const size_t length = (Byte(b, at) << 8) | Byte(b, at + 1);
        if (length < 2) break;
        at += length;
        if (marker == 0xDA) at = ScanDataEnd(b, at, data);
    }
    return data;
}

uint64_t JpegScanDataFrom(std::string_view b, size_t at) {
    uint64_t data = 0;
    ScanDataEnd(b, at, data);
    return data;
}

void JpegWork::AddScan(const int* ids, int count, int first, int last, int high) {
    ++scans_;
    const bool refinement = frame_.progressive && first > 0 && high > 0;
    const uint64_t cost = kJpegScanPassWork + (refinement && last >= first
                                                   ? static_cast<uint64_t>(last - first + 1) * kJpegCoefficientWork
                                                   : 0);
    for (int s = 0; s < count; ++s)
        for (int c = 0; c < frame_.components; ++c)
            if (frame_.component[c].id == ids[s]) {
                scanWork_ += frame_.component[c].blocks * cost;
                break;
            }
}

bool JpegWork::ScansPaidBy(uint64_t scanBytes) const { return scanWork_ <= Budget(scanBytes); }

bool JpegWork::WholePaidBy(uint64_t scanBytes) const {
    // A frame of four components (CMYK) goes to the image library, whose
    // pixels are then converted again: three times ours.
    const uint64_t pixelWork = frame_.components == 4 ? 3 * kJpegPixelWork : kJpegPixelWork;
    uint64_t work = scanWork_ + static_cast<uint64_t>(frame_.width) * static_cast<uint64_t>(frame_.height) * pixelWork;
    if (frame_.progressive)
        for (int c = 0; c < frame_.components; ++c) work += frame_.component[c].blocks * kJpegProgressiveBlockWork;
    return work <= Budget(scanBytes);
}

}  // namespace plat
