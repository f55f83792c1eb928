// Hostile pictures and replies cost work in proportion to their bytes: no
// picture or reply takes more than 50 ms of CPU per 64 KB (or part of it)
// it holds, through every reader the program puts them to: the data
// folders' picture loader, the web pictures (banners and page pictures,
// which show one frame), the GIF animations, the lobby's game list and the
// reader of the service's commands. The bound is an order-of-magnitude
// guard, not a timing (tests/support/coste_cpu.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/paths.h"
#include "platform/draw/gif_frames.h"
#include "platform/draw/picture.h"
#include "platform/draw/picture_header.h"
#include "tests/platform/draw/jpeg_prueba.h"
#include "tests/support/support.h"
#include "tests/support/coste_cpu.h"
#include "tests/support/memoria_pico.h"
#include "web/gramatica_web.h"
#include "web/imagen_web.h"
#include "web/partidas_web.h"

namespace {

namespace fs = std::filesystem;

using testsupport::LimiteCoste;
using testsupport::ReferenciaCoste;

const fs::path kPictures = fs::path(BRAKKON_SOURCE_DIR) / "tests/platform/draw/bad-pictures";
const fs::path kGoodPictures = fs::path(BRAKKON_SOURCE_DIR) / "tests/platform/draw/good-pictures";

// The ten frames of the 1x1 canvas a hundred times over: 1,000 frames of
// 2048 x 2048 in 3.9 MB, under the reply cap.
std::string MilCuadros() {
    const std::string diez = testsupport::LeerEntero(kPictures / "gif-frames-larger-than-canvas-10.gif");
    // The header and palette, then the frames up to the trailer.
    const size_t primero = diez.find('\x21', 13);
    const std::string cuadros = diez.substr(primero, diez.size() - 1 - primero);
    std::string g = diez.substr(0, primero);
    for (int i = 0; i < 100; ++i) g += cuadros;
    return g + "\x3B";
}

// A run-length BMP (8 or 4 bits) of the given size in runs of 255 pixels:
// as many pixels a byte as the data check lets through.
std::string BmpRuns(int w, int h, int bits) {
    std::string datos;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; x += 255) datos += {static_cast<char>(std::min(255, w - x)), static_cast<char>(y % 3)};
        datos += std::string("\0\0", 2);
    }
    datos += std::string("\0\1", 2);
    auto le = [](uint32_t v, int n) {
        std::string b;
        for (int i = 0; i < n; ++i) b += static_cast<char>(v >> (8 * i));
        return b;
    };
    const uint32_t colores = 1u << bits, offset = 14 + 40 + colores * 4;
    return "BM" + le(offset + static_cast<uint32_t>(datos.size()), 4) + le(0, 4) + le(offset, 4) + le(40, 4) +
           le(static_cast<uint32_t>(w), 4) + le(static_cast<uint32_t>(h), 4) + le(1, 2) +
           le(static_cast<uint32_t>(bits), 2) + le(bits == 8 ? 1 : 2, 4) + le(static_cast<uint32_t>(datos.size()), 4) +
           le(2835, 4) + le(2835, 4) + le(colores, 4) + le(0, 4) + std::string(colores * 4, '\x40') + datos;
}

struct Caso {
    std::string nombre;
    std::string bytes;
    std::function<void(const std::string&)> leer;
    // Beyond the bound of its bytes, at most this many references (0: no
    // more than that bound): files that once bought a large picture's work
    // with a fraction of its bytes, and now are refused or cut short.
    double referencias = 0;
    // A picture loaded from a data folder: the memory it takes is weighed
    // against its decoded size.
    bool fichero = false;
};

// The most a picture's load may hold: three times its decoded size (the
// picture, and a progressive JPEG's coefficients or a GIF's indices and
// still beside it), twice its bytes and a few megabytes of tables; a
// refused one, its bytes and those few megabytes.
double MemoriaPermitida(const std::string& bytes) {
    plat::PictureHeader h;
    const double decodificado = plat::ReadPictureHeader(bytes, h) ? 4.0 * h.width * h.height : 0;
    return 3 * decodificado + 2.0 * static_cast<double>(bytes.size()) + 8.0 * 1024 * 1024;
}

// Files of a few kilobytes that cost the work of a picture several times
// the reference's (one component's bytes for a frame of four, 4 KB for 32 M
// pixels of one bit, 64 frames of a pixel on a canvas of 512 x 512).
bool PagaPocosBytes(const std::string& fichero) {
    return fichero.find("first-component-only") != std::string::npos || fichero.starts_with("png-1bit-4kb") ||
           fichero.starts_with("gif-3kb-64-frames");
}

