// The report's sample pictures as the report lays its texts over them: the
// podium's three steps stand side by side, each under its own name and
// flag, and the fast-lap icon is drawn, not a flat square.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "platform/core/paths.h"
#include "platform/draw/picture.h"
#include "tests/support/support.h"
#include "tools/informe_muestra.h"

namespace {

// A picture of the report's sample as the generator writes it.
plat::Surface Imagen(const std::string& nombre) {
    testsupport::TempDir dir;
    std::string error;
    EXPECT_TRUE(generador::GenerarInformeMuestra(plat::BaseFolder(dir.path()), error)) << error;
    return plat::LoadPicture((dir.path() / "Resultados/images" / nombre).string());
}

TEST(InformeMuestra, ThePodiumHasAStepUnderEachPlacesNameAndFlag) {
    const plat::Surface podio = Imagen("podio2.gif");
    ASSERT_EQ(podio.Width(), 709);
    ASSERT_EQ(podio.Height(), 387);
    const plat::Color fondo = podio.ColorAt(5, 380);
    // Where the report's style sheet puts each place: its name box (left,
    // top, 100 x 20, aligned left, centred or right) and its flag, 64 x 45
    // turned upright about its centre at (left + 32, 7 + 22).
    struct Puesto {
        const char* nombre;
        int nombreX, nombreY, textoX;  // textoX: where its text lies in the box
        int banderaX;
    } puestos[] = {{"first", 306, 138, 356, 332 + 32}, {"second", 256, 158, 266, 260 + 32},
                   {"third", 356, 158, 446, 404 + 32}};
    std::set<plat::Color> colores;
    for (const Puesto& p : puestos) {
        // The step under the name: the first colour below the name box.
        int arriba = p.nombreY + 20;
        while (arriba < 387 && podio.ColorAt(p.textoX, arriba) == fondo) ++arriba;
        ASSERT_LT(arriba, 387) << p.nombre << ": no step under its name";
        EXPECT_LE(arriba - (p.nombreY + 20), 4) << p.nombre << ": its name floats above its step";
        const plat::Color peldano = podio.ColorAt(p.textoX, 380);
        EXPECT_NE(peldano, fondo) << p.nombre;
        colores.insert(peldano);
        // The flag hangs over the same step.
        EXPECT_EQ(podio.ColorAt(p.banderaX, 380), peldano) << p.nombre << "'s flag is not over its step";
    }
    EXPECT_EQ(colores.size(), 3u) << "three steps of their own";
    // Side by side: along the bottom row each step's colour is one run.
    std::vector<plat::Color> tramos;
    for (int x = 0; x < 709; ++x)
        if (const plat::Color c = podio.ColorAt(x, 380); tramos.empty() || tramos.back() != c) tramos.push_back(c);
    std::vector<plat::Color> escalones;
    for (plat::Color c : tramos)
        if (colores.count(c)) escalones.push_back(c);
    EXPECT_EQ(escalones.size(), 3u) << "a step overlaps another";
    // The winner's step is the highest.
    auto altura = [&](int x) {
        int y = 0;
        while (y < 387 && podio.ColorAt(x, y) == fondo) ++y;
        return y;
    };
    EXPECT_LT(altura(puestos[0].textoX), altura(puestos[1].textoX));
    EXPECT_LT(altura(puestos[0].textoX), altura(puestos[2].textoX));
}

TEST(InformeMuestra, TheFastLapIconIsAStopwatchNotAFlatSquare) {
    const plat::Surface icono = Imagen("vueltarapida.gif");
    ASSERT_EQ(icono.Width(), 20);
    const plat::Color fondo = icono.ColorAt(0, 19);
    std::set<plat::Color> colores;
    int x0 = 20, y0 = 20, x1 = -1, y1 = -1;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const plat::Color c = icono.ColorAt(x, y);
            colores.insert(c);
            if (c == fondo) continue;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    EXPECT_GE(colores.size(), 4u) << "a dial, a hand and a crown on the ground";
    ASSERT_GE(x1, x0);
    // A round dial leaves its drawn box's lower corners bare.
    EXPECT_EQ(icono.ColorAt(x0, y1), fondo);
    EXPECT_EQ(icono.ColorAt(x1, y1), fondo);
}

}  // namespace
