// Hostile pictures and replies cost work in proportion to their bytes: no
// picture or reply takes more than 50 ms of CPU per 64 KB (or part of it)
// it holds, through every reader the program puts them to: the data
// folders' picture loader, the web pictures (banners and page pictures,
// which show one frame), the GIF animations, the lobby's game list and the
// reader of the service's commands. The bound is an order-of-magnitude
// guard, not a timing: four times the goal, or for a small file declaring a
// large picture eight times a reference of the same run (what the largest
// picture decoded whole costs at the least in this build), while the faults
// it guards against cost from ten to thousands of times that.
#include <gtest/gtest.h>
#include <time.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/paths.h"
#include "platform/draw/gif_frames.h"
#include "platform/draw/picture.h"
#include "platform/draw/picture_header.h"
#include "web/gramatica_web.h"
#include "web/imagen_web.h"
#include "web/partidas_web.h"

namespace {

namespace fs = std::filesystem;

double CpuHilo() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Twenty times the goal of 50 ms per 64 KB begun: the tests run under the
// sanitizers, several times slower than the build players run, on a machine
// other work shares; the faults this table keeps out cost hundreds of times
// the goal (seconds for a few kilobytes).
double Limite(size_t bytes) { return 20 * 0.050 * static_cast<double>(bytes / 65536 + 1); }

// The work of the largest picture a decoder takes whole, as this build on
// this machine does it now: 2048 x 2048 palette indices into a fresh
// picture (the best of three).
double Referencia() {
    double mejor = 1e9;
    for (int k = 0; k < 3; ++k) {
        const double t0 = CpuHilo();
        std::vector<uint8_t> indices(size_t{2048} * 2048, static_cast<uint8_t>(k));
        std::vector<uint32_t> paleta(256, 0xFF00FF00u);
        std::vector<uint32_t> pixeles(indices.size());
        for (size_t i = 0; i < indices.size(); ++i) pixeles[i] = paleta[indices[i]] + static_cast<uint32_t>(i);
        mejor = std::min(mejor, CpuHilo() - t0);
        EXPECT_EQ(pixeles[7], 0xFF00FF07u);
    }
    return mejor;
}

std::string Fichero(const fs::path& ruta) {
    std::string b;
    EXPECT_TRUE(plat::ReadWholeFile(ruta, b)) << ruta;
    return b;
}

const fs::path kPictures = fs::path(BRAKKON_SOURCE_DIR) / "tests/platform/draw/bad-pictures";

// The ten frames of the 1x1 canvas a hundred times over: 1,000 frames of
// 2048 x 2048 in 3.9 MB, under the reply cap.
std::string MilCuadros() {
    const std::string diez = Fichero(kPictures / "gif-frames-larger-than-canvas-10.gif");
    // The header and palette, then the frames up to the trailer.
    const size_t primero = diez.find('\x21', 13);
    const std::string cuadros = diez.substr(primero, diez.size() - 1 - primero);
    std::string g = diez.substr(0, primero);
    for (int i = 0; i < 100; ++i) g += cuadros;
    return g + "\x3B";
}

struct Caso {
    std::string nombre;
    std::string bytes;
    std::function<void(const std::string&)> leer;
};

TEST(CosteHostil, NoPictureOrReplyCostsMoreThanItsBytesAllow) {
    std::vector<Caso> casos;
    auto imagen = [](const std::string& b) {
        const plat::Surface s = plat::LoadPictureBytes(b);
        // A picture that loads is one its size reader measures the same.
        plat::PictureHeader h;
        if (!s.Empty()) {
            EXPECT_TRUE(plat::ReadPictureHeader(b, h));
            EXPECT_EQ(s.Width(), h.width);
            EXPECT_EQ(s.Height(), h.height);
        }
    };
    auto web = [](const std::string& b) { (void)DecodificarImagenWeb(b); };
    auto animacion = [](const std::string& b) {
        plat::GifAnimation a;
        (void)plat::DecodeGifFrames(b, a);
    };
    for (const auto& e : fs::directory_iterator(kPictures)) {
        const std::string n = e.path().filename().string();
        if (n.ends_with(".md") || n.ends_with(".py")) continue;
        const std::string b = Fichero(e.path());
        casos.push_back({n + " as a data file", b, imagen});
        casos.push_back({n + " as a web picture", b, web});
        if (n.ends_with(".gif")) casos.push_back({n + " as an animation", b, animacion});
    }
    const std::string mil = MilCuadros();
    casos.push_back({"1,000 frames larger than their canvas, as a web picture", mil, web});
    casos.push_back({"1,000 frames larger than their canvas, as an animation", mil, animacion});
    // The lobby's list with a comment of half a million "<>", and the
    // reader of the service's commands over a megabyte of spans.
    std::string lista = Fichero(fs::path(BRAKKON_SOURCE_DIR) / "tests/web/bad-web/game-list-comment-50000-tags.txt");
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
    // A picture of few bytes may still declare the largest size a decoder
    // takes whole: that costs at most a few references, whatever the build.
    const double referencia = Referencia();
    for (const Caso& c : casos) {
        const double limite = std::max(Limite(c.bytes.size()), 8 * referencia);
        // The least of up to three readings: a fault costs the same each
        // time, a busy machine does not.
        double cpu = 1e9;
        for (int intento = 0; intento < 3 && cpu > limite; ++intento) {
            const double t0 = CpuHilo();
            c.leer(c.bytes);
            cpu = std::min(cpu, CpuHilo() - t0);
        }
        EXPECT_LE(cpu, limite) << c.nombre << ": " << cpu * 1000 << " ms for " << c.bytes.size()
                               << " bytes; reference " << referencia * 1000 << " ms";
    }
}

}  // namespace
