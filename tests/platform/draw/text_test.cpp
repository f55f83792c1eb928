/*
 * Tests the text side of drawing: converting CP1252 bytes to UTF-8, choosing a font file for a
 * face name, measuring text, and drawing it freely or inside a box. The list of registered faces
 * is shared by the whole process, so the tests that change it clear it before and after. Drawing
 * is judged by the pixels left on a Surface, with limits loose enough not to depend on exact glyph
 * shapes. The DejaVu fonts must be installed at the path below.
 */
#include "platform/draw/text.h"

#include "platform/core/text_codec.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/support.h"

namespace plat {
namespace {

// Serves both as the expected fallback path and as a real font file to copy.
const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

TEST(Cp1252, ConvertsEveryRange) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"abc", "abc"},
        {"\x80", "\xE2\x82\xAC"},          // euro sign
        {"\xBF\xBF", "\xC2\xBF\xC2\xBF"},  // the protocol's question marks
        {"\xF1", "\xC3\xB1"},              // n with tilde
        {"\x99", "\xE2\x84\xA2"},          // trade mark
        {"\x81", "\xEF\xBF\xBD"},            // unused code
        {"\xAC", "\xC2\xAC"},
    };
    for (const auto& c : cases) EXPECT_EQ(Cp1252ToUtf8(c.in), c.out) << c.in;
}

TEST(FontFaces, UnknownFaceFallsBackToDejaVu) {
    ClearFontFaces();
    EXPECT_EQ(FontFileFor("Tw Cen MT", false), kDejaVu);
    EXPECT_EQ(FontFileFor("Tw Cen MT", true), "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    // No such file is needed: the path is stored and handed back as text, and the lookups below
    // ignore the case of the name.
    AddFontFace("Verdana", "/x/verdana.ttf");
    EXPECT_EQ(FontFileFor("VERDANA", false), "/x/verdana.ttf");
    EXPECT_EQ(FontFileFor("verdana", true), "/x/verdana.ttf");  // no bold file: emboldened
    AddFontFace("Verdana", "/x/verdanab.ttf", true);
    EXPECT_EQ(FontFileFor("verdana", true), "/x/verdanab.ttf");
    ClearFontFaces();
}

TEST(FontFaces, FolderFilesRegisterByFamily) {
    ClearFontFaces();
    testsupport::TempDir dir;
    // The file name has nothing to do with the family and its extension is in capitals, so the
    // lookup below works only if the family is read from inside the font.
    std::filesystem::copy_file(kDejaVu, dir.path() / "Mine.TTF");
    dir.write("notes.txt", "not a font");
    dir.write("bad.ttf", "not a font either");
    // One font counted: the text file and the .ttf that cannot be read as a font add nothing, and
    // neither stops the scan.
    EXPECT_EQ(AddFontFolder(dir.str()), 1);
    EXPECT_EQ(FontFileFor("dejavu sans", false), (dir.path() / "Mine.TTF").string());
    EXPECT_EQ(AddFontFolder((dir.path() / "missing").string()), 0);
    // Drops the entry that points into the temporary folder.
    ClearFontFaces();
}

TEST(Text, ExtentGrowsWithTextSizeAndBold) {
    Font f;
    f.Name = "Arial";
    f.Size = 10;
    Point one = TextExtent(f, "W");
    Point three = TextExtent(f, "WWW");
    EXPECT_GT(one.x, 0);
    // Sizes are compared with one another, not with fixed numbers, as the widths depend on the
    // font file found.
    EXPECT_GT(three.x, 2 * one.x);
    EXPECT_EQ(TextExtent(f, "").x, 0);
    // Empty text still has a line height, though no width.
    EXPECT_GT(TextExtent(f, "").y, 0);
    Font big = f;
    big.Size = 20;
    EXPECT_GT(TextExtent(big, "W").y, one.y);
    Font bold = f;
    bold.Bold = true;
    // Eight letters add up a gain that could be too small to show on one.
    EXPECT_GT(TextExtent(bold, "WWWWWWWW").x, TextExtent(f, "WWWWWWWW").x);
}

// Counts exact matches, so pixels blended with the background at the edges of letters are left
// out.
int CountColour(const Surface& s, Color c) {
    int n = 0;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) n += s.ColorAt(x, y) == c;
    return n;
}

TEST(Text, DrawsTransparentOrOnItsBackground) {
    for (int bpp : {16, 32}) {
        Surface s(80, 30, bpp);
        s.Fill(MakeColor(0, 0, 255));
        Font f;
        f.Size = 12;
        f.FontColor = clWhite;
        int w = TextOut(s, 2, 2, "Hola \xF1", f);
        EXPECT_GT(w, 10);
        EXPECT_GT(CountColour(s, clWhite), 10);
        EXPECT_EQ(s.ColorAt(79, 29), MakeColor(0, 0, 255));  // outside the text untouched
        s.Fill(MakeColor(0, 0, 255));
        TextOut(s, 2, 2, "Hola", f, MakeColor(0, 0, 0));
        // The surface was blue and the ink is white, so black here can have come only from the
        // background argument.
        EXPECT_EQ(s.ColorAt(3, 3), clBlack);  // the box takes the background
        EXPECT_EQ(TextOut(s, 0, 0, "", f), 0);
    }
}

// Columns of the box that hold text pixels: first and last.
std::pair<int, int> InkColumns(const Surface& s, Color ink) {
    // Stays at -1 when no ink is found, which also fails the lower limits in the test below, as
    // they start at 0.
    int first = -1, last = -1;
    for (int x = 0; x < s.Width(); ++x)
        for (int y = 0; y < s.Height(); ++y)
            if (s.ColorAt(x, y) == ink) {
                // Columns are scanned from left to right, so the first hit fixes the left edge and
                // the last hit leaves the right one.
                if (first < 0) first = x;
                last = x;
            }
    return {first, last};
}

TEST(Text, AlignsInsideItsBoxAndStaysThere) {
    Font f;
    f.Size = 10;
    f.FontColor = clWhite;
    struct Case {
        TextAlign align;
        int minFirst, maxLast;  // where the ink may lie in a 200-wide box at x 0
    } cases[] = {{TextAlign::Left, 0, 60}, {TextAlign::Center, 60, 140}, {TextAlign::Right, 140, 199}};
    for (const auto& c : cases) {
        Surface s(200, 30, 32);
        TextRect(s, Rect{0, 0, 200, 30}, "Ab", f, c.align);
        auto [first, last] = InkColumns(s, clWhite);
        EXPECT_GE(first, c.minFirst);
        EXPECT_LE(last, c.maxLast);
    }
    // Clipped: a long text in a small box leaves the rest untouched.
    Surface s(200, 30, 32);
    // The box covers columns 10 to 29, far too narrow for twelve letters, so the ink must be cut
    // off before column 30.
    TextRect(s, Rect{10, 5, 20, 20}, "WWWWWWWWWWWW", f, TextAlign::Left, MakeColor(0, 0, 255));
    auto [first, last] = InkColumns(s, clWhite);
    EXPECT_GE(first, 10);
    EXPECT_LT(last, 30);
    EXPECT_EQ(s.ColorAt(10, 5), MakeColor(0, 0, 255));
    EXPECT_EQ(s.ColorAt(31, 5), clBlack);
    // The clip is given back: later text draws anywhere.
    TextOut(s, 100, 5, "W", f);
    // If the clip to columns 10 to 29 were still in force, nothing would appear at 100 and the
    // last ink column would stay below 30.
    EXPECT_GT(InkColumns(s, clWhite).second, 100);
}

}  // namespace
}  // namespace plat