// A picture loaded from bytes (`valida`: it must load). A picture that
// loads is one its size reader measures the same.
void Cargar(const std::string& b, bool valida) {
    const plat::Surface s = plat::LoadPictureBytes(b);
    EXPECT_TRUE(!valida || !s.Empty());
    plat::PictureHeader h;
    if (!s.Empty()) {
        EXPECT_TRUE(plat::ReadPictureHeader(b, h));
        EXPECT_EQ(s.Width(), h.width);
        EXPECT_EQ(s.Height(), h.height);
    }
}

// Each case's work within the bound of its bytes; a picture of few bytes
// may still declare the largest size a decoder takes whole, which costs at
// most a few references, whatever the build. A data file's memory is
// weighed against its decoded size.
void Juzgar(const std::vector<Caso>& casos) {
    const double referencia = ReferenciaCoste();
    for (const Caso& c : casos) {
        const auto limite = [&](double r) {
            const double l = std::max(LimiteCoste(c.bytes.size()), 8 * r);
            return c.referencias > 0 ? std::min(l, c.referencias * r) : l;
        };
        const testsupport::CosteJuzgado coste =
            testsupport::JuzgarCoste(referencia, limite, [] {}, [&] { c.leer(c.bytes); }, ReferenciaCoste);
        const double cpu = coste.cpu;
        EXPECT_LE(cpu, coste.limite) << c.nombre << ": " << cpu * 1000 << " ms for " << c.bytes.size()
                                     << " bytes; reference " << coste.referencia * 1000 << " ms";
        if (!c.fichero) continue;
        const testsupport::MemoriaUsada usada = testsupport::MedirMemoria([&] { c.leer(c.bytes); });
        const double permitida = MemoriaPermitida(c.bytes);
        std::printf("%s: %zu bytes, %.1f ms per 64 KB, %.1f MB at most (%.0f%% of what it may)\n", c.nombre.c_str(),
                    c.bytes.size(), cpu * 1000 / static_cast<double>(c.bytes.size() / 65536 + 1),
                    static_cast<double>(usada.pico) / (1024 * 1024), 100 * static_cast<double>(usada.pico) / permitida);
        if (usada.medida) {
            EXPECT_LE(static_cast<double>(usada.pico), permitida) << c.nombre << ": " << usada.pico << " bytes held";
        }
    }
}

