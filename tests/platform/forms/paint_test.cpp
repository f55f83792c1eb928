// Compositing onto the screen: z-order, translucency blended by us, the
// frame, and repainting only what changed.
#include <memory>

#include "forms_fixture.h"
#include "platform/draw/display.h"

namespace plat {
namespace {

class PaintTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        target = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 32, 0xFF0000, 0xFF00, 0xFF, 0);
        Application->SetTarget(target);
        Application->DesktopColor = clBlack;
    }
    void TearDown() override {
        FormsTest::TearDown();
        SDL_FreeSurface(target);
    }
    TColor At(int x, int y) {
        Uint32 v = static_cast<Uint32*>(target->pixels)[y * target->pitch / 4 + x];
        Uint8 r, g, b;
        SDL_GetRGB(v, target->format, &r, &g, &b);
        return RGB(r, g, b);
    }
    // A shape filled and outlined in one colour.
    static TShape* Figura(TWinControl* padre, int x, int y, int w, int h, TColor color) {
        auto* s = new TShape(padre);
        s->SetBounds(x, y, w, h);
        s->Brush().Color = color;
        s->Pen().Color = color;
        return s;
    }
    // A flat panel of one colour.
    static TPanel* Panel(TWinControl* padre, int x, int y, int w, int h, TColor color) {
        auto* p = new TPanel(padre);
        p->SetBounds(x, y, w, h);
        p->SetBevelOuter(bvNone);
        p->SetColor(color);
        return p;
    }
    SDL_Surface* target = nullptr;
};

TEST_F(PaintTest, FormsAreBlendedInZOrderWithTheirAlpha) {
    TForm* back = MakeForm("back", 0, 0, 100, 100);
    back->SetColor(clRed);
    TForm* front = MakeForm("front", 50, 50, 100, 100);
    front->SetColor(clBlue);
    front->SetAlphaBlend(true);
    front->SetAlphaBlendValue(128);
    back->Show();
    front->Show();
    Application->ProcessMessages();
    EXPECT_EQ(At(10, 10), clRed);
    EXPECT_EQ(At(200, 200), clBlack);
    TColor mixed = At(75, 75);
    EXPECT_NEAR(mixed & 0xFF, 127, 3);               // red half
    EXPECT_NEAR((mixed >> 16) & 0xFF, 128, 3);       // blue half
    TColor overDesktop = At(140, 140);
    EXPECT_NEAR((overDesktop >> 16) & 0xFF, 128, 3);
    EXPECT_EQ(overDesktop & 0xFF, 0u);
    // An invisible form and a hidden one draw nothing.
    front->SetAlphaBlendValue(0);
    Application->ProcessMessages();
    EXPECT_EQ(At(75, 75), clRed);
    back->Hide();
    Application->ProcessMessages();
    EXPECT_EQ(At(10, 10), clBlack);
}

TEST_F(PaintTest, OnlyChangedFormsArePaintedAgain) {
    TForm* a = MakeForm("a", 0, 0, 100, 100);
    TForm* b = MakeForm("b", 150, 0, 100, 100);
    int paintsA = 0, paintsB = 0;
    a->OnPaint = [&](TObject*) { ++paintsA; };
    b->OnPaint = [&](TObject*) { ++paintsB; };
    auto* label = new TLabel(b);
    a->Show();
    b->Show();
    EXPECT_TRUE(Application->Paint());
    EXPECT_FALSE(Application->Paint());
    label->SetCaption("cambia");
    EXPECT_TRUE(Application->Paint());
    EXPECT_EQ(paintsA, 1);
    EXPECT_EQ(paintsB, 2);
}

// A dialog kept in front on every tick (the server's console, a message)
// repaints the screen only when the order of the forms changes.
TEST_F(PaintTest, BringingTheFrontFormToFrontAgainPaintsNothing) {
    TForm* a = MakeForm("a", 0, 0, 100, 100);
    a->SetColor(clRed);
    TForm* b = MakeForm("b", 50, 50, 100, 100);
    b->SetColor(clBlue);
    a->Show();
    b->Show();
    EXPECT_TRUE(Application->Paint());
    b->BringToFront();
    EXPECT_FALSE(Application->Paint());
    Screen->SendToBack(a);
    EXPECT_FALSE(Application->Paint());
    a->BringToFront();
    EXPECT_TRUE(Application->Paint());
    EXPECT_EQ(At(60, 60), clRed);
}

