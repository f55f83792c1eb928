/*
 * Tests Surface: pixel access, fills, shapes, copies with clipping, scaling and keying, and
 * changes of depth. Tests built on SurfaceDepth run once at 16 and once at 32 bits, while the
 * plain ones fix the depth or layout they need. Results are mostly read back through ColorAt,
 * which turns a raw pixel into a Color, so one expectation can serve both depths. One test borrows
 * an SDL surface with another channel order, and another asks the system which memory pages a
 * large surface really occupies.
 */
#include "platform/draw/surface.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/draw/blit.h"

namespace plat {
namespace {

// Channels of 0 or 255 survive the trip through 5 or 6 bits unchanged, so these colours can be
// compared exactly at 16 bits too.
const Color kRed = MakeColor(255, 0, 0), kGreen = MakeColor(0, 255, 0), kBlue = MakeColor(0, 0, 255);

// The parameter is the number of bits per pixel.
class SurfaceDepth : public ::testing::TestWithParam<int> {};

TEST_P(SurfaceDepth, PixelsOutsideReadZeroAndIgnoreWrites) {
    Surface s(4, 3, GetParam());
    s.Fill(clWhite);
    // One step past each of the four sides of the 4 x 3 surface, then a point far away.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {100, 100}}) {
        EXPECT_EQ(s.Pixel(x, y), 0u) << x << "," << y;
        s.SetColor(x, y, kRed);  // must not touch memory
    }
    EXPECT_EQ(s.ColorAt(3, 2), clWhite);
}

TEST_P(SurfaceDepth, PrimaryColoursRoundTrip) {
    Surface s(2, 2, GetParam());
    for (Color c : {clBlack, clWhite, kRed, kGreen, kBlue, MakeColor(255, 255, 0)}) {
        s.SetColor(1, 1, c);
        EXPECT_EQ(s.ColorAt(1, 1), c) << std::hex << c;
    }
}

TEST_P(SurfaceDepth, FillRectIsClipped) {
    Surface s(4, 4, GetParam());
    // Asks for x and y from 2 up to 11; only 2 and 3 exist. The black expected at (1, 1) relies on
    // a new surface reading black.
    s.FillRect(Rect{2, 2, 10, 10}, kRed);
    EXPECT_EQ(s.ColorAt(1, 1), clBlack);
    EXPECT_EQ(s.ColorAt(2, 2), kRed);
    EXPECT_EQ(s.ColorAt(3, 3), kRed);
}

TEST_P(SurfaceDepth, CopyRectClipsAtEverySide) {
    Surface src(3, 3, GetParam());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) src.SetColor(x, y, MakeColor(static_cast<uint8_t>(x * 64), static_cast<uint8_t>(y * 64), 0));
    Surface dst(4, 4, GetParam());
    dst.CopyRect(Rect{-1, 2, 3, 3}, src, src.Bounds());  // hangs off the left and the bottom
    // Source pixel (sx, sy) lands at (sx - 1, sy + 2), so (1, 0) arrives at (0, 2) and (2, 1) at
    // (1, 3). Comparing with what src reads back, not with the colour written, lets the rounding
    // at 16 bits cancel out.
    EXPECT_EQ(dst.ColorAt(0, 2), src.ColorAt(1, 0));
    EXPECT_EQ(dst.ColorAt(1, 3), src.ColorAt(2, 1));
    // This would need source column 3, which does not exist, so the pixel stays black.
    EXPECT_EQ(dst.ColorAt(2, 2), clBlack);
    // A source rectangle partly outside its surface copies only what exists.
    Surface dst2(4, 4, GetParam());
    // Columns and rows 1 to 3 are asked for but the source ends at 2. The 2 x 2 part that exists
    // is copied at its own size, not stretched to fill the 3 x 3 target.
    dst2.CopyRect(Rect{0, 0, 3, 3}, src, Rect{1, 1, 3, 3});
    EXPECT_EQ(dst2.ColorAt(0, 0), src.ColorAt(1, 1));
    EXPECT_EQ(dst2.ColorAt(1, 1), src.ColorAt(2, 2));
    EXPECT_EQ(dst2.ColorAt(2, 2), clBlack);
}

