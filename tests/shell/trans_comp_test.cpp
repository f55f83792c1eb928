// The see-through fields and the three-picture button.
#include "shell/trans_comp.h"

#include <functional>
#include <utility>

#include "tests/platform/forms/forms_fixture.h"

namespace {

using namespace plat;

// Each test starts with a shown, empty form of 300 by 200 at the origin, so coordinates inside the
// form are also pixel positions in the picture painted from it.
class TransCompTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        form = MakeForm("F_Menu", 0, 0, 300, 200);
        form->Show();
    }
    // A single colour fills the whole picture, so reading one pixel anywhere tells which picture
    // is being shown.
    static TPicture Solid(TColor c) {
        TPicture p;
        p.SetSize(20, 20);
        TCanvas cv(p);
        cv.Brush.Color = c;
        cv.FillRect(MakeRect(0, 0, 20, 20));
        return p;
    }
    TForm* form = nullptr;
};

// The field covers x 10 to 89 and y 5 to 24, wholly over the image, so pixel (50, 15) can turn red
// only if the picture behind shows through.
TEST_F(TransCompTest, TransparentFieldShowsTheParentsPicture) {
    auto* fondo = new TImage(form);
    fondo->SetBounds(0, 0, 100, 30);
    fondo->Picture().Assign(Solid(clRed).Surface());
    // The source is only 20 pixels wide. Unless stretched to 100 by 30 it would not reach the
    // pixel read at x = 50.
    fondo->SetStretch(true);
    auto* te = new TTransEdit(form);
    te->SetBounds(10, 5, 80, 20);
    te->SetBorderVisible(false);
    EXPECT_FALSE(te->Transparent());
    TPicture shot;
    shot.SetSize(300, 200);
    Application->SetTarget(shot.Surface());
    Application->Paint();
    EXPECT_EQ(shot.Pixel(50, 15), clWhite);  // an ordinary field
    te->SetTransparent(true);
    Application->Paint();
    EXPECT_EQ(shot.Pixel(50, 15), clRed);
    // The target is the surface of a local picture, so it is detached before that picture goes out
    // of scope.
    Application->SetTarget(nullptr);
}

// The columns the text's ink covers inside a control's box, as painted.
std::pair<int, int> Tinta(const TPicture& shot, const TRect& r) {
    // Both ends stay at -1 when nothing but white is found, which callers must check before using
    // the columns.
    int primera = -1, ultima = -1;
    // Three pixels are skipped on each side to keep a border from counting as ink: the box 10 to
    // 250 is scanned from x = 13 to 246.
    for (int x = r.Left + 3; x < r.Right - 3; ++x)
        for (int y = r.Top + 3; y < r.Bottom - 3; ++y)
            if (shot.Pixel(x, y) != clWhite) {
                if (primera < 0) primera = x;
                ultima = x;
                break;
            }
    return {primera, ultima};
}