// A minimized form (the main form behind a dedicated server's console)
// changing does not composite the screen again; shown again, it is drawn.
TEST_F(PaintTest, AMinimizedFormChangingPaintsNothing) {
    TForm* a = MakeForm("a", 0, 0, 100, 100);
    a->SetColor(clRed);
    auto* label = new TLabel(a);
    a->Show();
    EXPECT_TRUE(Application->Paint());
    a->SetWindowState(wsMinimized);
    EXPECT_TRUE(Application->Paint());
    EXPECT_EQ(At(10, 10), clBlack);
    for (const char* texto : {"uno", "dos"}) {
        label->SetCaption(texto);
        EXPECT_FALSE(Application->Paint()) << texto;
    }
    a->SetWindowState(wsNormal);
    EXPECT_TRUE(Application->Paint());
    EXPECT_EQ(At(50, 50), clRed);
}

// A change nobody can see (a shape on a hidden panel, a shape outside
// its parent) paints nothing; showing the panel paints what changed meanwhile.
TEST_F(PaintTest, AChangeNobodyCanSeePaintsNothing) {
    TForm* a = MakeForm("a", 0, 0, 100, 100);
    a->SetColor(clWhite);
    auto* panel = Panel(a, 0, 0, 60, 60, clWhite);
    auto* oculta = Figura(panel, 10, 10, 20, 20, clLime);
    auto* fuera = Figura(a, -50, -50, 10, 10, clWhite);
    a->Show();
    EXPECT_TRUE(Application->Paint());
    panel->SetVisible(false);
    EXPECT_TRUE(Application->Paint());
    oculta->Brush().Color = clRed;
    fuera->Brush().Color = clBlue;
    fuera->Pen().Color = clBlue;
    EXPECT_FALSE(a->Dirty());
    EXPECT_FALSE(Application->Paint());
    panel->SetVisible(true);
    EXPECT_TRUE(Application->Paint());
    const TPoint o = a->ClientOrigin();
    EXPECT_EQ(At(o.X + 20, o.Y + 20), clRed);
    // Moved into its parent, the control is drawn.
    fuera->SetBounds(70, 70, 10, 10);
    EXPECT_TRUE(Application->Paint());
    EXPECT_EQ(At(o.X + 75, o.Y + 75), clBlue);
}

TEST_F(PaintTest, ControlsDrawInTheirPlace) {
    TForm* f = MakeForm("f", 10, 10, 200, 150, bsSingle);
    f->SetColor(clWhite);
    Figura(f, 20, 20, 30, 30, clLime);
    Figura(Panel(f, 100, 0, 50, 50, clYellow), 10, 10, 10, 10, clFuchsia);
    f->Show();
    Application->ProcessMessages();
    TPoint o = f->ClientOrigin();
    EXPECT_EQ(At(o.X + 35, o.Y + 35), clLime);
    EXPECT_EQ(At(o.X + 5, o.Y + 5), clWhite);
    EXPECT_EQ(At(o.X + 105, o.Y + 5), clYellow);
    EXPECT_EQ(At(o.X + 115, o.Y + 15), clFuchsia);
    EXPECT_EQ(At(f->Left() + 50, f->Top() + f->FrameWidth() + 5), ColorToRGB(clActiveCaption));
}

// A disabled field greys its default white to the button face, but one
// given a colour of its own (a dark dialog's) keeps it.
TEST_F(PaintTest, ADisabledFieldKeepsAColourOfItsOwn) {
    TForm* f = MakeForm("f", 0, 0, 300, 120);
    f->SetColor(clBlack);
    struct Caso {
        TColor color;
        bool enabled;
        TColor fondo;
    } casos[] = {{clWindow, true, clWindow}, {clWindow, false, clBtnFace}, {clBlack, false, clBlack},
                 {clNavy, true, clNavy}, {clNavy, false, clNavy}};
    std::vector<TWinControl*> campos;
    int y = 0;
    for (const Caso& c : casos) {
        TWinControl* e = campos.size() % 2 ? static_cast<TWinControl*>(new TComboBox(f)) : new TEdit(f);
        e->SetBounds(10, y, 100, 20);
        e->SetColor(c.color);
        e->SetEnabled(c.enabled);
        campos.push_back(e);
        y += 22;
    }
    f->Show();
    Application->ProcessMessages();
    for (size_t i = 0; i < campos.size(); ++i) {
        const TPoint o = campos[i]->ClientOrigin();
        EXPECT_EQ(At(o.X + 8, o.Y + 10), ColorToRGB(casos[i].fondo)) << i;
    }
}