INSTANTIATE_TEST_SUITE_P(Depths, SurfaceDepth, ::testing::Values(16, 32));

TEST(Surface, RawFormatsAreRgb565AndXrgb8888) {
    Surface s16(1, 1, 16), s32(1, 1, 32);
    // Red takes the top five bits of a 16-bit pixel and blue the lowest five.
    EXPECT_EQ(s16.Map(kRed), 0xF800u);
    EXPECT_EQ(s16.Map(kBlue), 0x001Fu);
    EXPECT_EQ(s32.Map(kRed), 0xFF0000u);
    EXPECT_EQ(s32.Map(kBlue), 0x0000FFu);
    // Emulated depths are held at 32 bits.
    EXPECT_EQ(Surface(1, 1, 24).Bpp(), 32);
    EXPECT_EQ(Surface(1, 1, 4).Bpp(), 32);
}

TEST(Surface, StretchDoublesEachPixel) {
    Surface src(2, 1, 32);
    src.SetColor(0, 0, kRed);
    src.SetColor(1, 0, kBlue);
    Surface dst(4, 2, 32);
    dst.CopyRect(dst.Bounds(), src, src.Bounds());
    for (int y = 0; y < 2; ++y) {
        EXPECT_EQ(dst.ColorAt(0, y), kRed);
        EXPECT_EQ(dst.ColorAt(1, y), kRed);
        EXPECT_EQ(dst.ColorAt(2, y), kBlue);
        EXPECT_EQ(dst.ColorAt(3, y), kBlue);
    }
    // And shrinking takes the pixel under each target centre.
    Surface wide(4, 1, 32);
    for (int x = 0; x < 4; ++x) wide.SetColor(x, 0, MakeColor(static_cast<uint8_t>(x * 10), 0, 0));
    Surface half(2, 1, 32);
    half.CopyRect(half.Bounds(), wide, wide.Bounds());
    // Target x samples source (x + 0.5) * 4 / 2: x = 0 gives 1 and x = 1 gives 3, hence the reds
    // 10 and 30.
    EXPECT_EQ(half.ColorAt(0, 0), MakeColor(10, 0, 0));
    EXPECT_EQ(half.ColorAt(1, 0), MakeColor(30, 0, 0));
}

TEST(Surface, CopyBetweenDepthsConverts) {
    Surface src(1, 1, 32);
    src.SetColor(0, 0, kGreen);
    Surface dst(1, 1, 16);
    dst.Draw(0, 0, src);
    EXPECT_EQ(dst.ColorAt(0, 0), kGreen);
    // Changes the depth in place; the picture has to be carried over, not cleared.
    dst.SetBpp(32);
    EXPECT_EQ(dst.Bpp(), 32);
    EXPECT_EQ(dst.ColorAt(0, 0), kGreen);
}

TEST(Surface, KeyedCopySkipsTheKey) {
    Surface src(2, 1, 32);
    src.SetColor(0, 0, kRed);
    src.SetColor(1, 0, kBlue);
    Surface dst(2, 1, 32);
    dst.Fill(kGreen);
    // The key is a raw pixel value in the source's format, so it comes from src.Map and not from
    // the Color itself.
    dst.CopyRectKeyed(dst.Bounds(), src, src.Bounds(), src.Map(kRed));
    EXPECT_EQ(dst.ColorAt(0, 0), kGreen);
    EXPECT_EQ(dst.ColorAt(1, 0), kBlue);
}

TEST(Surface, FillRectAlphaBlends) {
    Surface s(1, 1, 32);
    s.SetColor(0, 0, MakeColor(100, 0, 255));
    // Red: (200 * 128 + 100 * 127) / 255 = 150.2, cut to 150. Green gains 128 from nothing, and
    // blue keeps 127 of its 255.
    s.FillRectAlpha(s.Bounds(), MakeColor(200, 255, 0), 128);
    // (s * 128 + d * 127) / 255 per channel.
    EXPECT_EQ(s.ColorAt(0, 0), MakeColor(150, 128, 127));
}

