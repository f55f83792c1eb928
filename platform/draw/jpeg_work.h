#pragma once
// What decoding a JPEG's frame costs, and what the bytes of its scans pay
// for. Judged on the whole file before anything is decoded, and again while
// a progressive file is decoded, scan by scan, by the bytes the decoder
// reads of each: bytes a scan's data holds past what the decoder reads pay
// for nothing, so no padding anywhere buys decoding work.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/draw/jpeg_frame.h"

namespace plat {

// The most scans a file may have; real pictures have about ten.
constexpr int MaxJpegScans = 100;
// Why a frame is refused for its work. A frame of four components is
// decoded at full size in each (no halved chroma), and made into pixels
// twice: its bytes pay for that.
inline constexpr char JpegTooShortForItsWork[] = "JPEG data too short for its decoding work";
inline constexpr char CmykJpegTooShort[] =
    "CMYK JPEG data too short for its size or its decoding work (four full colour components)";

// The bytes of the scans' coded data, walked as the decoder walks the file
// from its start: segments by their lengths, each scan's data up to the
// marker that ends it (restart markers are no data), nothing after the end
// marker. Comments, application segments (and the thumbnails in them),
// bytes the decoder skips between segments and whatever follows the end
// are no data of the picture.
uint64_t JpegScanBytes(std::string_view bytes);
// The bytes of one scan's coded data from `at`, a place inside it, to the
// marker that ends it.
uint64_t JpegScanDataFrom(std::string_view bytes, size_t at);

// The work of a frame's scans, added as they come, against the bytes that
// pay for it: beyond what any picture of 2048 x 2048 may cost, a fixed
// amount a byte of scan data. Trivially destructible (it lives beside the
// decoder's jumps).
class JpegWork {
public:
    explicit JpegWork(const JpegFrame& frame) : frame_(frame) {}
    // A scan of `count` components by their ids, its band (first..last
    // coefficient) and the high bit of its successive approximation.
    void AddScan(const int* ids, int count, int first, int last, int high);
    int Scans() const { return scans_; }
    // The scans added so far are paid for by that many bytes of scan data.
    bool ScansPaidBy(uint64_t scanBytes) const;
    // The scans and the making of the picture (every pixel, and a
    // progressive frame's blocks kept between its scans) are.
    bool WholePaidBy(uint64_t scanBytes) const;

private:
    JpegFrame frame_;
    uint64_t scanWork_ = 0;
    int scans_ = 0;
};

}  // namespace plat
