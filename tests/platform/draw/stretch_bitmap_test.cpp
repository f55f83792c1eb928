/*
 * Tests TStretchBitmap with small pictures whose colours encode their own coordinates, reading the
 * target back pixel by pixel. A test hands over a source and a target surface, then calls Rotate,
 * for which it sets no planes itself, or Stretch, which works from the corner points in
 * SourcePlane and TargetPlane. Refusals show up as a false result and as text sent to an error
 * handler. That handler and the beep handler belong to the class, not to an instance, so the
 * fixture installs them before a test and clears them afterwards.
 */
#include "platform/draw/stretch_bitmap.h"

#include <gtest/gtest.h>

#include <cmath>

namespace plat {
namespace {

// Gives a distinct colour to every cell of the pictures used here: the largest, 10 x 5, peaks at 9
// * 20 = 180 and 4 * 40 = 160, so neither cast wraps. The fixed 7 in blue keeps these colours
// apart from the white background. A picture wider than 13 columns or taller than 7 rows would
// overflow a byte.
Color Src(int x, int y) { return MakeColor(static_cast<uint8_t>(x * 20), static_cast<uint8_t>(y * 40), 7); }

// Made at 32 bits because the tests compare colours exactly; 16 bits would round values such as
// 20.
std::unique_ptr<Surface> Picture(int w, int h) {
    auto s = std::make_unique<Surface>(w, h, 32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) s->SetColor(x, y, Src(x, y));
    return s;
}

class StretchBitmapTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambdas capture this fixture, so they must not outlive it. The "|" after each
        // message lets a test see from one string how many errors were reported.
        TStretchBitmap::SetErrorHandler([this](const std::string& m) { errors += m + "|"; });
        TStretchBitmap::SetBeepHandler([this] { ++beeps; });
    }
    void TearDown() override {
        // Without this reset the class would keep callbacks into a destroyed fixture.
        TStretchBitmap::SetErrorHandler(nullptr);
        TStretchBitmap::SetBeepHandler(nullptr);
    }
    std::string errors;
    int beeps = 0;
};

TEST_F(StretchBitmapTest, NoTurnReproducesThePicture) {
    TStretchBitmap m;
    m.SourceBitmap = Picture(6, 4);
    // The 1 x 1 target is deliberately the wrong size: Rotate has to resize it to 6 x 4.
    m.TargetBitmap = std::make_unique<Surface>(1, 1, 32);
    m.Rotate(0);
    ASSERT_EQ(m.TargetBitmap->Width(), 6);
    ASSERT_EQ(m.TargetBitmap->Height(), 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(m.TargetBitmap->ColorAt(x, y), Src(x, y)) << x << "," << y;
    EXPECT_EQ(errors, "");
}

TEST_F(StretchBitmapTest, QuarterTurnSqueezesTenColumnsIntoNineRows) {
    TStretchBitmap m;
    m.SourceBitmap = Picture(10, 5);
    m.TargetBitmap = std::make_unique<Surface>(1, 1, 32);
    m.Rotate(90);
    const Surface& t = *m.TargetBitmap;
    ASSERT_EQ(t.Width(), 10);
    ASSERT_EQ(t.Height(), 9);
    // Counter-clockwise: the top row runs up the left column, its right end at the top.
    EXPECT_EQ(t.ColorAt(0, 8), Src(0, 0));
    EXPECT_EQ(t.ColorAt(0, 0), Src(9, 0));
    // 10 columns over 9 rows: the steps spread one extra column in the middle.
    const int columnAtRow[9] = {9, 8, 7, 6, 5, 3, 2, 1, 0};
    // 5 rows over 4 columns: row 2 of the picture is left out.
    const int rowAtColumn[4] = {0, 1, 3, 4};
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 9; ++y) EXPECT_EQ(t.ColorAt(x, y), Src(columnAtRow[y], rowAtColumn[x])) << x << "," << y;
    // The turned picture fills four of the ten columns; the rest must hold the background, which
    // is white as the test sets no BackgroundColor.
    for (int x = 4; x < 10; ++x)
        for (int y = 0; y < 9; ++y) EXPECT_EQ(t.ColorAt(x, y), clWhite) << x << "," << y;
}

TEST_F(StretchBitmapTest, DiagonalTurnLeavesNoHoles) {
    TStretchBitmap m;
    m.SourceBitmap = std::make_unique<Surface>(21, 21, 32);
    m.SourceBitmap->Fill(MakeColor(255, 0, 0));
    m.TargetBitmap = std::make_unique<Surface>(1, 1, 32);
    // Black against a solid red source makes an unwritten pixel inside the square stand out.
    m.BackgroundColor = clBlack;
    for (float angle : {30.0f, 45.0f, 135.0f, 200.0f, 333.0f}) {
        m.Rotate(angle);
        const Surface& t = *m.TargetBitmap;
        // Centre in pixel coordinates, hence the - 1: a width of 21 has its middle at 10. A square
        // of side 21 reaches at least 10.5 from its centre at whatever angle, so the radius of 9
        // below stays inside it with room for rounding at the edges.
        double cx = (t.Width() - 1) / 2.0, cy = (t.Height() - 1) / 2.0;
        int holes = 0;
        for (int y = 0; y < t.Height(); ++y)
            for (int x = 0; x < t.Width(); ++x)
                if (std::hypot(x - cx, y - cy) < 9 && t.ColorAt(x, y) != MakeColor(255, 0, 0)) ++holes;
        EXPECT_EQ(holes, 0) << angle;
    }
}

