// The dialog's strips: cut into their frames when present; reported by name
// and left empty when missing, unreadable or named outside their folder.
#include "web/glifos_subir_tiempos.h"

#include <gtest/gtest.h>

#include "platform/draw/picture.h"
#include "tests/support/support.h"
#include "tests/web/servicios_falsos.h"

namespace {

// Writes a strip of frames 10 wide and 8 high, side by side, frame i filled with 40 * (i + 1). The
// low byte of a pixel, 40, 80 or 120, therefore tells which frame it came from. A failed ASSERT
// here leaves only this helper, not the calling test.
void Tira(const testsupport::TempDir& base, const std::string& nombre, int frames) {
    plat::Surface s(frames * 10, 8, 32);
    for (int i = 0; i < frames; ++i)
        s.FillRect(plat::Rect{i * 10, 0, 10, 8}, static_cast<plat::Color>(40 * (i + 1)));
    std::filesystem::create_directories(base.path() / "graficos");
    ASSERT_TRUE(plat::SaveBmp(s, (base.path() / "graficos" / nombre).string()));
}

TEST(GlifosSubirTiempos, StripsAreCutIntoTheirFrames) {
    testsupport::TempDir base;
    Tira(base, "CheckBox.bmp", 2);
    Tira(base, "IzquierdaCircuitos.bmp", 3);
    Tira(base, "DerechaCircuitos.bmp", 3);
    ServiciosFalsos f;
    TGlifosSubirTiempos g = CargarGlifosSubirTiempos(f.Servicios(), plat::BaseFolder(base.path()));
    EXPECT_TRUE(f.mensajes.empty());
    EXPECT_EQ(g.Marcado.Width(), 10);
    // 80 is the colour of the second frame, so the unchecked box is the right half of the strip.
    EXPECT_EQ(g.Desmarcado.ColorAt(0, 0) & 0xFF, 80);
    EXPECT_EQ(g.Menos[2].ColorAt(5, 5) & 0xFF, 120);
    // The last pixel of a 10 x 8 frame: one column further would already read 80.
    EXPECT_EQ(g.Mas[0].ColorAt(9, 7) & 0xFF, 40);
}

TEST(GlifosSubirTiempos, AMissingStripIsReportedAndTheDialogGoesOn) {
    testsupport::TempDir base;
    Tira(base, "CheckBox.bmp", 2);
    // One strip exists but can't be decoded, and the other is asked for by a name that leaves the
    // folder. Each gives one message, while the good check box strip is still loaded.
    base.write("graficos/DerechaCircuitos.bmp", "not a picture");
    ServiciosFalsos f;
    TGlifosSubirTiempos g = CargarGlifosSubirTiempos(f.Servicios(), plat::BaseFolder(base.path()), "CheckBox.bmp",
                                                     "../fuera.bmp");
    ASSERT_EQ(f.mensajes.size(), 2u);
    EXPECT_NE(f.mensajes[0].texto.find("../fuera.bmp"), std::string::npos);
    EXPECT_NE(f.mensajes[1].texto.find("DerechaCircuitos.bmp"), std::string::npos);
    EXPECT_FALSE(g.Marcado.Empty());
    EXPECT_TRUE(g.Menos[0].Empty());
    EXPECT_TRUE(g.Mas[1].Empty());
}

}  // namespace