TEST(CosteHostil, NoPictureOrReplyCostsMoreThanItsBytesAllow) {
    std::vector<Caso> casos;
    auto imagen = [](const std::string& b) { Cargar(b, false); };
    auto web = [](const std::string& b) { (void)DecodificarImagenWeb(b); };
    auto animacion = [](const std::string& b) {
        plat::GifAnimation a;
        (void)plat::DecodeGifFrames(b, a);
    };
    for (const auto& e : fs::directory_iterator(kPictures)) {
        const std::string n = e.path().filename().string();
        if (n.ends_with(".md") || n.ends_with(".py")) continue;
        const std::string b = testsupport::LeerEntero(e.path());
        const double refs = PagaPocosBytes(n) ? 0.5 : 0;
        casos.push_back({n + " as a data file", b, imagen, refs, true});
        casos.push_back({n + " as a web picture", b, web, refs});
        // An animation decodes frames up to one canvas of the largest GIF
        // whatever its bytes (the reference's own 2048 x 2048 pixels, made
        // into pictures it keeps): about one reference, where the 64 frames
        // all decoded cost four or more.
        if (n.ends_with(".gif")) casos.push_back({n + " as an animation", b, animacion, refs > 0 ? 2.0 : 0});
    }
    // Valid pictures load, within the same bound.
    for (const auto& e : fs::directory_iterator(kGoodPictures)) {
        const std::string n = e.path().filename().string();
        if (n.ends_with(".md")) continue;
        casos.push_back(
            {n + " as a data file", testsupport::LeerEntero(e.path()), [](const std::string& b) { Cargar(b, true); }, 0, true});
        casos.push_back({n + " as a web picture", testsupport::LeerEntero(e.path()),
                         [](const std::string& b) { EXPECT_FALSE(DecodificarImagenWeb(b).Empty()); }});
    }
    // Frames of several components with data for one, and progressive
    // frames of the least data every component's blocks take (refused); a
    // run-length BMP of the same size with
    // as many pixels a byte as its runs code.
    using pruebas::JpegMinimo;
    const struct {
        const char* nombre;
        std::string bytes;
        double referencias = 0;  // 0: it loads, within the bound of its bytes
    } construidas[] = {
        {"sequential CMYK 8192 x 4096, the first component alone", JpegMinimo(false, 4, 1, 8192, 4096), 0.5},
        {"sequential YCbCr 4:4:4 8192 x 4096, the first component alone", JpegMinimo(false, 3, 1, 8192, 4096), 0.5},
        // A bit a block for every component of a progressive frame: the
        // decoder keeps every block between the scans (five times what the
        // bytes allow, in a build players run).
        {"progressive CMYK 8192 x 4096, every component", JpegMinimo(true, 4, 4, 8192, 4096), 0.5},
        {"progressive YCbCr 4:4:4 8192 x 4096, every component", JpegMinimo(true, 3, 3, 8192, 4096), 0.5},
        {"progressive grey 8192 x 4096", JpegMinimo(true, 1, 1, 8192, 4096), 0.5},
        {"run-length BMP 8192 x 4096 in runs of 255", BmpRuns(8192, 4096, 8)},
        {"run-length BMP of 4 bits 8192 x 4096 in runs of 255", BmpRuns(8192, 4096, 4)},
    };
    for (const auto& c : construidas) {
        const bool carga = c.referencias == 0;
        casos.push_back({std::string(c.nombre) + " as a data file", c.bytes,
                         [carga](const std::string& b) { Cargar(b, carga); }, c.referencias, true});
    }
    const std::string mil = MilCuadros();
    casos.push_back({"1,000 frames larger than their canvas, as a web picture", mil, web});
    casos.push_back({"1,000 frames larger than their canvas, as an animation", mil, animacion});
    // The lobby's list with a comment of half a million "<>", and the
    // reader of the service's commands over a megabyte of spans.
    std::string lista = testsupport::LeerEntero(fs::path(BRAKKON_SOURCE_DIR) / "tests/web/bad-web/game-list-comment-50000-tags.txt");
    casos.push_back({"the game list of 50,000 tags", lista, [](const std::string& b) {
                         const TListaLeida l = LeerListaPartidas(b);
                         ASSERT_EQ(l.Partidas.size(), 1u);
                         EXPECT_EQ(l.Partidas[0].Comentario.find('<'), std::string::npos);
                     }});
    std::string marcas;
    for (int i = 0; i < 500000; ++i) marcas += "<>";
    const size_t comentario = lista.find("<>");
    lista.replace(comentario, lista.find("##", comentario) - comentario, marcas);
    casos.push_back({"the game list of 500,000 tags", lista, [](const std::string& b) {
                         const TListaLeida l = LeerListaPartidas(b);
                         ASSERT_EQ(l.Partidas.size(), 1u);
                         EXPECT_EQ(l.Partidas[0].Comentario, "");
                     }});
    casos.push_back({"a comment of 500,000 tags", marcas, [](const std::string& b) { EXPECT_EQ(QuitarEtiquetas(b), ""); }});
    for (const char* par : {"[]", "{}", "\xBF\xBF"}) {
        std::string r = "@@1#2#3#@@ ";
        for (int i = 0; i < 250000; ++i) r += par;
        r += " ## FFIINN";
        casos.push_back({std::string("a reply of 250,000 spans ") + par, r, [](const std::string& b) {
                             const TOrdenesWeb o = LeerOrdenesWeb(b);
                             EXPECT_TRUE(o.BorrarCircuito);
                         }});
    }
    Juzgar(casos);
}

// Circuits drawn as players draw them, saved progressive as editors save
// them: they load, within the bound of their bytes. Each is its own test:
// drawing one takes seconds in this build.
struct Dibujo {
    const char* clave;
    int ancho, alto, calidad;
    bool grano;
};

class CosteDibujo : public ::testing::TestWithParam<Dibujo> {};

TEST_P(CosteDibujo, ADrawnCircuitSavedProgressiveLoadsWithinItsBytes) {
    const Dibujo& d = GetParam();
    const std::string nombre = "a drawn circuit " + std::to_string(d.ancho) + " x " + std::to_string(d.alto) +
                               (d.grano ? "" : " in flat colours") + ", quality " + std::to_string(d.calidad);
    Juzgar({{nombre + " as a data file", pruebas::JpegCircuitoDibujado(d.ancho, d.alto, d.calidad, d.grano),
             [](const std::string& b) { Cargar(b, true); }, 0, true}});
}

INSTANTIATE_TEST_SUITE_P(Circuitos, CosteDibujo,
                         ::testing::Values(Dibujo{"Grain6000x4000Q75", 6000, 4000, 75, true},
                                           Dibujo{"Grain8192x4096Q75", 8192, 4096, 75, true},
                                           Dibujo{"Flat8192x4096Q75", 8192, 4096, 75, false},
                                           Dibujo{"Grain8192x4096Q90", 8192, 4096, 90, true}),
                         [](const ::testing::TestParamInfo<Dibujo>& i) { return std::string(i.param.clave); });

}  // namespace
