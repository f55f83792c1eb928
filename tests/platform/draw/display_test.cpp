/*
 * Follows a picture from a GameDisplay's own buffer through a presenter to the screen, after
 * checking the mode list and the opening of the screen itself. Mode source, screen and default
 * presenter are shared by the whole process, so a test that replaces or opens one resets or closes
 * it on its last lines.
 */
#include "platform/draw/display.h"

#include <gtest/gtest.h>

namespace plat {
namespace {

TEST(DisplayModes, HeadlessDriverReportsTheDefaultMode) {
    ASSERT_TRUE(InitVideo()) << LastVideoError();
    auto modes = ModeSource().Modes();
    EXPECT_NE(std::find(modes.begin(), modes.end(), DisplayMode{1024, 768, 32}), modes.end());
    EXPECT_EQ(ModeSource().Desktop().width, 1024);
    EXPECT_EQ(ModeSource().Desktop().height, 768);
}

TEST(DisplayModes, TestsInstallTheirOwnList) {
    FixedModeSource fake({{1280, 720, 32}, {1920, 1080, 32}}, {1920, 1080, 32});
    SetModeSource(&fake);
    EXPECT_EQ(ModeSource().Modes().size(), 2u);
    EXPECT_EQ(ModeSource().Desktop().width, 1920);
    // `fake` was installed by address and dies with this test, so it must come out first; null
    // brings back the 1024-wide default.
    SetModeSource(nullptr);
    EXPECT_EQ(ModeSource().Desktop().width, 1024);
}

TEST(Screen, OpensAtTheAskedModeAndReopens) {
    for (int bpp : {32, 16}) {
        ASSERT_TRUE(OpenScreen(320, 200, bpp, false)) << LastVideoError();
        EXPECT_TRUE(ScreenOpen());
        EXPECT_EQ(ScreenSurface().Width(), 320);
        EXPECT_EQ(ScreenSurface().Bpp(), bpp);
        ScreenSurface().Fill(MakeColor(1, 2, 3));
        FlipScreen();
    }
    CloseScreen();
    EXPECT_FALSE(ScreenOpen());
    EXPECT_TRUE(ScreenSurface().Empty());
}

TEST(GameDisplay, FlipGoesThroughTheDefaultPresenterToTheScreen) {
    for (int bpp : {16, 32}) {
        ASSERT_TRUE(OpenScreen(64, 48, bpp, false)) << LastVideoError();
        GameDisplay d;
        EXPECT_FALSE(d.CanDraw());
        ASSERT_TRUE(d.Initialize(32, 24, bpp));
        EXPECT_TRUE(d.CanDraw());
        EXPECT_EQ(d.Bpp(), bpp);
        d.Fill(MakeColor(255, 0, 0));
        d.Flip();
        // The 32 x 24 buffer lands unscaled at the top left: (31, 23) is its last pixel, and (32,
        // 24) would be red if it were stretched.
        EXPECT_EQ(ScreenSurface().ColorAt(31, 23), MakeColor(255, 0, 0));
        EXPECT_EQ(ScreenSurface().ColorAt(32, 24), clBlack);
    }
    CloseScreen();
}

TEST(GameDisplay, ThePresenterCanBeReplaced) {
    int calls = 0;
    GameDisplay::SetDefaultPresenter([&](Surface& back) {
        ++calls;
        EXPECT_EQ(back.Width(), 8);
    });
    GameDisplay d;
    d.Flip();  // nothing to present yet
    EXPECT_EQ(calls, 0);
    d.Initialize(8, 8, 32);
    d.Flip();
    EXPECT_EQ(calls, 1);
    int own = 0;
    d.SetPresenter([&](Surface&) { ++own; });
    d.Flip();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(own, 1);
    // The default presenter holds `calls` by reference and would outlive it.
    GameDisplay::SetDefaultPresenter(nullptr);
}

}  // namespace
}  // namespace plat
