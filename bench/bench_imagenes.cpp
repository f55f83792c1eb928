// Loading pictures a data folder or the web may hand the program, beside
// references measured in the same run: a 1024 x 768 menu background as a
// BMP, and the largest circuit picture, 8192 x 4096, as a JPEG and as a
// PNG. Goal: no
// file under 1 MB takes over 1 s to load or to refuse; the worst GIF is one
// of the largest size the GIF cap allows whose 1 MB of data keep the decoder
// busy, and a few bytes claiming millions of pixels must cost next to
// nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/core/compresion.h"
#include "platform/core/paths.h"
#include "platform/draw/picture.h"
#include "platform/draw/picture_header.h"
#include "platform/draw/surface.h"
#include "tests/platform/draw/jpeg_prueba.h"

namespace {

std::string U16(int v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

// One image of w x h over four colours whose LZW data are `datos` bytes of
// zeros (every code a pixel of colour 0, the rest left 0 too).
std::string Gif(int w, int h, size_t datos) {
    std::string g = "GIF89a" + U16(w) + U16(h) + std::string("\x81\x00\x00", 3);
    g += std::string("\x00\x00\x00\xFF\x00\x00\x00\xFF\x00\x00\x00\xFF", 12);
    g += "\x2C" + U16(0) + U16(0) + U16(w) + U16(h) + '\0';
    g += '\x02';
    for (size_t puestos = 0; puestos < datos; puestos += 255) g += '\xFF' + std::string(255, '\0');
    return g + '\0' + "\x3B";
}

// A picture saved by the program's own writers, read back as bytes.
std::string Guardada(int w, int h, bool jpeg) {
    const std::string ruta = std::string("/tmp/brakkon-bench-imagen") + (jpeg ? ".jpg" : ".bmp");
    plat::Surface s(w, h, 32);
    for (int y = 0; y < h; y += 64) s.FillRect(plat::Rect{0, y, w, 32}, plat::MakeColor(30, 90, 160));
    if (jpeg) plat::SaveJpeg(s, ruta, 80);
    else plat::SaveBmp(s, ruta);
    std::string bytes;
    plat::ReadWholeFile(ruta, bytes);
    std::remove(ruta.c_str());
    return bytes;
}

std::string BE32(uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

std::string Trozo(const std::string& tipo, const std::string& datos) {
    uint32_t crc = 0xFFFFFFFF;
    for (unsigned char b : tipo + datos) {
        crc ^= b;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return BE32(static_cast<uint32_t>(datos.size())) + tipo + datos + BE32(~crc);
}

// An RGB PNG of stripes, deflated.
std::string Png(int w, int h) {
    std::string filas;
    filas.reserve(static_cast<size_t>(h) * (1 + w * 3));
    for (int y = 0; y < h; ++y) {
        filas += '\0';
        filas.append(static_cast<size_t>(w) * 3, (y / 32) % 2 ? '\x5A' : '\x1E');
    }
    const std::string ihdr = BE32(static_cast<uint32_t>(w)) + BE32(static_cast<uint32_t>(h)) + std::string("\x08\x02\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + Trozo("IHDR", ihdr) + Trozo("IDAT", plat::Comprimir(filas)) +
           Trozo("IEND", "");
}

void Cargar(benchmark::State& state, const std::string& bytes) {
    int64_t pixeles = 0;
    for (auto _ : state) {
        const plat::Surface s = plat::LoadPictureBytes(bytes);
        pixeles += static_cast<int64_t>(s.Width()) * s.Height();
        benchmark::DoNotOptimize(s.Empty());
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.counters["pixels"] = benchmark::Counter(static_cast<double>(pixeles) / state.iterations());
}

void ReferenciaBmpMenu(benchmark::State& state) { Cargar(state, Guardada(1024, 768, false)); }
void ReferenciaJpegCircuitoMayor(benchmark::State& state) { Cargar(state, Guardada(8192, 4096, true)); }
void ReferenciaPngCircuitoMayor(benchmark::State& state) { Cargar(state, Png(8192, 4096)); }
void GifMayorDeUnMega(benchmark::State& state) { Cargar(state, Gif(2048, 2048, 1000 * 1000)); }
void GifMasAnchoQueElLimite(benchmark::State& state) { Cargar(state, Gif(4096, 2048, 1000 * 1000)); }
void GifDeBytesQueDicenMillones(benchmark::State& state) { Cargar(state, Gif(4096, 4096, 8)); }

// A frame of 8192 x 4096 coded in the least data every block of its
// components takes (one scan, a bit a block when progressive, two when
// not), with a comment added in steps of 16 KB until the header check lets
// it through: the costliest such file that is decoded, against its bound of
// 50 ms per 64 KB begun (the counter "bytes").
std::string JpegAlLimite(bool progresivo, int componentes) {
    const std::string j = pruebas::JpegMinimo(progresivo, componentes, componentes, 8192, 4096);
    plat::PictureHeader h;
    for (size_t relleno = 0;; relleno += 16384) {
        std::string comentarios;
        for (size_t quedan = relleno; quedan > 0;) {
            const size_t n = std::min<size_t>(quedan, 65533);
            comentarios += std::string("\xFF\xFE", 2) + static_cast<char>((n + 2) >> 8) + static_cast<char>((n + 2) & 0xFF) +
                           std::string(n, 'c');
            quedan -= n;
        }
        const std::string con = j.substr(0, 2) + comentarios + j.substr(2);
        if (plat::ReadPictureHeader(con, h)) return con;
    }
}

void JpegProgresivoGrisAlLimite(benchmark::State& state) { Cargar(state, JpegAlLimite(true, 1)); }
void JpegProgresivoYccAlLimite(benchmark::State& state) { Cargar(state, JpegAlLimite(true, 3)); }
void JpegProgresivoCmykAlLimite(benchmark::State& state) { Cargar(state, JpegAlLimite(true, 4)); }
void JpegSecuencialGrisAlLimite(benchmark::State& state) { Cargar(state, JpegAlLimite(false, 1)); }
void JpegSecuencialYccAlLimite(benchmark::State& state) { Cargar(state, JpegAlLimite(false, 3)); }

}  // namespace

BENCHMARK(JpegProgresivoGrisAlLimite)->Unit(benchmark::kMillisecond);
BENCHMARK(JpegProgresivoYccAlLimite)->Unit(benchmark::kMillisecond);
BENCHMARK(JpegProgresivoCmykAlLimite)->Unit(benchmark::kMillisecond);
BENCHMARK(JpegSecuencialGrisAlLimite)->Unit(benchmark::kMillisecond);
BENCHMARK(JpegSecuencialYccAlLimite)->Unit(benchmark::kMillisecond);
BENCHMARK(ReferenciaBmpMenu)->Unit(benchmark::kMillisecond);
BENCHMARK(ReferenciaJpegCircuitoMayor)->Unit(benchmark::kMillisecond);
BENCHMARK(ReferenciaPngCircuitoMayor)->Unit(benchmark::kMillisecond);
BENCHMARK(GifMayorDeUnMega)->Unit(benchmark::kMillisecond);
BENCHMARK(GifMasAnchoQueElLimite)->Unit(benchmark::kMicrosecond);
BENCHMARK(GifDeBytesQueDicenMillones)->Unit(benchmark::kMicrosecond);
