#pragma once
// A JPEG's frame as the decoder itself reads it (its own header read, with
// its own marker rules), so that every check judges the frame that will be
// decoded and not one a reader of ours might find elsewhere in the bytes.
#include <csetjmp>
#include <cstddef>
#include <string_view>

#include <jpeglib.h>

namespace plat {

// The decoder's error handler: errors jump back, warnings are not shown (a
// damaged file's warnings are not the user's business).
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};
// Installs the handler on `info`; a failure then longjmps to err.jump.
void UseJpegError(j_common_ptr info, JpegError& err);

struct JpegComponent {
    int id = 0;
    // Blocks the decoder walks for this component in one scan, rounded up to
    // whole MCUs (as an interleaved scan walks them).
    unsigned long long blocks = 0;
    // Blocks of the component itself (what a scan of it alone codes).
    unsigned long long ownBlocks = 0;
};

struct JpegFrame {
    int width = 0, height = 0;
    bool progressive = false;
    bool arithmetic = false;
    int components = 0;
    JpegComponent component[MAX_COMPONENTS];
};

// False when the decoder's header read fails (no start marker, no frame or
// scan header, a frame it cannot decode).
bool ReadJpegFrame(std::string_view bytes, JpegFrame& frame);
// The frame of a decoder that has read the header (and so the first scan's).
JpegFrame FrameOf(const jpeg_decompress_struct& info);

}  // namespace plat