TEST_F(TransCompTest, AlignTextPlacesTheTextInTheBox) {
    auto* edit = new TTransEdit(form);
    edit->SetBorderVisible(false);
    auto* memo = new TTransMemo(form);
    // Each setter is wrapped with its concrete type, so one loop can drive both controls through a
    // TControl pointer.
    const struct {
        TControl* control;
        std::function<void(TAlignment)> alinear;
    } controles[] = {
        {edit, [edit](TAlignment a) { edit->SetAlignText(a); }},
        {memo, [memo](TAlignment a) { memo->SetAlignText(a); }},
    };
    TPicture shot;
    shot.SetSize(300, 200);
    Application->SetTarget(shot.Surface());
    for (const auto& c : controles) {
        // Both controls take the same box, so only the one under test is left visible.
        edit->SetVisible(c.control == edit);
        memo->SetVisible(c.control == memo);
        c.control->SetBounds(10, 10, 240, 40);
        c.control->SetText("Brakkon");
        const TRect caja = MakeRect(10, 10, 250, 50);
        std::pair<int, int> tinta[3];
        const TAlignment alineaciones[3] = {taLeftJustify, taCenter, taRightJustify};
        for (int i = 0; i < 3; ++i) {
            c.alinear(alineaciones[i]);
            Application->Paint();
            tinta[i] = Tinta(shot, caja);
            // Without this stop a blank box would give -1, which passes the left check below.
            ASSERT_GE(tinta[i].first, 0) << c.control->ClassName() << " " << i;
        }
        // The left-aligned width is the reference: the other alignments must move the ink without
        // cutting it.
        const int ancho = tinta[0].second - tinta[0].first;
        EXPECT_LT(tinta[0].first, 10 + 20) << c.control->ClassName() << ": left";
        // The box runs from 10 to 250, so its middle is (10 + 250) / 2 = 130.
        EXPECT_NEAR((tinta[1].first + tinta[1].second) / 2, 130, 12) << c.control->ClassName() << ": centred";
        EXPECT_GT(tinta[2].second, 250 - 20) << c.control->ClassName() << ": right";
        for (const auto& t : tinta) EXPECT_NEAR(t.second - t.first, ancho, 2) << c.control->ClassName() << ": the text kept";
    }
    Application->SetTarget(nullptr);
}

class ImgBtnTest : public TransCompTest {
protected:
    // The base runs first because the button needs the form. The three pictures get different
    // colours, so the one on show is known from its colour.
    void SetUp() override {
        TransCompTest::SetUp();
        ib = new TImgBtn(form);
        ib->SetBounds(50, 50, 20, 20);
        ib->SetPic(Solid(clBlue));
        ib->SetPicUp(Solid(clLime));
        ib->SetPicDown(Solid(clRed));
        ib->OnMouseEnter = [this](TWMMouse&) { log.push_back("enter"); };
        ib->OnMouseLeave = [this](TWMMouse&) { log.push_back("leave"); };
        ib->OnMouseDown = [this](TWMMouse&) { log.push_back("down"); };
        ib->OnMouseUp = [this](TWMMouse&) { log.push_back("up"); };
        ib->OnClick = Note("click");
    }
    // Reads the button's current picture directly, so no paint is needed before looking.
    TColor Shown() const { return ib->Picture().Pixel(5, 5); }
    TImgBtn* ib = nullptr;
};

TEST_F(ImgBtnTest, WritingPicShowsItTheOthersWait) {
    EXPECT_EQ(Shown(), clBlue);
    ib->SetPicUp(Solid(clYellow));
    ib->SetPicDown(Solid(clAqua));
    EXPECT_EQ(Shown(), clBlue);
    ib->SetPic(Solid(clFuchsia));
    EXPECT_EQ(Shown(), clFuchsia);
}

// The button covers 50 to 69 both ways: (60, 60) is inside it and (150, 150) outside.
TEST_F(ImgBtnTest, PicturesFollowTheMouse) {
    drive::MoveTo(60, 60);
    EXPECT_EQ(Shown(), clLime);
    Application->DispatchMouseDown(mbLeft, 60, 60);
    EXPECT_EQ(Shown(), clRed);
    Application->DispatchMouseMove(150, 150, ssLeft);
    EXPECT_EQ(Shown(), clBlue);
    // Coming back with the left button still held shows the pressed picture again, not the hover
    // one.
    Application->DispatchMouseMove(60, 60, ssLeft);
    EXPECT_EQ(Shown(), clRed);
    Application->DispatchMouseUp(mbLeft, 60, 60);
    EXPECT_EQ(Shown(), clLime);
    // The picture control clicks first, then the button reports the release.
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "down", "leave", "enter", "click", "up"}));
}

// With support off, the hover and press events are not reported either: the log holds the click
// alone.
TEST_F(ImgBtnTest, UnsupportedIsAPlainPictureThatStillClicks) {
    ib->SetSupported(false);
    drive::Click(*ib);
    drive::MoveTo(150, 150);
    EXPECT_EQ(Shown(), clBlue);
    EXPECT_EQ(log, (std::vector<std::string>{"click"}));
}

}  // namespace