TEST_F(PaintTest, TextIsDrawn) {
    TForm* f = MakeForm("f", 0, 0, 200, 50);
    f->SetColor(clWhite);
    auto* l = new TLabel(f);
    l->SetTransparent(true);
    l->Font().Height = -20;
    l->Font().Color = clBlack;
    l->SetCaption("MMMM");
    f->Show();
    Application->ProcessMessages();
    int dark = 0;
    for (int y = 0; y < l->Height(); ++y)
        for (int x = 0; x < l->Width(); ++x)
            if ((At(x, y) & 0xFF) < 128) ++dark;
    EXPECT_GT(dark, 20);
}

TEST_F(PaintTest, TheRaceDisplayShowsInsideItsForm) {
    TForm* f = MakeForm("F_Principal", 20, 10, 200, 150);
    auto* box = new TDisplayBox(f);
    box->SetBounds(10, 10, 64, 32);
    f->Show();
    GameDisplay display;
    ASSERT_TRUE(display.Initialize(64, 32, 32));
    box->Attach(display);
    display.Fill(clYellow);
    display.Flip();
    EXPECT_EQ(box->Frames(), 1);
    EXPECT_EQ(At(20 + 10 + 5, 10 + 10 + 5), clYellow);
    display.Fill(clBlue);
    display.Flip();
    EXPECT_EQ(At(20 + 10 + 63, 10 + 10 + 31), clBlue);
    EXPECT_EQ(At(20 + 10 + 64, 10 + 10 + 32), ColorToRGB(clBtnFace));
    box->Free();
    display.Flip();  // back to the plain presenter: nothing here breaks
}

TEST_F(PaintTest, TheProgramDrawsItsOwnHints) {
    TForm* f = MakeForm("f", 0, 0, 200, 100);
    auto* b = new TSpeedButton(f);
    b->SetBounds(0, 0, 50, 50);
    b->SetHint("uno\r\n  dos");
    b->SetShowHint(true);
    f->Show();
    std::string drawn;
    TRect size;
    Application->HintPainter = [&](TCanvas& c, const std::string& hint, TRect r) {
        drawn = hint;
        size = r;
        c.Brush.Color = clBlack;
        c.FillRect(r);
    };
    Application->HintPause = 0;
    drive::MoveTo(10, 10);
    Application->ProcessMessages();
    Application->HintPainter = nullptr;
    EXPECT_EQ(drawn, "uno\r\n  dos");
    EXPECT_EQ(size.Height(), 2 * TextExtent(TFont(), "Ag").Y + 4);
    EXPECT_EQ(At(12, 32), clBlack);
}

// A picture of one colour; `frames` side by side, frame k in colours[k].
TPicture Pintada(int w, int h, std::vector<TColor> colours) {
    TPicture p;
    p.SetSize(w * static_cast<int>(colours.size()), h);
    for (size_t k = 0; k < colours.size(); ++k)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) p.SetPixel(static_cast<int>(k) * w + x, y, colours[k]);
    return p;
}

