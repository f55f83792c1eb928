// The option switch: the state moves only through the user's actions, code
// sets it silently, and the pictures decide the cells.
#include "shell/bit_check_box.h"

#include "tests/platform/forms/forms_fixture.h"

namespace {

using namespace plat;

// Puts one 120 x 17 box on a form for every test. The click handler stores the state it finds, so
// clicks gives both the number of OnClick calls and the state at each; tests clear it or expect it
// empty.
class BitCheckBoxTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        form = MakeForm("F_Opciones", 0, 0, 300, 200);
        box = new TBitCheckBox(form);
        box->SetName("bcb_Opcion");
        box->SetCaption("&Opcion");
        box->SetBounds(10, 10, 120, 17);
        box->OnClick = [this](TObject*) { clicks.push_back(box->State()); };
        form->Show();
    }
    // A picture with nothing drawn on it, for the tests where only the size matters.
    static TPicture Picture(int w, int h) {
        TPicture p;
        p.SetSize(w, h);
        return p;
    }
    TForm* form = nullptr;
    TBitCheckBox* box = nullptr;
    std::vector<TCheckBoxState> clicks;
};

TEST_F(BitCheckBoxTest, SettingFromCodeRaisesNoClick) {
    // The calls pass through all three states and repeat grayed once, so neither a change nor a
    // repeated value may raise OnClick.
    box->SetChecked(true);
    box->SetState(cbGrayed);
    box->SetState(cbGrayed);
    box->SetChecked(false);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(BitCheckBoxTest, CheckedReadsOnlyTheCheckedState) {
    box->SetState(cbGrayed);
    EXPECT_FALSE(box->Checked());
    box->SetChecked(true);
    EXPECT_EQ(box->State(), cbChecked);
    EXPECT_TRUE(box->Checked());
}

TEST_F(BitCheckBoxTest, ClicksCycleWithAndWithoutGrayed) {
    struct Case {
        bool allowGrayed;
        std::vector<TCheckBoxState> states;
    } cases[] = {
        {false, {cbChecked, cbUnchecked, cbChecked}},
        {true, {cbGrayed, cbChecked, cbUnchecked}},
    };
    for (const auto& c : cases) {
        // Each case starts from unchecked, since the expected cycle depends on it. With grayed
        // allowed, it comes between unchecked and checked.
        box->SetState(cbUnchecked);
        box->SetAllowGrayed(c.allowGrayed);
        clicks.clear();
        for (size_t i = 0; i < c.states.size(); ++i) drive::Click(*box);
        // OnClick sees the state already changed.
        EXPECT_EQ(clicks, c.states) << "allowGrayed " << c.allowGrayed;
    }
}

TEST_F(BitCheckBoxTest, SpaceClicksAndTheAcceleratorTogglesSilently) {
    drive::Click(*box);  // checked, and takes the focus
    ASSERT_TRUE(box->Focused());
    drive::Key(VK_SPACE);
    EXPECT_EQ(box->State(), cbUnchecked);
    EXPECT_EQ(clicks, (std::vector{cbChecked, cbUnchecked}));
    clicks.clear();
    // The ampersand in the caption makes O the accelerator. Unlike the space key, it changes the
    // state without calling OnClick.
    drive::Key('O', ssAlt);
    EXPECT_EQ(box->State(), cbChecked);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(BitCheckBoxTest, CellCountsFollowThePictures) {
    struct Case {
        int w, h, before, after;
    } cases[] = {
        {36, 18, 1, 2}, {54, 18, 1, 2}, {18, 18, 2, 1}, {19, 14, 2, 2}, {19, 14, 1, 1}, {0, 0, 2, 2},
    };
    for (const auto& c : cases) {
        box->SetCheckedNumGlyphs(c.before);
        TPicture p;
        if (c.w > 0) p = Picture(c.w, c.h);
        // No picture: the built-in 19 x 14 one, which leaves the count.
        box->SetCheckedGlyph(c.w > 0 ? &p : nullptr);
        EXPECT_EQ(box->CheckedNumGlyphs(), c.after) << c.w << "x" << c.h;
    }
    // Counts set directly are held between 1 and 2.
    box->SetGrayedNumGlyphs(0);
    EXPECT_EQ(box->GrayedNumGlyphs(), 1);
    box->SetUncheckedNumGlyphs(5);
    EXPECT_EQ(box->UncheckedNumGlyphs(), 2);
}

TEST_F(BitCheckBoxTest, NoPictureRestoresTheBuiltInOne) {
    TPicture p = Picture(36, 18);
    box->SetUncheckedGlyph(&p);
    EXPECT_EQ(box->UncheckedGlyph().Width(), 36);
    box->SetUncheckedGlyph(nullptr);
    EXPECT_EQ(box->UncheckedGlyph().Width(), 19);
    EXPECT_EQ(box->UncheckedGlyph().Height(), 14);
}

TEST_F(BitCheckBoxTest, CellPlaceAndSourceColumn) {
    TPicture two = Picture(36, 18);
    box->SetUncheckedGlyph(&two);
    // Two cells of 18: the second shows while disabled.
    EXPECT_EQ(box->CellRect(), Bounds(0, 0, 18, 18));
    EXPECT_EQ(box->CellSourceX(), 0);
    box->SetEnabled(false);
    EXPECT_EQ(box->CellSourceX(), 18);
    TPicture one = Picture(19, 14);
    box->SetUncheckedGlyph(&one);
    box->SetUncheckedNumGlyphs(1);
    // With a single cell there is no disabled picture to move to, so the column stays 0 though the
    // box is disabled.
    EXPECT_EQ(box->CellSourceX(), 0);
    box->SetEnabled(true);
    // Caption left, box at the right edge.
    box->SetAlignment(taLeftJustify);
    // The box is 120 wide and the cell 19, so the cell starts at 101. On the other side the
    // caption starts 4 pixels after the cell, at 23.
    EXPECT_EQ(box->CellRect().Left, 120 - 19);
    EXPECT_EQ(box->CaptionRect().Left, 1);
    box->SetAlignment(taRightJustify);
    EXPECT_EQ(box->CaptionRect().Left, 19 + 4);
}

TEST_F(BitCheckBoxTest, PaintReplacesTheTransparentColour) {
    TPicture p = Picture(9, 9);
    {
        TCanvas c(p);
        c.Brush.Color = clTeal;
        c.FillRect(MakeRect(0, 0, 9, 9));
        c.Brush.Color = clRed;
        // Red fills only the middle, pixels 3 to 5, and leaves teal at the corners as the colour
        // to be replaced.
        c.FillRect(MakeRect(3, 3, 6, 6));
    }
    box->SetCheckedGlyph(&p);
    box->SetChecked(true);
    box->SetColor(clYellow);
    TPicture shot;
    shot.SetSize(120, 17);
    TCanvas c(shot);
    box->Paint(c);
    const TRect cell = box->CellRect();
    // Offset 4 falls in the red middle, which must survive; the corner was teal and must show the
    // box's own yellow.
    EXPECT_EQ(shot.Pixel(cell.Left + 4, cell.Top + 4), clRed);
    EXPECT_EQ(shot.Pixel(cell.Left, cell.Top), clYellow);
}

}  // namespace
