/*
 * Reads a JPEG's header through libjpeg and copies the frame's size, coding mode and block counts
 * into a plain struct. UseJpegError turns the library's fatal errors into a longjmp, which
 * ReadJpegFrame catches and reports as false. FrameOf does the copying and needs a decoder whose
 * header has been read.
 */
#include "platform/draw/jpeg_frame.h"

#include <algorithm>

namespace plat {

namespace {

// The cast holds only while mgr is the first member of JpegError. libjpeg requires that error_exit
// never return.
void JpegFail(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }
void JpegQuiet(j_common_ptr, int) {}

}  // namespace

void UseJpegError(j_common_ptr info, JpegError& err) {
    info->err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegFail;
    err.mgr.emit_message = JpegQuiet;
}

// No object with a destructor lives across the setjmp.
bool ReadJpegFrame(std::string_view bytes, JpegFrame& frame) {
    frame = JpegFrame{};
    jpeg_decompress_struct info;
    JpegError err;
    // Set before the create call, which can itself raise an error.
    UseJpegError(reinterpret_cast<j_common_ptr>(&info), err);
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || info.num_components <= 0 ||
        info.num_components > MAX_COMPONENTS) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Copied before the destroy, which frees comp_info.
    frame = FrameOf(info);
    jpeg_destroy_decompress(&info);
    return true;
}

JpegFrame FrameOf(const jpeg_decompress_struct& info) {
    JpegFrame frame;
    frame.width = static_cast<int>(info.image_width);
    frame.height = static_cast<int>(info.image_height);
    frame.progressive = info.progressive_mode != 0;
    frame.arithmetic = info.arith_code != 0;
    frame.components = std::clamp(info.num_components, 0, MAX_COMPONENTS);
    for (int c = 0; c < frame.components; ++c) {
        const jpeg_component_info& comp = info.comp_info[c];
        const unsigned long long h = comp.h_samp_factor > 0 ? comp.h_samp_factor : 1;
        const unsigned long long v = comp.v_samp_factor > 0 ? comp.v_samp_factor : 1;
        // Rounds up to a multiple of the sampling factor: 5 x 3 blocks at 2 x 2 become 6 x 4, so
        // blocks is 24 and ownBlocks 15.
        const unsigned long long across = (comp.width_in_blocks + h - 1) / h * h;
        const unsigned long long down = (comp.height_in_blocks + v - 1) / v * v;
        frame.component[c] = {comp.component_id, across * down,
                              static_cast<unsigned long long>(comp.width_in_blocks) * comp.height_in_blocks};
    }
    return frame;
}

}  // namespace plat