TEST(Surface, ShapesDrawWhereAsked) {
    Surface s(20, 20, 32);
    s.Line(0, 0, 19, 0, kRed);
    EXPECT_EQ(s.ColorAt(10, 0), kRed);
    // A width of 3 is centred on the line, covering rows 9 to 11.
    s.Line(0, 10, 19, 10, kBlue, 3);
    EXPECT_EQ(s.ColorAt(10, 9), kBlue);
    EXPECT_EQ(s.ColorAt(10, 11), kBlue);
    EXPECT_EQ(s.ColorAt(10, 13), clBlack);
    s.Fill(clBlack);
    // Five pixels from 2 end at 6, so (6, 6) is on the outline and (7, 7) is outside. With one
    // colour given, the inside stays as it was.
    s.Rectangle(Rect{2, 2, 5, 5}, kGreen);
    EXPECT_EQ(s.ColorAt(2, 2), kGreen);
    EXPECT_EQ(s.ColorAt(6, 6), kGreen);
    EXPECT_EQ(s.ColorAt(4, 4), clBlack);
    EXPECT_EQ(s.ColorAt(7, 7), clBlack);
    s.Fill(clBlack);
    // The first colour is the outline and the second the filling; the corner of the box lies
    // outside the curve.
    s.Ellipse(Rect{0, 0, 11, 11}, kRed, kBlue);
    EXPECT_EQ(s.ColorAt(5, 5), kBlue);
    EXPECT_EQ(s.ColorAt(0, 0), clBlack);
    s.Fill(clBlack);
    s.Polygon({{0, 0}, {10, 0}, {0, 10}}, kRed, kGreen);
    EXPECT_EQ(s.ColorAt(2, 2), kGreen);
    EXPECT_EQ(s.ColorAt(9, 9), clBlack);
    s.Fill(clBlack);
    s.Sweep(10, 10, 8, 0, 90, kRed);  // clockwise from +x: the lower right quarter
    EXPECT_EQ(s.ColorAt(13, 13), kRed);
    // Same distance from the centre as (13, 13) but in the opposite quarter, so it tells a quarter
    // from a full disc.
    EXPECT_EQ(s.ColorAt(7, 7), clBlack);
}

// A borrowed surface of another channel order (as a screen may be) keeps its
// layout and still reads and writes the game's colours.
TEST(Surface, BorrowedForeignLayoutMapsThroughSdl) {
    // Red sits in the lowest byte and blue in the third, the reverse of the surfaces created
    // above.
    SDL_Surface* raw = SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 4, 32, 0x0000FF, 0x00FF00, 0xFF0000, 0);
    ASSERT_NE(raw, nullptr);
    {
        // With false, the raw surface stays the test's to free. The inner block ends the life of s
        // before SDL_FreeSurface runs.
        Surface s = Surface::Adopt(raw, false);
        EXPECT_FALSE(s.Standard());
        s.Fill(kRed);
        EXPECT_EQ(s.ColorAt(1, 1), kRed);
        EXPECT_EQ(s.Pixel(1, 1), 0x0000FFu);  // its own layout
        Surface src(2, 2, 32);
        src.Fill(kBlue);
        s.Draw(0, 0, src);
        EXPECT_EQ(s.ColorAt(1, 1), kBlue);
        // The source is a single colour, so the check on the turned copy does not depend on which
        // way it is turned.
        Blit(s, Rect{2, 2, 2, 2}, src, src.Bounds(), BlitOptions{.key = std::nullopt, .alpha = 255, .mode = BlendMode::Normal, .angle = 128});
        EXPECT_EQ(s.ColorAt(3, 3), kBlue);
        // Lies outside both the copy at 0..1 and the one at 2..3, so the earlier fill must still
        // show.
        EXPECT_EQ(s.ColorAt(2, 0), kRed);
    }
    SDL_FreeSurface(raw);
}