TEST_F(StretchBitmapTest, RefusesBadSetUps) {
    struct Case {
        const char* what;
        std::function<void(TStretchBitmap&)> arrange;
        const char* message;
    } cases[] = {
        {"no source", [](TStretchBitmap& m) { m.SourceBitmap.reset(); }, "No source bitmap.|"},
        {"no target", [](TStretchBitmap& m) { m.TargetBitmap.reset(); }, "No target bitmap.|"},
        {"row edge not level", [](TStretchBitmap& m) { m.SourcePlane.P1 = {3, 1}; }, "Othogonal plane not properly set.|"},
        {"column edge not plumb", [](TStretchBitmap& m) { m.SourcePlane.P2 = {1, 3}; }, "Othogonal plane not properly set.|"},
        {"right edge", [](TStretchBitmap& m) { m.SourcePlane.P1 = {4, 0}; }, "Source plane out of bitmap bounds.|"},
        {"bottom edge", [](TStretchBitmap& m) { m.SourcePlane.P2 = {0, 4}; }, "Source plane out of bitmap bounds.|"},
        {"negative", [](TStretchBitmap& m) { m.SourcePlane.P0 = {-1, 0}; m.SourcePlane.P2 = {-1, 3}; }, "Source plane out of bitmap bounds.|"},
    };
    for (const auto& c : cases) {
        // The cases run in one fixture, so text left from the previous one would spoil the exact
        // comparison.
        errors.clear();
        TStretchBitmap m;
        m.SourceBitmap = Picture(4, 4);
        m.TargetBitmap = std::make_unique<Surface>(2, 2, 32);
        // A marker colour: if it is still there after the refusal, the target was neither cleared
        // nor drawn on.
        m.TargetBitmap->Fill(MakeColor(1, 2, 3));
        m.SourcePlane.P1 = {3, 0};
        m.SourcePlane.P2 = {0, 3};
        m.TargetPlane.P1 = {3, 0};
        m.TargetPlane.P2 = {0, 3};
        c.arrange(m);
        EXPECT_FALSE(m.Stretch()) << c.what;
        EXPECT_EQ(errors, c.message) << c.what;
        // The "no target" case has removed the bitmap, so there is nothing to inspect.
        if (m.TargetBitmap) {
            EXPECT_EQ(m.TargetBitmap->ColorAt(0, 0), MakeColor(1, 2, 3)) << c.what << ": nothing drawn";
        }
    }
}

TEST_F(StretchBitmapTest, SameBitmapForBothIsRefused) {
    TStretchBitmap m;
    m.SourceBitmap = Picture(4, 4);
    // For a moment two unique_ptrs own one surface. The release below must run before m is
    // destroyed, or the surface is deleted twice; that is why the check between uses EXPECT, as a
    // failing ASSERT would return early.
    m.TargetBitmap.reset(m.SourceBitmap.get());
    EXPECT_FALSE(m.Stretch());
    (void)m.TargetBitmap.release();  // one owner only
    EXPECT_EQ(errors, "Source and Target bitmaps cannot be the same.|");
}

TEST_F(StretchBitmapTest, WithoutResizeOnlyTheCoveredPixelsChange) {
    TStretchBitmap m;
    m.SourceBitmap = Picture(4, 4);
    m.TargetBitmap = std::make_unique<Surface>(8, 6, 32);
    m.ResizeTarget = false;
    m.BackgroundColor = MakeColor(0, 0, 255);
    // Source columns 1..2 of rows 0..3, stretched over a 4 x 4 square.
    m.SourcePlane.P0 = {1, 0};
    m.SourcePlane.P1 = {2, 0};
    m.SourcePlane.P2 = {1, 3};
    m.TargetPlane.P0 = {0, 0};
    m.TargetPlane.P1 = {3, 0};
    m.TargetPlane.P2 = {0, 3};
    ASSERT_TRUE(m.Stretch());
    EXPECT_EQ(m.TargetBitmap->Width(), 8);
    EXPECT_EQ(m.TargetBitmap->Height(), 6);
    // Two source columns over four: each twice.
    const int colAt[4] = {1, 1, 2, 2};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(m.TargetBitmap->ColorAt(x, y), Src(colAt[x], y)) << x << "," << y;
    // Outside the 4 x 4 square the pixel has taken BackgroundColor, not the black of a fresh
    // surface.
    EXPECT_EQ(m.TargetBitmap->ColorAt(5, 5), MakeColor(0, 0, 255));
    EXPECT_EQ(m.FailColumn, 0);
    EXPECT_EQ(beeps, 0);
}

TEST_F(StretchBitmapTest, TargetPlaneIsMovedToStartAtZero) {
    TStretchBitmap m;
    m.SourceBitmap = Picture(3, 2);
    m.TargetBitmap = std::make_unique<Surface>(1, 1, 32);
    m.SourcePlane.P1 = {2, 0};
    m.SourcePlane.P2 = {0, 1};
    m.TargetPlane.P0 = {10, 20};  // mirrored left-right, far from the origin
    m.TargetPlane.P1 = {8, 20};
    m.TargetPlane.P2 = {10, 21};
    ASSERT_TRUE(m.Stretch());
    // The smallest x is 8 and the smallest y is 20; taking them off moves P0 to (2, 0), P1 to (0,
    // 0) and P2 to (2, 1). The size follows from the inclusive corners: 10 - 8 + 1 = 3 by 21 - 20
    // + 1 = 2.
    EXPECT_EQ(m.TargetBitmap->Width(), 3);
    EXPECT_EQ(m.TargetBitmap->Height(), 2);
    // P0 now lies at the right, so source column 0 lands in target column 2 and source column 2 in
    // target column 0.
    EXPECT_EQ(m.TargetBitmap->ColorAt(2, 0), Src(0, 0));
    EXPECT_EQ(m.TargetBitmap->ColorAt(0, 1), Src(2, 1));
}

}  // namespace
}  // namespace plat
