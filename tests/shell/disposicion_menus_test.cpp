// The creation's layout of the menu controls: exactly the plain classes
// move by the offsets (not their descendants, not the replay panel's), the
// corner labels follow the client area and a short screen gets the
// compact menu.
#include <gtest/gtest.h>

#include "tests/shell/principal_fixture.h"

namespace {

using namespace plat;

// A descendant that reports its own class name. The layout must leave it in place although it is a
// TImage, which a test by inheritance would not do.
class TImagenPropia : public TImage {
public:
    using TImage::TImage;
    const char* ClassName() const override { return "TImagenPropia"; }
};

template <class T>
T* Poner(TF_Principal& f, TWinControl* padre, const char* nombre, int x, int y) {
    // The form is the owner of every control while padre may be a panel, so a control inside the
    // replay panel still belongs to the form and could be met when its components are walked.
    T* c = new T(&f);
    c->SetName(nombre);
    c->SetParent(padre);
    c->SetBounds(x, y, 60, 20);
    return c;
}

using DisposicionMenusTest = PrincipalTest;

TEST_F(DisposicionMenusTest, PlainControlsMoveByTheOffsetsAndAShortScreenGetsTheCompactMenu) {
    TF_Principal& f = Arrancar();
    auto* repeticion = Poner<TPanel>(f, &f, "p_Repeticion", 0, 0);
    // A control that moves ends at 100 + 124 = 224 and 200 - 105 = 95; the others must stay at
    // exactly 100 and 200.
    struct Caso {
        TControl* control;
        bool mueve;
    } casos[] = {
        {Poner<TLabel>(f, &f, "l_Titulo", 100, 200), true},
        {Poner<TTransEdit>(f, &f, "te_Algo", 100, 200), true},
        {Poner<TImgBtn>(f, &f, "ib_Algo", 100, 200), true},
        {Poner<TTrackBar>(f, &f, "tb_Algo", 100, 200), true},
        {Poner<TButton>(f, &f, "b_Algo", 100, 200), false},
        {Poner<TImagenPropia>(f, &f, "i_Propia", 100, 200), false},
        {Poner<TLabel>(f, repeticion, "l_EnRepeticion", 100, 200), false},
    };
    auto* salir = Poner<TLabel>(f, &f, "l_Salir", 380, 530);
    auto* jugar = Poner<TSpeedButton>(f, &f, "sb_jugar", 40, 720);
    jugar->SetTransparent(true);
    auto* minimizar = Poner<TLabel>(f, &f, "rl_minimizar", 0, 0);
    f.DesplazamientoX = 124;
    f.DesplazamientoY = -105;
    // The creation has already laid out the form once. The controls above were added later, so
    // this call is the first to move them.
    f.DisponerControles();
    for (const Caso& c : casos) {
        EXPECT_EQ(c.control->Left(), c.mueve ? 224 : 100) << c.control->Name();
        EXPECT_EQ(c.control->Top(), c.mueve ? 95 : 200) << c.control->Name();
    }
    // The compact menu sets its own height here: the plain offset would give 530 - 105 = 425.
    // Across, the usual 380 + 124 = 504 applies. The play button likewise ends at 575 and not at
    // 615.
    EXPECT_EQ(salir->Top(), 265);
    EXPECT_EQ(salir->Left(), 504);
    EXPECT_EQ(jugar->Top(), 575);
    EXPECT_FALSE(jugar->Transparent());
    EXPECT_EQ(jugar->Font().Color, clBlack);
    // Placed from the client width, not from its old position, so neither offset shows in the
    // result.
    EXPECT_EQ(minimizar->Left(), f.ClientWidth() - 14);
    EXPECT_EQ(minimizar->Top(), -14);
}

TEST_F(DisposicionMenusTest, ANormalScreenKeepsTheMenuLabelsWhereTheyWereMoved) {
    TF_Principal& f = Arrancar();
    auto* salir = Poner<TLabel>(f, &f, "l_Salir", 380, 530);
    // Both tests start the form alike, so it is these offsets that keep the compact menu away: 380
    // - 4 = 376 and 530 - 14 = 516 are plain moves.
    f.DesplazamientoX = -4;
    f.DesplazamientoY = -14;
    f.DisponerControles();
    EXPECT_EQ(salir->Left(), 376);
    EXPECT_EQ(salir->Top(), 516);
}

}  // namespace