TEST_F(PaintTest, ATrackBarWithTheSkinsPicturesDrawsThePairOfItsState) {
    TForm* f = MakeForm("f", 0, 0, 200, 60);
    f->SetColor(clBlack);
    auto* t = new TTrackBar(f);
    t->SetParent(f);
    t->SetBounds(10, 10, 108, 20);
    t->SetParams(50, 0, 100);
    t->SetColor(RGB(10, 20, 30));  // not painted: the form shows around the pictures
    const TColor verde = RGB(0, 200, 0), azul = RGB(0, 0, 200), gris = RGB(90, 90, 90);
    // Ruler 10 x 4 (stretched along the bar), thumb 12 x 16 in two states,
    // the disabled pair a grey ruler and no thumb at all.
    t->SetPictures(Pintada(10, 4, {clRed}), Pintada(12, 16, {verde, azul}), Pintada(10, 4, {gris}), TPicture(), 2);
    f->Show();
    Application->ProcessMessages();
    // The thumb's centre runs from 4 pixels inside each end: 50 % is x = 10 + 4 + 50.
    const TRect pulgar = t->ThumbRect();
    EXPECT_EQ(pulgar.Left + pulgar.Width() / 2, 54);
    EXPECT_EQ(pulgar.Width(), 12) << "one of the two states";
    EXPECT_EQ(At(64, 20), verde);
    EXPECT_EQ(At(64, 12), verde) << "the thumb at its own height";
    EXPECT_EQ(At(64, 11), clBlack);
    EXPECT_EQ(At(12, 20), clRed);
    EXPECT_EQ(At(116, 19), clRed) << "the ruler reaches the far end";
    EXPECT_EQ(At(12, 17), clBlack) << "the ruler keeps its own height";
    EXPECT_EQ(t->PositionAt(4, 0), 0);
    EXPECT_EQ(t->PositionAt(104, 0), 100);
    // Held: the second state.
    t->MouseDown(mbLeft, {}, 54, 10);
    Application->ProcessMessages();
    EXPECT_EQ(At(64, 20), azul);
    t->MouseUp(mbLeft, {}, 54, 10);
    Application->ProcessMessages();
    EXPECT_EQ(At(64, 20), verde);
    // A stop at column 5 of the 10-column ruler: the far half (stretched to
    // 54 pixels) drawn from the grey ruler while enabled.
    t->SetRulerGreyFrom(5);
    t->SetPosition(100);
    Application->ProcessMessages();
    EXPECT_EQ(At(10 + 53, 19), clRed);
    EXPECT_EQ(At(10 + 54, 19), gris);
    EXPECT_EQ(At(10 + 90, 19), gris);
    EXPECT_EQ(At(10 + 104, 19), verde) << "the thumb drawn over it";
    t->SetPosition(50);
    t->SetRulerGreyFrom(-1);
    Application->ProcessMessages();
    EXPECT_EQ(At(116, 19), clRed);
    // Disabled: the grey ruler, and the thumb of width 0 is hidden.
    t->SetEnabled(false);
    Application->ProcessMessages();
    EXPECT_EQ(At(12, 20), gris);
    EXPECT_EQ(At(64, 20), gris);
    EXPECT_EQ(At(64, 12), clBlack);
    EXPECT_EQ(t->ThumbRect().Width(), 0);
    t->SetEnabled(true);
    Application->ProcessMessages();
    EXPECT_EQ(At(64, 20), verde);
}

}  // namespace
}  // namespace plat

namespace plat {
namespace {

// Copies of a picture share its pixels until one is drawn on, by whatever
// way a picture is drawn on: the others keep what they showed.
TEST_F(PaintTest, PictureCopiesShareUntilOneIsDrawnOn) {
    enum Via { Lienzo, Pixel, ImagenLienzo, Superficie };
    for (Via via : {Lienzo, Pixel, ImagenLienzo, Superficie}) {
        SCOPED_TRACE(via);
        TPicture original;
        original.SetSize(8, 6);
        TCanvas(original).FillRect(MakeRect(0, 0, 8, 6));  // the brush's default colour
        const TColor antes = original.Pixel(3, 3);
        auto imagenPropia = std::make_unique<TImage>(nullptr);
        TImage* imagen = imagenPropia.get();
        imagen->Picture() = original;
        TPicture copia = imagen->Picture();
        EXPECT_TRUE(copia.Shared());
        EXPECT_EQ(copia.Surface(), original.Surface()) << "one surface for the copies";
        TPicture& dibujada = via == ImagenLienzo ? imagen->Picture() : copia;
        if (via == Lienzo) {
            TCanvas c(copia);
            c.Brush.Color = clRed;
            c.FillRect(MakeRect(0, 0, 8, 6));
        } else if (via == Pixel) {
            copia.SetPixel(3, 3, clRed);
        } else if (via == ImagenLienzo) {
            imagen->Canvas().Brush.Color = clRed;
            imagen->Canvas().FillRect(MakeRect(0, 0, 8, 6));
        } else {
            SDL_Surface* s = copia.WritableSurface();
            SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 255, 0, 0));
        }
        EXPECT_EQ(dibujada.Pixel(3, 3), clRed);
        EXPECT_EQ(original.Pixel(3, 3), antes);
        if (via == ImagenLienzo) {
            EXPECT_EQ(copia.Pixel(3, 3), antes);
        } else {
            EXPECT_EQ(imagen->Picture().Pixel(3, 3), antes);
        }
    }
}

}  // namespace
}  // namespace plat
