// Translucency by the form's alpha.
#include "shell/transparent_wnd.h"

#include <typeinfo>

#include "tests/platform/forms/forms_fixture.h"

namespace {

using namespace plat;

class TransparentWndTest : public FormsTest {};

// The expected alphas are 255 * (100 - percent) / 100 rounded down: 15 gives 216.75, so 216, and
// 30 gives 178. Zero percent drops the blending only when AutoOpaque is set.
TEST_F(TransparentWndTest, PercentGivesTheAlpha) {
    struct Case {
        int percent;
        bool autoOpaque;
        bool blended;
        uint8_t alpha;
    } cases[] = {
        {0, false, true, 255}, {0, true, false, 255}, {15, true, true, 216}, {30, true, true, 178}, {100, false, true, 0},
    };
    for (const auto& c : cases) {
        auto* f = MakeForm("F_Dialogo", 0, 0, 100, 100);
        auto* t = new TTransparentWnd(f);
        t->Percent = static_cast<uint8_t>(c.percent);
        t->AutoOpaque = c.autoOpaque;
        t->Apply();
        EXPECT_EQ(f->AlphaBlend(), c.blended) << c.percent;
        EXPECT_EQ(f->EffectiveAlpha(), c.alpha) << c.percent;
        f->Free();
    }
}

TEST_F(TransparentWndTest, AutoOpaqueRemovesTheBlending) {
    auto* f = MakeForm("F_Dialogo", 0, 0, 100, 100);
    auto* t = new TTransparentWnd(f);
    t->Percent = 15;
    t->AutoOpaque = true;
    t->Apply();
    ASSERT_TRUE(f->AlphaBlend());
    // A percent given by hand takes effect without replacing the stored Percent, which stays at
    // 15.
    t->ApplyPercent(0);
    EXPECT_FALSE(f->AlphaBlend());
    EXPECT_EQ(t->Percent, 15);
    // 286 keeps 30 in its low byte, hence the alpha of 178.
    t->ApplyPercent(256 + 30);  // the low 8 bits
    EXPECT_EQ(f->EffectiveAlpha(), 178);
}

// Construction accepts any component; the wrong owner shows only when a percent is applied.
TEST_F(TransparentWndTest, AnOwnerThatIsNoWindowIsTheCallersError) {
    TComponent owner(nullptr);
    auto* t = new TTransparentWnd(&owner);
    EXPECT_THROW(t->Apply(), std::bad_cast);
    EXPECT_THROW(t->ApplyPercent(10), std::bad_cast);
}

// Black at half strength over white must come out mid grey.
TEST_F(TransparentWndTest, TheCompositorBlendsTheForm) {
    auto* back = MakeForm("F_Fondo", 0, 0, 50, 50);
    back->SetColor(clWhite);
    back->Show();
    auto* f = MakeForm("F_Dialogo", 0, 0, 50, 50);
    f->SetColor(clBlack);
    auto* t = new TTransparentWnd(f);
    t->Percent = 50;
    t->Apply();
    f->Show();
    TPicture shot;
    shot.SetSize(50, 50);
    Application->SetTarget(shot.Surface());
    Application->Paint();
    const TColor p = shot.Pixel(25, 25);
    // The low byte is one colour channel, enough for a grey; the margin of 3 absorbs rounding.
    EXPECT_NEAR(p & 0xFF, 128, 3);
    Application->SetTarget(nullptr);
}

}  // namespace
