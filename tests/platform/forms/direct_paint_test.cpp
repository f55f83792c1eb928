// The race display's frame put straight on the screen: wherever it is taken
// the screen holds exactly what a whole composite of the forms gives, on a
// 32-bit screen and on a 16-bit one; anything over the frame (a control
// after it, a form above, translucency) takes the composite instead.
#include <cstring>
#include <random>
#include <vector>

#include "forms_fixture.h"
#include "platform/draw/surface.h"
#include "platform/forms/display_box.h"

namespace plat {
namespace {

class DirectPaintTest : public FormsTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        pantalla = Surface(320, 240, GetParam());
        Application->SetTarget(pantalla.Sdl());
        Application->DesktopColor = clNavy;
        forma = MakeForm("F_Principal", 20, 10, 200, 150);
        forma->SetColor(clGreen);
        auto* antes = new TShape(forma);
        antes->SetBounds(0, 0, 40, 40);
        antes->Brush().Color = clYellow;
        caja = new TDisplayBox(forma);
        caja->SetBounds(10, 12, 64, 32);
        forma->Show();
        Application->ProcessMessages();
    }
    // A frame of noise: every pixel differs from its neighbours.
    Surface Fotograma(unsigned semilla) {
        Surface f(64, 32, 32);
        std::mt19937 azar(semilla);
        for (int y = 0; y < f.Height(); ++y)
            for (int x = 0; x < f.Width(); ++x) f.SetPixel(x, y, azar() & 0xFFFFFF);
        return f;
    }
    std::vector<uint8_t> Bytes() const {
        std::vector<uint8_t> b;
        for (int y = 0; y < pantalla.Height(); ++y)
            b.insert(b.end(), pantalla.Row(y), pantalla.Row(y) + pantalla.Width() * pantalla.Bpp() / 8);
        return b;
    }
    // What a whole composite of every form shows now.
    std::vector<uint8_t> Compuesta() {
        Application->FullRepaint();
        Application->Paint();
        return Bytes();
    }
    Surface pantalla;
    TForm* forma = nullptr;
    TDisplayBox* caja = nullptr;
};

TEST_P(DirectPaintTest, TheFrameGoesStraightToTheScreenAsTheCompositeShowsIt) {
    Surface f = Fotograma(1);
    // Nothing covers the box: taken straight, with nothing left to composite.
    EXPECT_TRUE(Application->PaintControlPicture(*caja, f.Sdl()));
    caja->Present(f);
    EXPECT_FALSE(forma->Dirty());
    EXPECT_FALSE(Application->Paint());
    const std::vector<uint8_t> directa = Bytes();
    EXPECT_EQ(directa, Compuesta());
    // The next frame too, and a composite later (another form changed)
    // shows that frame, not the one its picture of the form last held.
    Surface g = Fotograma(2);
    caja->Present(g);
    const std::vector<uint8_t> segunda = Bytes();
    EXPECT_NE(segunda, directa);
    TForm* otra = MakeForm("otra", 260, 200, 40, 30);
    otra->Show();
    Application->Paint();
    otra->Hide();
    Application->Paint();
    EXPECT_EQ(Bytes(), segunda);
}

TEST_P(DirectPaintTest, AnythingOverTheFrameTakesTheComposite) {
    enum Caso { ControlEncima, FormaEncima, Translucida, CajaEstirada };
    // The box shows the last frame given until the next: it lives through the cases.
    Surface f;
    for (Caso caso : {ControlEncima, FormaEncima, Translucida, CajaEstirada}) {
        SCOPED_TRACE(caso);
        TControl* encima = nullptr;
        TForm* arriba = nullptr;
        if (caso == ControlEncima) {
            auto* s = new TShape(forma);
            s->SetBounds(60, 20, 30, 30);
            s->Brush().Color = clRed;
            encima = s;
        } else if (caso == FormaEncima) {
            arriba = MakeForm("arriba", 90, 30, 40, 40);
            arriba->SetColor(clFuchsia);
            arriba->Show();
        } else if (caso == Translucida) {
            forma->SetAlphaBlend(true);
            forma->SetAlphaBlendValue(200);
        } else {
            caja->SetBounds(10, 12, 80, 40);
        }
        Application->ProcessMessages();
        f = Fotograma(3 + caso);
        EXPECT_FALSE(Application->PaintControlPicture(*caja, f.Sdl()));
        caja->Present(f);
        EXPECT_EQ(Bytes(), Compuesta());
        if (encima) {
            const int x = forma->Left() + 65, y = forma->Top() + 30;
            EXPECT_EQ(pantalla.ColorAt(x, y), pantalla.Bpp() == 16 ? Surface::From565(Surface::To565(clRed)) : clRed);
            encima->Free();
        }
        if (arriba) arriba->Free();
        forma->SetAlphaBlend(false);
        caja->SetBounds(10, 12, 64, 32);
    }
}

