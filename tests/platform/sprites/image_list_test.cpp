#include "platform/sprites/image_list.h"

#include <gtest/gtest.h>

#include <utility>

namespace plat {
namespace {

const Color kKey = MakeColor(255, 0, 255), kBack = MakeColor(0, 128, 0);

Color Cell(int x, int y) { return MakeColor(static_cast<uint8_t>(10 + 40 * x), static_cast<uint8_t>(10 + 40 * y), 0); }

// A w x h picture of distinct colours, with the key at the bottom-left.
Surface Picture(int w, int h, bool keyed = false) {
    Surface s(w, h, 32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) s.SetColor(x, y, Cell(x, y));
    if (keyed) s.SetColor(0, h - 1, kKey);
    return s;
}

struct DepthCase {
    int listBpp, targetBpp;
};

class ImageDraw : public ::testing::TestWithParam<DepthCase> {
protected:
    ImageList list{GetParam().listBpp};
    Surface target{12, 12, GetParam().targetBpp};
    ImageItem& Item(Surface pic, bool transparent = true) {
        ImageItem& item = list.Add("x");
        item.Transparent = transparent;
        item.SetPicture(std::move(pic));
        return item;
    }
    // Colours pass 16 bits with their low bits cut: compare at that precision.
    Color Q(Color c) const {
        bool any16 = GetParam().listBpp == 16 || GetParam().targetBpp == 16;
        return any16 ? Surface::From565(Surface::To565(c)) : c;
    }
    void ExpectAt(int x, int y, Color c) { EXPECT_EQ(Q(target.ColorAt(x, y)), Q(c)) << x << "," << y; }
};

TEST_P(ImageDraw, ColourKeyFromTheBottomLeftPixel) {
    target.Fill(kBack);
    ImageItem& item = Item(Picture(2, 2, true));
    item.Draw(target, 3, 4, 0);
    ExpectAt(3, 4, Cell(0, 0));
    ExpectAt(4, 5, Cell(1, 1));
    ExpectAt(3, 5, kBack);  // the key
    // Not transparent: the key colour is drawn like any other.
    item.Transparent = false;
    item.Draw(target, 3, 4, 0);
    ExpectAt(3, 5, kKey);
}

TEST_P(ImageDraw, HalfAlphaBlends) {
    Surface pic(1, 1, 32);
    pic.SetColor(0, 0, MakeColor(200, 96, 0));
    target.Fill(MakeColor(0, 96, 200));
    Item(std::move(pic), false).DrawAlpha(target, Rect{1, 1, 1, 1}, 0, 128);
    if (GetParam().listBpp == 32 && GetParam().targetBpp == 32) {
        // d + (s - d) * 128 / 255 per channel.
        EXPECT_EQ(target.ColorAt(1, 1), MakeColor(100, 96, 100));
    } else {
        Color c = target.ColorAt(1, 1);
        EXPECT_NEAR(RedOf(c), 100, 8);
        EXPECT_NEAR(BlueOf(c), 100, 8);
    }
    EXPECT_EQ(target.ColorAt(0, 0), target.Unmap(target.Map(MakeColor(0, 96, 200))));
}

TEST_P(ImageDraw, AdditiveClampsAtWhite) {
    Surface pic(1, 1, 32);
    pic.SetColor(0, 0, MakeColor(96, 16, 248));
    target.Fill(MakeColor(200, 8, 0));
    Item(std::move(pic), false).DrawAdd(target, Rect{0, 0, 1, 1}, 0, 255);
    if (GetParam().listBpp == 32 && GetParam().targetBpp == 32) {
        EXPECT_EQ(target.ColorAt(0, 0), MakeColor(255, 24, 248));
    } else {
        Color c = target.ColorAt(0, 0);
        EXPECT_EQ(RedOf(c), 255);
        EXPECT_NEAR(GreenOf(c), 24, 8);
    }
}

TEST_P(ImageDraw, QuarterTurnClockwise) {
    target.Fill(kBack);
    // 4 x 2 turned about its centre (5, 4) lands on columns 4..5, rows 2..5.
    Item(Picture(4, 2), false).DrawRotate(target, Rect{3, 3, 4, 2}, 0, 64);
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 4; ++j) ExpectAt(4 + i, 2 + j, Cell(j, 1 - i));
    ExpectAt(3, 3, kBack);
    ExpectAt(6, 3, kBack);
    ExpectAt(4, 1, kBack);
    ExpectAt(4, 6, kBack);
}

TEST_P(ImageDraw, HalfTurnAndKeyTogether) {
    target.Fill(kBack);
    Item(Picture(4, 2, true), true).DrawRotate(target, Rect{3, 3, 4, 2}, 0, 128);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 2; ++j) {
            bool key = (3 - i) == 0 && (1 - j) == 1;
            ExpectAt(3 + i, 3 + j, key ? kBack : Cell(3 - i, 1 - j));
        }
}

