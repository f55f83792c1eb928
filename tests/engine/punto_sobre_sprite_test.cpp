#include "engine/sprites/punto_sobre_sprite.h"

#include <gtest/gtest.h>

namespace {

const plat::Color kKey = plat::MakeColor(255, 0, 255), kBody = plat::MakeColor(0, 0, 200),
                  kNose = plat::MakeColor(255, 255, 0), kGround = plat::MakeColor(0, 90, 0);

// An 8 x 16 car seen from above, nose up: a yellow nose on the left half of
// the top rows, a body below, the key colour around.
plat::Surface Car() {
    plat::Surface s(8, 16, 32);
    s.Fill(kKey);
    s.FillRect(plat::Rect{1, 0, 3, 3}, kNose);
    s.FillRect(plat::Rect{1, 3, 6, 12}, kBody);
    return s;
}

class PuntoSobreSpriteTest : public ::testing::Test {
protected:
    plat::ImageList list;
    plat::SpriteEngine engine;
    plat::ImageSprite* car = nullptr;

    void SetUp() override {
        plat::ImageItem& item = list.Add("c01");
        item.SetPicture(Car());
        car = new plat::ImageSprite(&engine);
        car->SetImage(&item);
        car->X = 20;
        car->Y = 10;
    }
    bool Hit(int x, int y) { return PuntoSobreSprite(*car, x, y, 0, 0, 0, 0); }
};

TEST_F(PuntoSobreSpriteTest, UnturnedFollowsThePicture) {
    EXPECT_TRUE(Hit(21, 10));   // nose
    EXPECT_FALSE(Hit(26, 10));  // key beside the nose
    EXPECT_TRUE(Hit(26, 20));   // body
    EXPECT_FALSE(Hit(20, 25));  // key at the bottom-left
    EXPECT_FALSE(Hit(19, 12));  // outside the rectangle
    EXPECT_FALSE(Hit(28, 12));
    EXPECT_FALSE(Hit(22, 26));
}

TEST_F(PuntoSobreSpriteTest, HalfTurnPutsTheNoseAtTheBottomRight) {
    car->Angle = 128;
    // The nose, unturned on the left of the top rows, is now on the right of
    // the bottom rows; the top rows are empty.
    EXPECT_TRUE(Hit(26, 25));
    EXPECT_FALSE(Hit(21, 10));
    EXPECT_FALSE(Hit(26, 10));  // where a front-back mirror would put the nose
    EXPECT_FALSE(Hit(21, 25));  // where a left-right mirror would put it
}

// Whatever the turn, the test answers true exactly where the drawing put a
// pixel of the car.
TEST_F(PuntoSobreSpriteTest, AgreesWithTheDrawingAtEveryTestedAngle) {
    plat::Surface screen(48, 40, 32);
    engine.SetSurface(&screen);
    for (int angle : {0, 5, 21, 32, 64, 100, 128, 150, 192, 230, 255}) {
        car->Angle = angle;
        screen.Fill(kGround);
        engine.Draw();
        int mismatches = 0, hits = 0;
        for (int y = 10; y < 26; ++y)
            for (int x = 20; x < 28; ++x) {
                bool drawn = screen.ColorAt(x, y) != kGround;
                hits += drawn;
                if (Hit(x, y) != drawn) ++mismatches;
            }
        EXPECT_EQ(mismatches, 0) << "angle " << angle;
        EXPECT_GT(hits, 0) << "angle " << angle;
    }
}

TEST_F(PuntoSobreSpriteTest, QuarterTurnClockwise) {
    car->Angle = 64;
    // Turned about its centre (24, 18), the car lies across rows 14..21 and
    // columns 16..31; the part of it inside the sprite's rectangle (x 20..27)
    // is its middle, where the body is; the nose is out at the right.
    EXPECT_TRUE(Hit(24, 17));
    EXPECT_FALSE(Hit(24, 10));  // above the turned car
}

TEST_F(PuntoSobreSpriteTest, MarginsShrinkTheRectangle) {
    struct Case {
        int x, y;
        int16_t arriba, derecha, abajo, izquierda;
        bool hit;
    } cases[] = {
        {21, 10, 0, 0, 0, 0, true}, {21, 10, 1, 0, 0, 0, false}, {21, 10, 0, 0, 0, 2, false},
        {26, 24, 0, 0, 0, 0, true}, {26, 24, 0, 2, 0, 0, false}, {26, 24, 0, 0, 2, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PuntoSobreSprite(*car, c.x, c.y, c.arriba, c.derecha, c.abajo, c.izquierda), c.hit) << c.x << "," << c.y;
}

TEST_F(PuntoSobreSpriteTest, OpaqueImagesHitEverywhereInTheRectangle) {
    car->Image->Transparent = false;
    EXPECT_TRUE(Hit(20, 25));
    EXPECT_TRUE(Hit(27, 10));
    EXPECT_FALSE(Hit(28, 10));
}

TEST_F(PuntoSobreSpriteTest, ThePatternShownIsTheOneTested) {
    plat::ImageItem& strip = list.Add("strip");
    plat::Surface s(16, 16, 32);
    s.Fill(kKey);
    s.FillRect(plat::Rect{0, 0, 8, 8}, kBody);  // pattern 0: filled top half
    s.SetColor(0, 15, kKey);
    strip.PatternWidth = 8;
    strip.PatternHeight = 16;
    strip.SetPicture(std::move(s));
    car->SetImage(&strip);
    EXPECT_TRUE(Hit(22, 12));
    car->AnimPos = 1.7;  // pattern 1: all key
    EXPECT_FALSE(Hit(22, 12));
    car->AnimPos = 5;  // no such pattern
    EXPECT_FALSE(Hit(22, 12));
    car->Image = nullptr;
    EXPECT_FALSE(Hit(22, 12));
}

}  // namespace