// Under a form over the box (opaque or translucent), each frame is composited
// only where the box shows: the main form is not painted again, and the
// screen is what a whole composite gives, frame after frame.
TEST_P(DirectPaintTest, UnderAFormOnlyTheBoxsPlaceIsCompositedAgain) {
    // The box shows the last frame given until the next: it lives through the cases.
    Surface f;
    for (const int alfa : {255, 160}) {
        SCOPED_TRACE(alfa);
        TForm* arriba = MakeForm("arriba", 90, 30, 40, 40);
        arriba->SetColor(clFuchsia);
        if (alfa < 255) {
            arriba->SetAlphaBlend(true);
            arriba->SetAlphaBlendValue(static_cast<uint8_t>(alfa));
        }
        arriba->Show();
        Application->ProcessMessages();
        for (unsigned n = 0; n < 3; ++n) {
            f = Fotograma(20 + n + static_cast<unsigned>(alfa));
            EXPECT_TRUE(Application->PaintControlPictureUnderForms(*caja, f.Sdl()));
            caja->Present(f);
            EXPECT_FALSE(forma->Dirty()) << "the form's controls were not painted again";
            EXPECT_FALSE(Application->Paint());
            const std::vector<uint8_t> parte = Bytes();
            EXPECT_EQ(parte, Compuesta()) << n;
        }
        arriba->Free();
        Application->ProcessMessages();
    }
    // A control drawn after the box still takes the whole composite.
    auto* s = new TShape(forma);
    s->SetBounds(60, 20, 30, 30);
    Application->ProcessMessages();
    const Surface g = Fotograma(40);
    EXPECT_FALSE(Application->PaintControlPictureUnderForms(*caja, g.Sdl()));
}

// A frame drawn in place on the screen, at the screen's depth whatever the
// back surface was made at: the screen shows it, and a composite later
// (which clears the screen first) shows it still.
TEST_P(DirectPaintTest, AFrameDrawnInPlaceIsAtTheScreensDepthAndOutlivesAComposite) {
    EXPECT_EQ(TDisplayBox::FrameBpp(), GetParam());
    for (int bpp : {32, 16}) {
        SCOPED_TRACE(bpp);
        Surface atras(64, 32, bpp);
        Surface& lienzo = caja->FrameTarget(atras);
        ASSERT_NE(&lienzo, &atras) << "not drawn in place";
        EXPECT_EQ(atras.Bpp(), GetParam());
        EXPECT_EQ(lienzo.Bpp(), GetParam());
        const Surface f = Fotograma(7 + bpp);
        lienzo.Draw(0, 0, f);
        caja->Present(atras);
        ASSERT_TRUE(caja->DrawnInPlace());
        const TPoint o = caja->ClientOrigin();
        for (int y = 0; y < f.Height(); ++y)
            for (int x = 0; x < f.Width(); ++x)
                ASSERT_EQ(pantalla.Pixel(o.X + x, o.Y + y), pantalla.Map(f.ColorAt(x, y))) << x << "," << y;
        const std::vector<uint8_t> directa = Bytes();
        EXPECT_EQ(Compuesta(), directa);
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, DirectPaintTest, ::testing::Values(32, 16));

}  // namespace
}  // namespace plat
