// The colour drop-down: standard swatches, and any other colour kept.
#include "platform/forms/color_combo.h"

#include "tests/platform/forms/forms_fixture.h"

namespace {

using namespace plat;

// Drives a colour drop-down on a test form and checks the chosen colour, the length of its list
// and that choosing from code raises neither OnChange nor OnClick. A colour missing from the list
// is added to it once.
class ColorComboTest : public FormsTest {};

TEST_F(ColorComboTest, CualquierColorSeGuardaYSeDevuelve) {
    TForm* f = MakeForm("F", 0, 0, 200, 100);
    auto* cc = new TColorComboBox(f);
    cc->SetParent(f);
    // Taken before any odd colour is chosen: the count stays 16 after clAqua and becomes 17 after
    // RGB(255, 251, 240).
    const int estandar = cc->ColorCount();
    EXPECT_EQ(estandar, 16);
    cc->SetSelected(clAqua);
    EXPECT_EQ(cc->Selected(), clAqua);
    EXPECT_EQ(cc->ColorCount(), estandar);
    cc->SetSelected(RGB(255, 251, 240));
    EXPECT_EQ(cc->Selected(), RGB(255, 251, 240));
    EXPECT_EQ(cc->ColorCount(), estandar + 1);
    // The same odd colour again is not added twice.
    cc->SetSelected(RGB(255, 251, 240));
    EXPECT_EQ(cc->ColorCount(), estandar + 1);
}

TEST_F(ColorComboTest, PonerElColorDesdeElCodigoNoLanzaEventos) {
    TForm* f = MakeForm("F", 0, 0, 200, 100);
    auto* cc = new TColorComboBox(f);
    cc->SetParent(f);
    int eventos = 0;
    cc->OnChange = [&](TObject*) { ++eventos; };
    cc->OnClick = [&](TObject*) { ++eventos; };
    cc->SetSelected(clRed);
    EXPECT_EQ(eventos, 0);
}

}  // namespace
