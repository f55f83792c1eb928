// Loading pictures a data folder or the web may hand the program, beside a
// reference measured in the same run (a 1024 x 768 menu background as a
// BMP). Goal: no file under 1 MB takes over 1 s to load or to refuse; the
// worst is a GIF of the largest size the caps allow whose 1 MB of data
// keep the decoder busy, and a few bytes claiming millions of pixels must
// cost next to nothing.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/paths.h"
#include "platform/draw/picture.h"
#include "platform/draw/surface.h"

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

std::string Bmp(int w, int h) {
    const std::string ruta = "/tmp/brakkon-bench-imagen.bmp";
    plat::Surface s(w, h, 32);
    s.Fill(plat::MakeColor(30, 90, 160));
    plat::SaveBmp(s, ruta);
    std::string bytes;
    plat::ReadWholeFile(ruta, bytes);
    return bytes;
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

void ReferenciaBmpMenu(benchmark::State& state) { Cargar(state, Bmp(1024, 768)); }
void GifMayorDeUnMega(benchmark::State& state) { Cargar(state, Gif(8192, 4096, 1000 * 1000)); }
void GifDeBytesQueDicenMillones(benchmark::State& state) { Cargar(state, Gif(4096, 4096, 8)); }

}  // namespace

BENCHMARK(ReferenciaBmpMenu)->Unit(benchmark::kMillisecond);
BENCHMARK(GifMayorDeUnMega)->Unit(benchmark::kMillisecond);
BENCHMARK(GifDeBytesQueDicenMillones)->Unit(benchmark::kMicrosecond);
