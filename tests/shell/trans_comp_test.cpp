// The see-through fields and the three-picture button.
#include "shell/trans_comp.h"

#include "tests/platform/forms/forms_fixture.h"

namespace {

using namespace plat;

class TransCompTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        form = MakeForm("F_Menu", 0, 0, 300, 200);
        form->Show();
    }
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

TEST_F(TransCompTest, TransparentFieldShowsTheParentsPicture) {
    auto* fondo = new TImage(form);
    fondo->SetBounds(0, 0, 100, 30);
    fondo->Picture().Assign(Solid(clRed).Surface());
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
    Application->SetTarget(nullptr);
}

TEST_F(TransCompTest, AlignTextKeepsTheText) {
    for (auto* c : {static_cast<TControl*>(new TTransEdit(form)), static_cast<TControl*>(new TTransMemo(form))}) {
        c->SetText("Brakkon");
        if (auto* e = dynamic_cast<TTransEdit*>(c)) {
            e->SetAlignText(taCenter);
            EXPECT_EQ(e->AlignText(), taCenter);
        } else {
            auto* m = dynamic_cast<TTransMemo*>(c);
            m->SetAlignText(taRightJustify);
            EXPECT_EQ(m->AlignText(), taRightJustify);
        }
        EXPECT_EQ(c->Text(), "Brakkon");
    }
}

class ImgBtnTest : public TransCompTest {
protected:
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

TEST_F(ImgBtnTest, PicturesFollowTheMouse) {
    drive::MoveTo(60, 60);
    EXPECT_EQ(Shown(), clLime);
    Application->DispatchMouseDown(mbLeft, 60, 60);
    EXPECT_EQ(Shown(), clRed);
    Application->DispatchMouseMove(150, 150, ssLeft);
    EXPECT_EQ(Shown(), clBlue);
    Application->DispatchMouseMove(60, 60, ssLeft);
    EXPECT_EQ(Shown(), clRed);
    Application->DispatchMouseUp(mbLeft, 60, 60);
    EXPECT_EQ(Shown(), clLime);
    // The picture control clicks first, then the button reports the release.
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "down", "leave", "enter", "click", "up"}));
}

TEST_F(ImgBtnTest, UnsupportedIsAPlainPictureThatStillClicks) {
    ib->SetSupported(false);
    drive::Click(*ib);
    drive::MoveTo(150, 150);
    EXPECT_EQ(Shown(), clBlue);
    EXPECT_EQ(log, (std::vector<std::string>{"click"}));
}

}  // namespace
