#pragma once
// The cheapest JPEG a frame can be coded in, for tests: every component at
// full size, Huffman tables of one one-bit code each, and one interleaved
// scan of the first `coded` components whose blocks are all zero (a DC of
// one bit, and in a sequential scan the end of the block in one more). The
// components after them have no scan at all; the decoder still works them.
#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace pruebas {

inline std::string JpegMinimo(bool progressive, int components, int coded, int width, int height) {
    auto be16 = [](int v) { return std::string{static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)}; };
    std::string j("\xFF\xD8", 2);
    j += std::string("\xFF\xDB\x00\x43\x00", 5) + std::string(64, '\x01');
    j += std::string(progressive ? "\xFF\xC2" : "\xFF\xC0", 2) + be16(8 + 3 * components) + '\x08' + be16(height) +
         be16(width) + static_cast<char>(components);
    for (int c = 1; c <= components; ++c) j += std::string{static_cast<char>(c), '\x11', '\x00'};
    // DC table 0 and AC table 0: one code of one bit, for the value 0 (a DC
    // difference of 0; the end of the block).
    for (const char kind : {'\x00', '\x10'})
        j += std::string("\xFF\xC4\x00\x14", 4) + kind + '\x01' + std::string(15, '\0') + '\0';
    j += std::string("\xFF\xDA", 2) + be16(6 + 2 * coded) + static_cast<char>(coded);
    for (int c = 1; c <= coded; ++c) j += std::string{static_cast<char>(c), '\x00'};
    j += progressive ? std::string("\x00\x00\x00", 3) : std::string("\x00\x3F\x00", 3);
    const uint64_t blocks = static_cast<uint64_t>((width + 7) / 8) * static_cast<uint64_t>((height + 7) / 8);
    const uint64_t bits = blocks * static_cast<uint64_t>(coded) * (progressive ? 1 : 2);
    j += std::string(static_cast<size_t>((bits + 7) / 8), '\0');
    return j + std::string("\xFF\xD9", 2);
}

// The JPEG with `comentarios` bytes of comment segments before its frame
// (right after its start marker) and `ceros` bytes of zeros after its end:
// bytes the decoder skips.
inline std::string JpegRelleno(const std::string& jpeg, size_t comentarios, size_t ceros) {
    std::string relleno;
    while (relleno.size() + 4 < comentarios) {
        const size_t n = std::min<size_t>(comentarios - relleno.size() - 4, 65533);
        relleno += std::string("\xFF\xFE", 2) + static_cast<char>((n + 2) >> 8) + static_cast<char>((n + 2) & 0xFF) +
                   std::string(n, 'x');
    }
    return jpeg.substr(0, 2) + relleno + jpeg.substr(2) + std::string(ceros, '\0');
}

// A JPEG's size as the library itself reads its header: false for a file
// it refuses.
inline bool TamanoJpeg(const std::string& jpeg, int& width, int& height) {
    struct Error {
        jpeg_error_mgr mgr;
        std::jmp_buf salto;
    } err;
    jpeg_decompress_struct d;
    d.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<Error*>(c->err)->salto, 1); };
    jpeg_create_decompress(&d);
    if (setjmp(err.salto)) {
        jpeg_destroy_decompress(&d);
        return false;
    }
    jpeg_mem_src(&d, reinterpret_cast<const unsigned char*>(jpeg.data()), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&d, TRUE);
    width = static_cast<int>(d.image_width);
    height = static_cast<int>(d.image_height);
    jpeg_destroy_decompress(&d);
    return true;
}

// A picture of RGB rows, each filled by `fila` (its row number, its
// bytes), saved progressive as a camera or an editor saves it: chroma halved
// both ways, the library's own ten scans with successive approximation.
inline std::string JpegProgresivo(int width, int height, int calidad,
                                  const std::function<void(int, unsigned char*)>& fila) {
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = static_cast<JDIMENSION>(width);
    c.image_height = static_cast<JDIMENSION>(height);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, calidad, TRUE);
    jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    std::vector<unsigned char> bytes(static_cast<size_t>(width) * 3);
    while (c.next_scanline < c.image_height) {
        fila(static_cast<int>(c.next_scanline), bytes.data());
        JSAMPROW p = bytes.data();
        jpeg_write_scanlines(&c, &p, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::string jpeg(reinterpret_cast<const char*>(out), size);
    std::free(out);
    return jpeg;
}

// A smooth photograph (a sky's gradient and a sensor's faint noise) at
// quality 75. About 0.27 bits a pixel: as few as a real photograph takes.
inline std::string JpegFotoProgresiva(int width, int height) {
    uint32_t ruido = 1;
    return JpegProgresivo(width, height, 75, [&](int y, unsigned char* fila) {
        for (int x = 0; x < width; ++x) {
            ruido = ruido * 1103515245u + 12345u;
            const int n = static_cast<int>((ruido >> 16) % 9) - 4;
            fila[x * 3] = static_cast<unsigned char>(std::clamp(x * 255 / width + n, 0, 255));
            fila[x * 3 + 1] = static_cast<unsigned char>(std::clamp(y * 255 / height + n, 0, 255));
            fila[x * 3 + 2] = static_cast<unsigned char>(128 + n);
        }
    });
}

// A circuit drawn in a paint program as a player makes one: grass, a sand
// verge, a grey track with the grain of its brush, red and white kerbs.
// Quality 75 gives about 0.13 bits a pixel; drawn with clean flat colours
// (`grano` false), about 0.09, as few as such a picture takes at 8192 x
// 4096.
inline std::string JpegCircuitoDibujado(int width, int height, int calidad, bool grano = true) {
    const double cx = width / 2.0, cy = height / 2.0, rx = width * 0.4, ry = height * 0.4, ancho = width * 0.03;
    uint32_t semilla = 7;
    return JpegProgresivo(width, height, calidad, [&](int fila, unsigned char* bytes) {
        const double y = static_cast<double>(fila) - cy;
        for (int x = 0; x < width; ++x) {
            const double dx = x - cx, r = std::sqrt(dx * dx / (rx * rx) + y * y / (ry * ry)) * rx;
            int rgb[3] = {46, 139, 46};
            semilla = semilla * 1103515245u + 12345u;
            int grain = grano ? static_cast<int>((semilla >> 16) % 5) - 2 : 0;
            if (r > rx - ancho && r < rx) {
                rgb[0] = rgb[1] = rgb[2] = 90;
                grain = grano ? static_cast<int>((semilla >> 16) % 9) - 4 : 0;
            } else if (r >= rx && r < rx + 12) {
                const bool rojo = static_cast<int>((std::atan2(y, dx) + 4) * rx / 40) % 2 == 0;
                rgb[0] = rojo ? 208 : 250, rgb[1] = rgb[2] = rojo ? 32 : 250;
            } else if (r >= rx + 12 && r < rx + 120) {
                rgb[0] = 216, rgb[1] = 192, rgb[2] = 138;
            }
            for (int k = 0; k < 3; ++k) bytes[x * 3 + k] = static_cast<unsigned char>(std::clamp(rgb[k] + grain, 0, 255));
        }
    });
}

}  // namespace pruebas
