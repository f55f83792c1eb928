// The date field: stepping its parts, typing digits, choosing a day in the
// month calendar, and no events for changes made from code.
#include "platform/forms/date_picker.h"

#include "platform/core/datetime.h"
#include "tests/platform/forms/forms_fixture.h"

namespace {

using namespace plat;

struct Paso {
    const char* caso;
    int y, m, d, parte, delta;
    int ey, em, ed;
};

TEST(StepDatePartTest, PartesQueDanLaVueltaYDiasAjustadosAlMes) {
    const Paso pasos[] = {
        {"day wraps to the 1st", 2024, 1, 31, 0, +1, 2024, 1, 1},
        {"day wraps back to the month's end", 2024, 2, 1, 0, -1, 2024, 2, 29},
        {"month into a shorter one holds the day", 2024, 1, 31, 1, +1, 2024, 2, 29},
        {"month wraps without changing the year", 2024, 12, 15, 1, +1, 2024, 1, 15},
        {"month wraps back", 2024, 1, 15, 1, -1, 2024, 12, 15},
        {"leap day a year on", 2024, 2, 29, 2, +1, 2025, 2, 28},
        {"last year stays", 9999, 6, 1, 2, +1, 9999, 6, 1},
        {"first year stays", 1, 6, 1, 2, -1, 1, 6, 1},
    };
    for (const Paso& p : pasos) {
        int y = 0, m = 0, d = 0;
        rtl::DecodeDate(StepDatePart(rtl::EncodeDate(p.y, p.m, p.d), p.parte, p.delta), y, m, d);
        EXPECT_EQ(y * 10000 + m * 100 + d, p.ey * 10000 + p.em * 100 + p.ed) << p.caso;
    }
}

class DatePickerTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        form = MakeForm("F", 0, 0, 400, 300, bsSingle);
        dtp = new TDateTimePicker(form);
        dtp->SetParent(form);
        dtp->SetBounds(10, 10, 186, 21);
        dtp->OnChange = [this](TObject*) { ++cambios; };
        form->Show();
        dtp->SetFocus();
    }
    std::string Dia() const { return dtp->Text(); }
    TForm* form = nullptr;
    TDateTimePicker* dtp = nullptr;
    int cambios = 0;
};

TEST_F(DatePickerTest, DesdeElCodigoSinHoraYSinEventos) {
    dtp->SetDate(rtl::EncodeDate(2026, 12, 14) + 0.75);
    EXPECT_EQ(dtp->Date(), rtl::EncodeDate(2026, 12, 14));
    EXPECT_EQ(Dia(), "14/12/2026");
    EXPECT_EQ(cambios, 0);
}

TEST_F(DatePickerTest, FlechasEligenLaParteYLaCambian) {
    dtp->SetDate(rtl::EncodeDate(2026, 1, 31));
    drive::Key(VK_RIGHT);
    drive::Key(VK_UP);
    EXPECT_EQ(Dia(), "28/02/2026");
    drive::Key(VK_RIGHT);
    drive::Key(VK_DOWN);
    EXPECT_EQ(Dia(), "28/02/2025");
    drive::Key(VK_LEFT);
    drive::Key(VK_LEFT);
    drive::Key(VK_DOWN);
    EXPECT_EQ(Dia(), "27/02/2025");
    EXPECT_EQ(cambios, 3);
}

TEST_F(DatePickerTest, DigitosTecleadosParteAParte) {
    dtp->SetDate(rtl::EncodeDate(2026, 1, 1));
    drive::Type("15");
    EXPECT_EQ(dtp->Part(), 1);
    drive::Type("3");
    drive::Type("/1999");
    EXPECT_EQ(Dia(), "15/03/1999");
    // A day past the month's end is held to it.
    dtp->SetDate(rtl::EncodeDate(2026, 2, 1));
    dtp->SetPart(0);
    drive::Type("31");
    EXPECT_EQ(Dia(), "28/02/2026");
}

TEST_F(DatePickerTest, ElCalendarioEligeUnDiaConElRaton) {
    dtp->SetDate(rtl::EncodeDate(2026, 12, 14));
    // The button opens the month; a click on a day picks it and closes it.
    const TPoint boton = dtp->ClientToScreen({dtp->Width() - 5, 5});
    drive::ClickAt(boton.X, boton.Y);
    ASSERT_TRUE(dtp->DroppedDown());
    // December 2026 begins on a Tuesday: the first row is Mon 30 Nov .. Sun 6 Dec,
    // so the 24th is the fourth row's Thursday.
    const TPoint abajo = dtp->ClientToScreen({0, dtp->Height()});
    drive::ClickAt(abajo.X + 3 * 24 + 12, abajo.Y + 22 + 3 * 24 + 12);
    EXPECT_FALSE(dtp->DroppedDown());
    EXPECT_EQ(Dia(), "24/12/2026");
    EXPECT_EQ(cambios, 1);
    // The arrow to the next month, then its 1st (a Friday: first row).
    drive::ClickAt(boton.X, boton.Y);
    ASSERT_TRUE(dtp->DroppedDown());
    drive::ClickAt(abajo.X + 7 * 24 - 10, abajo.Y + 8);
    drive::ClickAt(abajo.X + 4 * 24 + 12, abajo.Y + 22 + 12);
    EXPECT_EQ(Dia(), "01/01/2027");
    EXPECT_EQ(cambios, 2);
}

}  // namespace
