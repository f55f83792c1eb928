// Every picture of the sample data (skin, menus, cars, flags, circuit,
// report pictures) cut short: each cut loads as the size its header gives or
// is refused, within the work its bytes allow. A cut the header check
// refuses costs nothing to try, so every 64th byte of a file's first 64 KB
// (its headers, tables and first chunks) is tried and 64 cuts spread over
// the rest; of the cuts that pass the header check, as many are decoded as
// keep each file within 16 M pixels decoded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/paths.h"
#include "platform/draw/picture.h"
#include "platform/draw/picture_header.h"
#include "tests/support/coste_cpu.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kPaso = 64;
constexpr size_t kCabeza = 64 * 1024;
constexpr size_t kCortesRepartidos = 64;
constexpr uint64_t kPixelesPorFichero = 16ull * 1024 * 1024;

bool EsImagen(const fs::path& p) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".bmp" || ext == ".png" || ext == ".gif" || ext == ".jpg" || ext == ".jpeg";
}

std::vector<size_t> Cortes(size_t tamano) {
    std::vector<size_t> cortes;
    for (size_t n = 0; n < std::min(tamano, kCabeza); n += kPaso) cortes.push_back(n);
    if (tamano > kCabeza) {
        const size_t resto = (tamano - kCabeza) / kPaso;
        for (size_t i = 0; i < kCortesRepartidos && i < resto; ++i)
            cortes.push_back(kCabeza + (resto * i / std::min(kCortesRepartidos, resto)) * kPaso);
    }
    return cortes;
}

// A cut of `n` bytes takes what its bytes allow, or a few references when
// it declares a large picture.
template <typename F>
testsupport::CosteJuzgado Juzgar(double referencia, size_t n, F&& cargar) {
    return testsupport::JuzgarCoste(
        referencia, [n](double r) { return std::max(testsupport::LimiteCoste(n), 8 * r); }, [] {}, cargar,
        testsupport::ReferenciaCoste);
}

TEST(MuestraCortada, EveryCutOfASamplePictureLoadsOrIsRefusedWithinItsBytes) {
    const fs::path base = BRAKKON_BASE_DIR;
    ASSERT_TRUE(fs::exists(base / ".datos-generados")) << "build the sample data before this test";
    const double referencia = testsupport::ReferenciaCoste();
    int ficheros = 0;
    size_t probados = 0, cargados = 0;
    for (const auto& e : fs::recursive_directory_iterator(base)) {
        if (!e.is_regular_file() || !EsImagen(e.path())) continue;
        std::string bytes;
        ASSERT_TRUE(plat::ReadWholeFile(e.path(), bytes)) << e.path();
        plat::PictureHeader entero;
        ASSERT_TRUE(plat::ReadPictureHeader(bytes, entero)) << e.path();
        ++ficheros;
        const uint64_t pixeles = static_cast<uint64_t>(entero.width) * static_cast<uint64_t>(entero.height);
        // The cuts the header check passes, to be decoded: spread, as many
        // as the file's pixel allowance takes.
        std::vector<size_t> pasan;
        for (const size_t n : Cortes(bytes.size())) {
            const std::string_view corte = std::string_view(bytes).substr(0, n);
            plat::PictureHeader h;
            if (plat::ReadPictureHeader(corte, h)) {
                pasan.push_back(n);
                continue;
            }
            const std::string copia(corte);
            std::string error;
            bool vacia = false;
            const testsupport::CosteJuzgado coste =
                Juzgar(referencia, n, [&] { vacia = plat::LoadPictureBytes(copia, &error).Empty(); });
            EXPECT_LE(coste.cpu, coste.limite) << e.path() << " cut at " << n << ": " << coste.cpu * 1000 << " ms";
            EXPECT_TRUE(vacia) << e.path() << " cut at " << n;
            EXPECT_FALSE(error.empty()) << e.path() << " cut at " << n;
            ++probados;
        }
        const size_t decodificables = std::max<uint64_t>(1, kPixelesPorFichero / std::max<uint64_t>(1, pixeles));
        for (size_t i = 0; i < pasan.size() && i < decodificables; ++i) {
            const size_t n = pasan[pasan.size() * i / std::min(pasan.size(), decodificables)];
            const std::string corte = bytes.substr(0, n);
            plat::Surface s;
            const testsupport::CosteJuzgado coste = Juzgar(referencia, n, [&] { s = plat::LoadPictureBytes(corte); });
            EXPECT_LE(coste.cpu, coste.limite) << e.path() << " cut at " << n << ": " << coste.cpu * 1000 << " ms";
            if (!s.Empty()) {
                EXPECT_EQ(s.Width(), entero.width) << e.path() << " cut at " << n;
                EXPECT_EQ(s.Height(), entero.height) << e.path() << " cut at " << n;
                ++cargados;
            }
            ++probados;
        }
    }
    // The sample's pictures of every kind were there to cut.
    EXPECT_GT(ficheros, 100);
    std::printf("%d pictures, %zu cuts tried, %zu loaded as what was whole\n", ficheros, probados, cargados);
}

}  // namespace