TEST_P(ImageDraw, StretchRepeatsPixels) {
    target.Fill(kBack);
    Item(Picture(2, 1), false).StretchDraw(target, Rect{0, 0, 4, 3}, 0);
    for (int y = 0; y < 3; ++y) {
        ExpectAt(1, y, Cell(0, 0));
        ExpectAt(2, y, Cell(1, 0));
    }
    ExpectAt(4, 0, kBack);
}

TEST_P(ImageDraw, ClippedAtTheSurfaceEdges) {
    target.Fill(kBack);
    ImageItem& item = Item(Picture(4, 4), false);
    item.Draw(target, -2, -3, 0);
    ExpectAt(0, 0, Cell(2, 3));
    ExpectAt(2, 0, kBack);
    item.Draw(target, 10, 10, 0);
    ExpectAt(11, 11, Cell(1, 1));
    item.DrawRotate(target, Rect{-10, -10, 4, 4}, 0, 30);  // wholly outside: nothing
    item.DrawRotate(target, Rect{10, -2, 4, 4}, 0, 64);
    ExpectAt(10, 0, Cell(2, 3));  // target (10, 0) is 1.5 left of and 0.5 below the centre (12, 0)
}

INSTANTIATE_TEST_SUITE_P(Depths, ImageDraw,
                         ::testing::Values(DepthCase{32, 32}, DepthCase{16, 16}, DepthCase{32, 16}, DepthCase{16, 32}),
                         [](const ::testing::TestParamInfo<DepthCase>& info) {
                             return "list" + std::to_string(info.param.listBpp) + "_target" + std::to_string(info.param.targetBpp);
                         });

TEST(ImageItem, PatternsWithSkips) {
    ImageItem item;
    item.PatternWidth = 10;
    item.PatternHeight = 5;
    item.SkipWidth = 2;
    item.SkipHeight = 1;
    item.SetPicture(Surface(34, 11, 32));  // 3 per row, 2 rows
    EXPECT_EQ(item.PatternsPerRow(), 3);
    EXPECT_EQ(item.PatternCount(), 6);
    EXPECT_EQ(item.PatternRect(0), (Rect{0, 0, 10, 5}));
    EXPECT_EQ(item.PatternRect(4), (Rect{12, 6, 10, 5}));
    EXPECT_TRUE(item.PatternRect(6).Empty());
    EXPECT_TRUE(item.PatternRect(-1).Empty());
    // Whole-picture items have one pattern.
    ImageItem whole;
    whole.SetPicture(Surface(7, 3, 32));
    EXPECT_EQ(whole.PatternCount(), 1);
    EXPECT_EQ(whole.Width(), 7);
    // A released item draws nothing and counts no patterns.
    whole.ReleasePicture();
    EXPECT_EQ(whole.PatternCount(), 0);
    Surface t(4, 4, 32);
    whole.Draw(t, 0, 0, 0);
}

TEST(ImageItem, KeyComesFromTheFirstCellOrTheSetting) {
    ImageItem item;
    item.PatternWidth = 2;
    item.PatternHeight = 2;
    Surface pic(4, 4, 32);
    pic.SetColor(0, 1, kKey);  // bottom-left of the first cell
    item.SetPicture(std::move(pic));
    EXPECT_EQ(item.KeyPixel(), item.Drawing().Map(kKey));
    item.TransparentColor = MakeColor(1, 2, 3);
    EXPECT_EQ(item.KeyPixel(), item.Drawing().Map(MakeColor(1, 2, 3)));
}