// The pages of [p, p + bytes) that are in memory.
size_t PaginasResidentes(const void* p, size_t bytes) {
    const auto pagina = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    // mincore needs a page-aligned start, so the address is rounded down; the mask works because
    // page sizes are powers of two.
    const uintptr_t desde = reinterpret_cast<uintptr_t>(p) & ~(pagina - 1);
    // Counts the bytes from the aligned start and rounds up. With 4096-byte pages, 4096 bytes
    // starting 100 into a page give (100 + 4096 + 4095) / 4096 = 2 pages.
    const size_t n = (reinterpret_cast<uintptr_t>(p) + bytes - desde + pagina - 1) / pagina;
    std::vector<unsigned char> v(n);
    // SIZE_MAX on failure cannot pass for a small count, so the tests for 0 and for "less than the
    // total" both fail.
    if (mincore(reinterpret_cast<void*>(desde), n * pagina, v.data()) != 0) return SIZE_MAX;
    return static_cast<size_t>(std::count_if(v.begin(), v.end(), [](unsigned char c) { return c & 1; }));
}

// A large surface (a race's back surface, a circuit) takes memory only for
// what is drawn on it, reads black before, and keeps its pixels through
// moves, resizes and depth changes.
TEST_P(SurfaceDepth, LargeSurfaceTakesMemoryOnlyWhereDrawn) {
    const int bpp = GetParam();
    Surface s(1024, 768, bpp);
    const size_t bytes = static_cast<size_t>(s.Pitch()) * 768;
    // Has to come before the first ColorAt, since reading a page may itself bring it into memory.
    EXPECT_EQ(PaginasResidentes(s.Row(0), bytes), 0u) << "a fresh surface is not in memory";
    for (auto [x, y] : {std::pair{0, 0}, {1023, 767}, {512, 384}}) EXPECT_EQ(s.ColorAt(x, y), clBlack);
    s.FillRect(Rect{0, 700, 1024, 68}, kRed);
    const size_t usadas = PaginasResidentes(s.Row(0), bytes);
    EXPECT_GT(usadas, 0u);
    EXPECT_LT(usadas, bytes / static_cast<size_t>(sysconf(_SC_PAGESIZE))) << "only the rows drawn on";
    Surface movida(std::move(s));
    EXPECT_EQ(movida.ColorAt(5, 767), kRed);
    // Returns a new surface at the other depth; movida keeps its own and is converted in place
    // below.
    Surface otra = movida.Converted(bpp == 16 ? 32 : 16);
    EXPECT_EQ(otra.ColorAt(1023, 700), kRed);
    // Row 699 is the last one above the red band, which starts at 700.
    EXPECT_EQ(otra.ColorAt(1023, 699), clBlack);
    movida.SetBpp(bpp == 16 ? 32 : 16);
    EXPECT_EQ(movida.ColorAt(0, 767), kRed);
    movida.SetSize(2048, 1024);
    // SetSize does not carry the picture over: this pixel was red just before and now reads black.
    EXPECT_EQ(movida.ColorAt(0, 767), clBlack);
    movida = Surface(2, 2, bpp);
    EXPECT_EQ(movida.ColorAt(1, 1), clBlack);
    otra = Surface();
    EXPECT_TRUE(otra.Empty());
}

TEST(Surface, EmptySurfaceIsHarmless) {
    Surface s;
    EXPECT_TRUE(s.Empty());
    EXPECT_EQ(s.Pixel(0, 0), 0u);
    s.Fill(kRed);
    s.Line(0, 0, 5, 5, kRed);
    Surface src(2, 2, 32);
    // An empty surface is tried as target and then as source; these two calls pass if they simply
    // return.
    s.Draw(0, 0, src);
    src.Draw(0, 0, s);
}

}  // namespace
}  // namespace plat