TEST(ImageList, NamesAndPositions) {
    ImageList list;
    list.Add("Circuito");
    list.Add("Fantasma");
    EXPECT_EQ(list.Find("circuito"), list.Items(0));
    EXPECT_EQ(list.IndexOf("FANTASMA"), 1);
    EXPECT_EQ(list.Find("none"), nullptr);
    EXPECT_EQ(list.Items(2), nullptr);
    EXPECT_EQ(list.Items(-1), nullptr);
    list.Delete(0);
    EXPECT_EQ(list.IndexOf("Fantasma"), 0);
    list.Delete(5);
    EXPECT_EQ(list.Count(), 1);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

// The names are indexed once looked up: the index follows every change.
TEST(ImageList, FindingByNameFollowsTheListsChanges) {
    ImageList list;
    ImageItem& primero = list.Add("Meteo1");
    EXPECT_EQ(list.Find("METEO1"), &primero);
    EXPECT_EQ(list.Find("Meteo2"), nullptr);
    // Added after a look-up; a second item of a name is not the one found.
    ImageItem& segundo = list.Add("meteo2");
    ImageItem& otroPrimero = list.Add("meteo1");
    EXPECT_EQ(list.Find("Meteo2"), &segundo);
    EXPECT_EQ(list.Find("meteo1"), &primero);
    EXPECT_EQ(list.IndexOf("MeTeO2"), 1);
    // Once the first goes, the second of that name is found, at its new place.
    list.Delete(0);
    EXPECT_EQ(list.Find("Meteo1"), &otroPrimero);
    EXPECT_EQ(list.IndexOf("meteo1"), 1);
    EXPECT_EQ(list.IndexOf("meteo2"), 0);
    list.Clear();
    EXPECT_EQ(list.Find("meteo2"), nullptr);
    ImageItem& tras = list.Add("Meteo2");
    EXPECT_EQ(list.Find("METEO2"), &tras);
    // Only ASCII letters fold, as the C library folds them.
    list.Add("\xC1guila");
    EXPECT_EQ(list.Find("\xE1guila"), nullptr);
    EXPECT_NE(list.Find("\xC1GUILA"), nullptr);
}

// A picture already at the list's depth is held once: the skin's pictures
// and the circuit's would otherwise take twice their memory.
TEST(ImageList, APictureAtTheListsDepthIsItsOwnDrawingCopy) {
    ImageList list(32);
    ImageItem& item = list.Add("a");
    item.SetPicture(Picture(3, 2));
    EXPECT_EQ(&item.Picture(), &std::as_const(item).Drawing());
    list.SetBpp(16);
    EXPECT_NE(&item.Picture(), &std::as_const(item).Drawing());
    EXPECT_EQ(item.Drawing().Bpp(), 16);
    list.SetBpp(32);
    EXPECT_EQ(&item.Picture(), &std::as_const(item).Drawing());
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(item.Drawing().ColorAt(x, y), Cell(x, y));
    // A 16-bit picture in a 32-bit list keeps its own drawing copy.
    ImageItem& b = list.Add("b");
    b.SetPicture(Picture(2, 2).Converted(16));
    EXPECT_EQ(b.Picture().Bpp(), 16);
    EXPECT_EQ(b.Drawing().Bpp(), 32);
}

TEST(ImageList, DepthChangeRebuildsDrawingCopies) {
    ImageList list(32);
    ImageItem& item = list.Add("a");
    item.SetPicture(Picture(2, 2));
    EXPECT_EQ(item.Drawing().Bpp(), 32);
    list.SetBpp(16);
    EXPECT_EQ(item.Drawing().Bpp(), 16);
    EXPECT_EQ(item.Picture().Bpp(), 32);  // the picture as given stays
    EXPECT_EQ(list.Add("b").Drawing().Bpp(), 0 + 32);  // empty until it gets a picture
}

}  // namespace
}  // namespace plat
