#include "platform/draw/picture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include <zlib.h>

#include "platform/core/paths.h"
#include "platform/draw/picture_header.h"
#include "tests/platform/draw/gif_prueba.h"
#include "tests/platform/draw/jpeg_prueba.h"
#include "tests/support/support.h"

namespace plat {
namespace {

uint32_t Crc32(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFF;
    for (unsigned char b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

std::string BE32(uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

std::string Chunk(const std::string& type, const std::string& data) {
    return BE32(static_cast<uint32_t>(data.size())) + type + data + BE32(Crc32(type + data));
}

// A PNG whose image data (the filtered rows) is one stored (uncompressed)
// deflate block, with the chunks given between its header and its data.
std::string MakePngOf(int w, int h, int depth, int colour, const std::string& raw, const std::string& chunks = "",
                      bool interlaced = false) {
    uint32_t a = 1, b = 0;
    for (unsigned char ch : raw) {
        a = (a + ch) % 65521;
        b = (b + a) % 65521;
    }
    uint16_t len = static_cast<uint16_t>(raw.size());
    std::string z = "\x78\x01";
    z += '\x01';
    z += std::string{static_cast<char>(len & 0xFF), static_cast<char>(len >> 8), static_cast<char>(~len & 0xFF),
                     static_cast<char>((~len >> 8) & 0xFF)};
    z += raw + BE32((b << 16) | a);
    std::string ihdr = BE32(static_cast<uint32_t>(w)) + BE32(static_cast<uint32_t>(h)) +
                       std::string{static_cast<char>(depth), static_cast<char>(colour), 0, 0, static_cast<char>(interlaced)};
    return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", ihdr) + chunks + Chunk("IDAT", z) + Chunk("IEND", "");
}

// A small RGB PNG of one colour.
std::string MakePng(int w, int h, Color c) {
    std::string raw;
    for (int y = 0; y < h; ++y) {
        raw += '\0';  // no filter
        for (int x = 0; x < w; ++x) raw += std::string{static_cast<char>(RedOf(c)), static_cast<char>(GreenOf(c)), static_cast<char>(BlueOf(c))};
    }
    return MakePngOf(w, h, 8, 2, raw);
}

// A 2 x 1 GIF: a red pixel and a blue one.
std::string MakeGif() {
    return std::string("GIF89a\x02\x00\x01\x00\xF0\x00\x00"
                       "\xFF\x00\x00\x00\x00\xFF"
                       "\x2C\x00\x00\x00\x00\x02\x00\x01\x00\x00"
                       "\x02\x02\x44\x0A\x00\x3B",
                       33);
}

std::string Fixture(const std::string& rel) {
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(std::filesystem::path(BRAKKON_SOURCE_DIR) / "tests/platform/draw" / rel, bytes)) << rel;
    return bytes;
}

Surface Pattern(int w, int h) {
    Surface s(w, h, 32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) s.SetColor(x, y, MakeColor(static_cast<uint8_t>(x * 40), static_cast<uint8_t>(y * 40), 200));
    return s;
}

TEST(Picture, BmpRoundTripsExactly) {
    testsupport::TempDir dir;
    Surface s = Pattern(5, 3);
    std::string path = (dir.path() / "a.bmp").string();
    ASSERT_TRUE(SaveBmp(s, path));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    int w = 0, h = 0;
    ASSERT_TRUE(PictureSize(path, w, h));
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 3);
    Surface back = LoadPicture(path);
    ASSERT_EQ(back.Width(), 5);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(back.ColorAt(x, y), s.ColorAt(x, y));
    // A 16-bit surface saves too.
    ASSERT_TRUE(SaveBmp(s.Converted(16), path));
    EXPECT_EQ(LoadPicture(path).Width(), 5);
}

TEST(Picture, JpegKeepsSizeAndRoughColour) {
    testsupport::TempDir dir;
    Surface s(16, 8, 32);
    s.Fill(MakeColor(200, 40, 40));
    std::string path = (dir.path() / "c.jpg").string();
    ASSERT_TRUE(SaveJpeg(s, path, 80));
    int w = 0, h = 0;
    ASSERT_TRUE(PictureSize(path, w, h));
    EXPECT_EQ(w, 16);
    EXPECT_EQ(h, 8);
    Surface back = LoadPicture(path);
    ASSERT_EQ(back.Height(), 8);
    Color c = back.ColorAt(8, 4);
    EXPECT_NEAR(RedOf(c), 200, 8);
    EXPECT_NEAR(GreenOf(c), 40, 8);
    // Its pixels are ours: the unused byte 0, as colour keys compare them.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(back.Pixel(x, y) >> 24, 0u) << x << "," << y;
}

TEST(Picture, PngAndGifLoadAndMeasure) {
    testsupport::TempDir dir;
    dir.write("p.png", MakePng(3, 2, MakeColor(10, 200, 30)));
    dir.write("g.gif", MakeGif());
    int w = 0, h = 0;
    ASSERT_TRUE(PictureSize((dir.path() / "p.png").string(), w, h));
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    Surface png = LoadPicture((dir.path() / "p.png").string());
    ASSERT_EQ(png.Width(), 3);
    EXPECT_EQ(png.ColorAt(2, 1), MakeColor(10, 200, 30));
    ASSERT_TRUE(PictureSize((dir.path() / "g.gif").string(), w, h));
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 1);
    Surface gif = LoadPicture((dir.path() / "g.gif").string());
    ASSERT_EQ(gif.Width(), 2);
    EXPECT_EQ(gif.ColorAt(0, 0), MakeColor(255, 0, 0));
    EXPECT_EQ(gif.ColorAt(1, 0), MakeColor(0, 0, 255));
}

// Every colour type and depth loads in its colours: palette and grey
// pictures as their colours, 16-bit samples cut to their high byte, alpha and
// the transparent colour dropped (transparency is a colour key of the game's).
TEST(Picture, PngOfEveryKindLoadsInItsColours) {
    const std::string plte = Chunk("PLTE", std::string("\xFF\x00\x00\x00\x00\xFF", 6));
    const struct {
        const char* kind;
        int width, depth, colour;
        std::string raw, chunks;
        bool interlaced;
        std::vector<Color> pixels;
    } rows[] = {
        {"grey", 2, 8, 0, std::string("\0\x40\xC0", 3), "", false, {MakeColor(0x40, 0x40, 0x40), MakeColor(0xC0, 0xC0, 0xC0)}},
        {"grey of one bit", 2, 1, 0, std::string("\0\x80", 2), "", false, {MakeColor(255, 255, 255), MakeColor(0, 0, 0)}},
        {"grey of 16 bits", 2, 16, 0, std::string("\0\x12\x34\xAB\xCD", 5), "", false,
         {MakeColor(0x12, 0x12, 0x12), MakeColor(0xAB, 0xAB, 0xAB)}},
        {"palette with a transparent colour", 2, 8, 3, std::string("\0\x00\x01", 3),
         plte + Chunk("tRNS", std::string("\x00", 1)), false, {MakeColor(255, 0, 0), MakeColor(0, 0, 255)}},
        {"palette of 4 bits", 2, 4, 3, std::string("\0\x10", 2), plte, false, {MakeColor(0, 0, 255), MakeColor(255, 0, 0)}},
        {"RGB of 16 bits", 1, 16, 2, std::string("\0\x0A\xFF\x14\xFF\x1E\xFF", 7), "", false, {MakeColor(10, 20, 30)}},
        {"RGB with alpha", 2, 8, 6, std::string("\0\x0A\x14\x1E\x00\x28\x32\x3C\xFF", 9), "", false,
         {MakeColor(10, 20, 30), MakeColor(40, 50, 60)}},
        {"grey with alpha", 2, 8, 4, std::string("\0\x40\x00\x80\xFF", 5), "", false,
         {MakeColor(0x40, 0x40, 0x40), MakeColor(0x80, 0x80, 0x80)}},
        {"interlaced", 1, 8, 2, std::string("\0\x0A\x14\x1E", 4), "", true, {MakeColor(10, 20, 30)}},
    };
    for (const auto& r : rows) {
        const std::string png = MakePngOf(r.width, 1, r.depth, r.colour, r.raw, r.chunks, r.interlaced);
        std::string error;
        const Surface s = LoadPictureBytes(png, &error);
        ASSERT_EQ(s.Width(), r.width) << r.kind << ": " << error;
        ASSERT_EQ(s.Height(), 1) << r.kind;
        for (int x = 0; x < r.width; ++x) {
            EXPECT_EQ(s.ColorAt(x, 0), r.pixels[static_cast<size_t>(x)]) << r.kind << " " << x;
            EXPECT_EQ(s.Pixel(x, 0) >> 24, 0u) << r.kind << " " << x;
        }
    }
    // Interlaced over all seven passes: every pixel in its place.
    const int side = 9;
    auto colour = [](int x, int y) { return MakeColor(static_cast<uint8_t>(x * 20), static_cast<uint8_t>(y * 20), 7); };
    const struct {
        int x0, y0, dx, dy;
    } passes[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    std::string raw;
    for (const auto& p : passes)
        for (int y = p.y0; y < side && p.x0 < side; y += p.dy) {
            raw += '\0';
            for (int x = p.x0; x < side; x += p.dx)
                raw += std::string{static_cast<char>(RedOf(colour(x, y))), static_cast<char>(GreenOf(colour(x, y))),
                                   static_cast<char>(BlueOf(colour(x, y)))};
        }
    const Surface s = LoadPictureBytes(MakePngOf(side, side, 8, 2, raw, "", true));
    ASSERT_EQ(s.Width(), side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) EXPECT_EQ(s.ColorAt(x, y), colour(x, y)) << x << "," << y;
}

// A PNG cut anywhere, or with a damaged chunk the decoder needs, is refused
// before it is decoded; a damaged chunk the decoder does without is not.
TEST(Picture, PngCutOrDamagedIsRefused) {
    const std::string text = Chunk("tEXt", std::string("Comment\0a picture of ours", 25));
    const std::string whole = MakePngOf(3, 2, 8, 2, std::string(2 * (1 + 9), '\0'), text);
    for (size_t n = 0; n < whole.size(); ++n) {
        std::string error;
        EXPECT_TRUE(LoadPictureBytes(whole.substr(0, n), &error).Empty()) << n;
        EXPECT_FALSE(error.empty()) << n;
    }
    EXPECT_EQ(LoadPictureBytes(whole).Width(), 3);
    const size_t textAt = whole.find("tEXt"), dataAt = whole.find("IDAT");
    const struct {
        const char* what;
        size_t at;  // the byte flipped
        bool loads;
    } rows[] = {
        {"the header's checksum", 8 + 4 + 4 + 13, false},
        // After the zlib header, the stored block's header, the rows and the zlib checksum.
        {"the data's checksum", dataAt + 4 + 2 + 5 + 2 * (1 + 9) + 4, false},
        {"the text's checksum", textAt + 4 + 25, true},
        {"a byte of the text", textAt + 6, true},
    };
    for (const auto& r : rows) {
        std::string damaged = whole;
        damaged[r.at] = static_cast<char>(damaged[r.at] ^ 0x55);
        EXPECT_EQ(LoadPictureBytes(damaged).Width(), r.loads ? 3 : 0) << r.what;
    }
    // What follows the end chunk is not read.
    EXPECT_EQ(LoadPictureBytes(whole + "trailing bytes").Width(), 3);
}

// Asked at 16 bits, every format gives the 32-bit picture cut to RGB565,
// a JPEG of any width (it is cut row by row as it is decoded).
TEST(Picture, EachFormatLoadsAt16BitsAsItsPictureCut) {
    testsupport::TempDir dir;
    Surface rayas(37, 9, 32);
    for (int y = 0; y < rayas.Height(); ++y)
        for (int x = 0; x < rayas.Width(); ++x)
            rayas.SetColor(x, y, MakeColor(static_cast<uint8_t>(x * 7), static_cast<uint8_t>(255 - y * 20), static_cast<uint8_t>(x * y)));
    ASSERT_TRUE(SaveBmp(rayas, (dir.path() / "a.bmp").string()));
    ASSERT_TRUE(SaveJpeg(rayas, (dir.path() / "a.jpg").string(), 90));
    dir.write("a.png", MakePng(3, 2, MakeColor(10, 200, 30)));
    dir.write("a.gif", MakeGif());
    for (const char* nombre : {"a.bmp", "a.jpg", "a.png", "a.gif"}) {
        const std::string ruta = (dir.path() / nombre).string();
        const Surface a32 = LoadPicture(ruta), a16 = LoadPicture(ruta, nullptr, 16);
        ASSERT_FALSE(a32.Empty()) << nombre;
        ASSERT_EQ(a16.Bpp(), 16) << nombre;
        ASSERT_EQ(a16.Width(), a32.Width()) << nombre;
        ASSERT_EQ(a16.Height(), a32.Height()) << nombre;
        for (int y = 0; y < a32.Height(); ++y)
            for (int x = 0; x < a32.Width(); ++x)
                ASSERT_EQ(a16.Pixel(x, y), Surface::To565(a32.ColorAt(x, y))) << nombre << " " << x << "," << y;
    }
}

TEST(Picture, MissingAndBrokenFilesFailCleanly) {
    testsupport::TempDir dir;
    dir.write("broken.bmp", "BM not really");
    dir.write("broken.jpg", std::string("\xFF\xD8\xFF\x00", 4));
    dir.write("empty.png", "");
    std::string err;
    EXPECT_TRUE(LoadPicture((dir.path() / "none.bmp").string(), &err).Empty());
    EXPECT_FALSE(err.empty());
    EXPECT_TRUE(LoadPicture((dir.path() / "broken.bmp").string()).Empty());
    int w = 0, h = 0;
    EXPECT_FALSE(PictureSize((dir.path() / "none.bmp").string(), w, h));
    EXPECT_FALSE(PictureSize((dir.path() / "broken.jpg").string(), w, h));
    EXPECT_FALSE(PictureSize((dir.path() / "empty.png").string(), w, h));
}

TEST(Picture, FailedWriteKeepsTheOldFile) {
    testsupport::TempDir dir;
    dir.write("keep.jpg", "old");
    Surface empty;
    EXPECT_FALSE(SaveJpeg(empty, (dir.path() / "keep.jpg").string(), 80));
    EXPECT_FALSE(SaveBmp(empty, (dir.path() / "keep.bmp").string()));
    EXPECT_EQ(dir.read("keep.jpg"), "old");
    EXPECT_FALSE(SaveJpeg(Pattern(2, 2), (dir.path() / "no-such-folder" / "x.jpg").string(), 80));
}

}  // namespace
}  // namespace plat

namespace plat {
namespace {

// Pictures that once crashed, hung, threw, took gigabytes or cost far more
// than their bytes, and valid pictures a check once refused. Each loads as
// an empty picture or at the size its README gives, and the size reader
// refuses it or agrees with the loader. Every file of the two folders is a
// row.
TEST(Picture, HostilePicturesAreRefusedOrAgreeWithTheirSize) {
    const std::filesystem::path folder = std::filesystem::path(BRAKKON_SOURCE_DIR) / "tests/platform/draw";
    testsupport::TempDir dir;
    const struct {
        const char* file;
        int width, height;     // what PictureSize gives; 0 when it refuses
        bool loads = false;    // LoadPicture gives a picture of that size
        size_t skip = 0;       // leading bytes left out (a fuzzer's selector byte before the GIF)
    } rows[] = {
        {"bad-pictures/one-bit-no-palette.bmp", 0, 0},
        {"bad-pictures/bogus-depth-a.bmp", 0, 0},
        {"bad-pictures/bogus-depth-b.bmp", 0, 0},
        {"bad-pictures/bogus-depth-c.bmp", 0, 0},
        {"bad-pictures/overflowing-size.bmp", 0, 0},
        {"bad-pictures/zero-height.gif", 0, 0},
        {"bad-pictures/screen-larger-than-image.gif", 22, 18},
        {"bad-pictures/negative-size.png", 0, 0},
        {"bad-pictures/negative-size-signed.png", 0, 0},
        // The image library's decoder never returned on these two.
        {"bad-pictures/hangs-decoder-small.gif", 0, 0},
        {"bad-pictures/hangs-decoder.gif", 0, 0},
        // 2048 x 10754 from 37 bytes.
        {"bad-pictures/tiny-file-large-picture.gif", 0, 0},
        {"bad-pictures/tiny-file-large-picture.gif", 0, 0, false, 1},
        {"bad-pictures/tiny-file-large-picture-2048.gif", 2048, 2048, true},
        {"bad-pictures/gif-frames-larger-than-canvas-10.gif", 2048, 2048, true},
        // Its only frame lies to the right of its canvas of 1 x 64.
        {"bad-pictures/gif-frame-right-of-canvas.gif", 1, 64, true},
        {"bad-pictures/bmp-rle4-120b-8192x4096.bmp", 0, 0},
        {"bad-pictures/bmp-rle8-skip-8192x4096.bmp", 0, 0},
        {"bad-pictures/bmp-rle8-runs-1024.bmp", 1024, 1024, true},
        {"bad-pictures/jpeg-240b-8192x4096.jpg", 0, 0},
        {"bad-pictures/jpeg-1000-empty-scans-8192x4096.jpg", 0, 0},
        {"bad-pictures/jpeg-5000-empty-scans-2048.jpg", 0, 0},
        {"bad-pictures/jpeg-10-empty-scans-2048.jpg", 2048, 2048, true},
        // A 16 x 16 frame in bytes the decoder skips, its real frame 8192 x 4096.
        {"bad-pictures/jpeg-hidden-frame-202b-8192x4096.jpg", 0, 0},
        // Its refinement scans walk every coefficient again and again: twice
        // the work its bytes pay for.
        {"bad-pictures/jpeg-2048-99-refinement-scans.jpg", 0, 0},
        // Cut short: the image library's reader never returned on them.
        {"bad-pictures/png-ends-after-text-chunk.png", 0, 0},
        {"bad-pictures/png-cut-inside-text-chunk.png", 0, 0},
        // Its five compressed comments are skipped unread.
        {"bad-pictures/png-compressed-texts-35m.png", 1, 1, true},
        // One component's scan in the bytes, a frame of four (or three) for
        // the decoder to work.
        {"bad-pictures/jpeg-8192x4096-progressive-cmyk-first-component-only.jpg", 0, 0},
        {"bad-pictures/jpeg-8192x4096-progressive-ycc444-first-component-only.jpg", 0, 0},
        // 4 KB of one bit a pixel standing for 32 M pixels.
        {"bad-pictures/png-1bit-4kb-8192x4096.png", 0, 0},
        {"bad-pictures/png-1bit-4kb-2048x16384.png", 0, 0},
        // 256 MB of 16-bit rows inflated from 261 KB.
        {"bad-pictures/png-16bit-rgba-261kb-8192x4096.png", 0, 0},
        // Its 28 KB of a private chunk the decoder skips pay for nothing.
        {"bad-pictures/png-1bit-8192x4096-padded-33kb.png", 0, 0},
        // Nor do 2,829 empty image chunks after the 261 KB above.
        {"bad-pictures/png-16bit-rgba-8192x4096-empty-chunks.png", 0, 0},
        // Alone within every rule; a circuit's furniture bounds its copies.
        {"bad-pictures/gif-2048x2048-4kb-furniture.gif", 2048, 2048, true},
        // The same followed by 61 KB of zeros, or with them in comment
        // blocks before the image (a circuit's furniture counts their pixels).
        {"bad-pictures/gif-2048x2048-furniture-padded-64kb.gif", 2048, 2048, true},
        {"bad-pictures/gif-2048x2048-furniture-comment-padded-64kb.gif", 2048, 2048, true},
        // 64 frames of a pixel on a canvas of 512 x 512: the still picture
        // is the first, at its own size.
        {"bad-pictures/gif-3kb-64-frames-512x512.gif", 1, 1, true},
        {"good-pictures/jpeg-2048-flat-progressive-no-refinement.jpg", 2048, 2048, true},
        // Drawn circuits saved progressive at quality 75.
        {"good-pictures/jpeg-4096x4096-q75-progressive-drawn-circuit.jpg", 4096, 4096, true},
        {"good-pictures/jpeg-4096x2048-q75-progressive-drawn-circuit.jpg", 4096, 2048, true},
        // Furniture: an overhead layer the size of the largest circuit,
        // mostly transparent, and a building.
        {"good-pictures/furniture-8192x4096-sparse-roof-layer.png", 8192, 4096, true},
        {"good-pictures/furniture-1024x1024-building.png", 1024, 1024, true},
    };
    std::set<std::string> named;
    for (const auto& r : rows) {
        named.insert(r.file);
        std::string bytes;
        ASSERT_TRUE(plat::ReadWholeFile(folder / r.file, bytes)) << r.file;
        const std::string name = std::filesystem::path(r.file).filename().string();
        dir.write(name, bytes.substr(r.skip));
        const std::string path = (dir.path() / name).string();
        int w = 0, h = 0;
        const bool measured = PictureSize(path, w, h);
        EXPECT_EQ(measured, r.width > 0) << r.file;
        if (measured) {
            EXPECT_EQ(w, r.width) << r.file;
            EXPECT_EQ(h, r.height) << r.file;
        }
        std::string error;
        Surface s;
        EXPECT_NO_THROW(s = LoadPicture(path, &error)) << r.file;
        EXPECT_EQ(s.Empty(), !r.loads) << r.file << ": " << error;
        if (s.Empty()) {
            EXPECT_FALSE(error.empty()) << r.file;
        } else {
            EXPECT_TRUE(measured) << r.file << " loads but its size is refused";
            EXPECT_EQ(s.Width(), w) << r.file;
            EXPECT_EQ(s.Height(), h) << r.file;
        }
    }
    for (const char* sub : {"bad-pictures", "good-pictures"})
        for (const auto& e : std::filesystem::directory_iterator(folder / sub)) {
            const std::string n = e.path().filename().string();
            if (n.ends_with(".md") || n.ends_with(".py")) continue;
            EXPECT_TRUE(named.count(std::string(sub) + "/" + n)) << sub << "/" << n << " has no row";
        }
}

// The size, data and scan checks judge the frame the decoder reads, however
// the bytes around it are laid out: a false frame where a reader of
// segments would land after a stuffed FF 00, fill bytes, and bytes between
// segments that the decoder skips.
TEST(Picture, JpegChecksJudgeTheFrameTheDecoderReads) {
    testsupport::TempDir dir;
    ASSERT_TRUE(SaveJpeg(Pattern(16, 8), (dir.path() / "real.jpg").string(), 90));
    const std::string real = dir.read("real.jpg");
    const std::string soi = real.substr(0, 2), rest = real.substr(2);
    // The writer's first segment: JFIF, 16 bytes after its marker.
    const std::string app0 = rest.substr(0, 2 + 16);
    ASSERT_EQ(app0.substr(0, 4), std::string("\xFF\xE0\x00\x10", 4));
    // FF 00 00 16 read as a segment would skip to byte 26: there, inside a
    // comment the decoder skips whole, a frame of 64 x 64.
    const std::string comment = std::string("\xFF\xFE\x00\x1F", 4) + std::string(16, 'B') +
                          std::string("\xFF\xC0\x00\x0B\x08\x00\x40\x00\x40\x01\x01\x11\x00", 13);
    const std::string hidden = soi + std::string("\xFF\x00\x00\x16", 4) + comment + rest;
    ASSERT_EQ(hidden.substr(26, 2), "\xFF\xC0");
    const struct {
        const char* what;
        std::string bytes;
        int width, height;  // 0: refused
    } rows[] = {
        {"a false frame after a stuffed FF 00", hidden, 16, 8},
        {"fill bytes before a marker", soi + std::string("\xFF\xFF\xFF", 3) + rest, 16, 8},
        {"bytes between segments", soi + app0 + std::string("\x00\x01\x02", 3) + rest.substr(app0.size()), 16, 8},
        {"a frame 8192 x 4096 in 202 bytes behind a false one",
         std::string(Fixture("bad-pictures/jpeg-hidden-frame-202b-8192x4096.jpg")), 0, 0},
        {"no frame", soi + std::string("\xFF\xD9", 2), 0, 0},
    };
    for (const auto& r : rows) {
        dir.write("p.jpg", r.bytes);
        const std::string path = (dir.path() / "p.jpg").string();
        int w = 0, h = 0;
        EXPECT_EQ(PictureSize(path, w, h), r.width > 0) << r.what;
        EXPECT_EQ(w, r.width) << r.what;
        const Surface s = LoadPicture(path);
        EXPECT_EQ(s.Width(), r.width) << r.what;
        EXPECT_EQ(s.Height(), r.height) << r.what;
    }
    // The size declared is the real frame's, for the editor to name.
    dir.write("p.jpg", Fixture("bad-pictures/jpeg-hidden-frame-202b-8192x4096.jpg"));
    int w = 0, h = 0;
    ASSERT_TRUE(DeclaredPictureSize((dir.path() / "p.jpg").string(), w, h));
    EXPECT_EQ(w, 8192);
    EXPECT_EQ(h, 4096);
}

// Progressive files of any scan script load when their bytes pay for their
// scans; scans that walk every coefficient of every block again and again
// are refused before any decoding.
TEST(Picture, JpegScansArePaidForByTheirBytes) {
    const std::string refinement = Fixture("bad-pictures/jpeg-2048-99-refinement-scans.jpg");
    // The same picture with only its first refinement scans: its first scan
    // ends where the second begins, each further scan is 18 bytes.
    const size_t second = refinement.find("\xFF\xDA", refinement.find("\xFF\xDA") + 2);
    ASSERT_NE(second, std::string::npos);
    auto withScans = [&](size_t n) { return refinement.substr(0, second + 18 * n) + "\xFF\xD9"; };
    const std::string plana = Fixture("good-pictures/jpeg-2048-flat-progressive-no-refinement.jpg");
    constexpr size_t kRelleno = 256 * 1024;
    using pruebas::JpegRelleno;
    std::string reinicios;
    while (reinicios.size() < kRelleno) reinicios += std::string("\xFF\xD0", 2);
    const std::string saltados(kRelleno, 'x');
    auto sinFin = [](const std::string& jpeg) { return jpeg.substr(0, jpeg.size() - 2); };
    const struct {
        const char* what;
        std::string bytes;
        bool loads;
    } rows[] = {
        {"no refinement scan", withScans(0), true},
        {"four refinement scans", withScans(4), true},
        {"ninety-nine refinement scans", refinement, false},
        {"flat colour, no successive approximation", plana, true},
        // Bytes the decoder skips pay for nothing: only the scans' data do.
        {"ninety-nine refinement scans, 256 KB of comments before the frame", JpegRelleno(refinement, kRelleno, 0), false},
        {"ninety-nine refinement scans, 256 KB of zeros after the end", JpegRelleno(refinement, 0, kRelleno), false},
        {"ninety-nine refinement scans, comments and zeros", JpegRelleno(refinement, kRelleno, kRelleno), false},
        {"ninety-nine refinement scans, restart markers after the last scan",
         refinement.substr(0, refinement.size() - 2) + reinicios + "\xFF\xD9", false},
        {"flat colour, comments and zeros", JpegRelleno(plana, kRelleno, kRelleno), true},
        {"four refinement scans, comments and zeros", JpegRelleno(withScans(4), kRelleno, kRelleno), true},
        // Bytes at the end of a scan's data that the decoder skips: counted
        // before decoding, they pay for that scan alone as it is read.
        {"ninety-nine refinement scans, 256 KB skipped at the end of the last", sinFin(refinement) + saltados + "\xFF\xD9",
         false},
        {"ninety-nine refinement scans, 256 KB skipped after the first",
         refinement.substr(0, second) + saltados + refinement.substr(second), false},
        {"flat colour, 256 KB skipped at the end of its last scan", sinFin(plana) + saltados + "\xFF\xD9", true},
        {"four refinement scans, 256 KB skipped at the end of the last", sinFin(withScans(4)) + saltados + "\xFF\xD9",
         true},
    };
    for (const auto& r : rows) {
        std::string error;
        const Surface s = LoadPictureBytes(r.bytes, &error);
        EXPECT_EQ(s.Width(), r.loads ? 2048 : 0) << r.what << ": " << error;
        if (!r.loads) {
            EXPECT_EQ(CostRefusalOf(error), PictureCostRefusal::DataTooShort) << r.what << ": " << error;
        }
    }
}

// Every block of every component is worked by the decoder, also of a
// component no scan codes: the bytes pay for all of them, so that a frame
// of four components costs four times the bytes of one. A progressive
// frame keeps every block's coefficients between its scans: beyond a
// picture of 2048 x 2048, a bit a block does not pay for that.
TEST(Picture, JpegBlocksOfEveryComponentArePaidFor) {
    using pruebas::JpegMinimo;
    const struct {
        const char* what;
        std::string bytes;
        int width;  // 0: refused
    } rows[] = {
        {"progressive CMYK, the first component's DC alone", JpegMinimo(true, 4, 1, 8192, 4096), 0},
        {"progressive YCbCr 4:4:4, the first component's DC alone", JpegMinimo(true, 3, 1, 8192, 4096), 0},
        {"sequential CMYK, the first component alone", JpegMinimo(false, 4, 1, 8192, 4096), 0},
        {"sequential YCbCr 4:4:4, the first component alone", JpegMinimo(false, 3, 1, 8192, 4096), 0},
        {"sequential CMYK, three components of four", JpegMinimo(false, 4, 3, 2048, 2048), 0},
        {"progressive grey", JpegMinimo(true, 1, 1, 2048, 2048), 2048},
        // Three times the blocks of the grey one, within what any picture of
        // the size may cost (about 17 ms).
        {"progressive YCbCr 4:4:4, every component", JpegMinimo(true, 3, 3, 2048, 2048), 2048},
        {"sequential YCbCr 4:4:4, every component", JpegMinimo(false, 3, 3, 2048, 2048), 2048},
        {"progressive CMYK, every component", JpegMinimo(true, 4, 4, 2048, 2048), 0},
        {"progressive CMYK 1024 x 1024, every component", JpegMinimo(true, 4, 4, 1024, 1024), 1024},
        {"progressive grey 8192 x 4096, a bit a block", JpegMinimo(true, 1, 1, 8192, 4096), 0},
        {"progressive YCbCr 4:4:4 8192 x 4096, a bit a block", JpegMinimo(true, 3, 3, 8192, 4096), 0},
        {"a smooth progressive photograph 4096 x 4096", pruebas::JpegFotoProgresiva(4096, 4096), 4096},
        // Circuits drawn as a player draws them, at the least bits a pixel
        // such pictures take: the decoder keeps their blocks at about half
        // the cost once assumed.
        {"a drawn circuit 6000 x 4000, progressive, quality 75", pruebas::JpegCircuitoDibujado(6000, 4000, 75), 6000},
        {"a drawn circuit 8192 x 4096, progressive, quality 75", pruebas::JpegCircuitoDibujado(8192, 4096, 75), 8192},
        {"a drawn circuit 8192 x 4096 in flat colours, progressive, quality 75",
         pruebas::JpegCircuitoDibujado(8192, 4096, 75, false), 8192},
    };
    for (const auto& r : rows) {
        std::string error;
        EXPECT_EQ(LoadPictureBytes(r.bytes, &error).Width(), r.width) << r.what << ": " << error;
        if (r.width == 0) {
            // A frame of four components says it is CMYK, whose four full
            // components its bytes must pay for.
            const bool cmyk = std::string_view(r.what).find("CMYK") != std::string_view::npos;
            EXPECT_EQ(CostRefusalOf(error),
                      cmyk ? PictureCostRefusal::CmykDataTooShort : PictureCostRefusal::DataTooShort)
                << r.what << ": " << error;
        }
    }
}

// A GIF image whose data cannot code all its pixels is refused by the
// header check, before a pixel is made: a few bytes never cost the work of
// millions of pixels. A real picture as large, with data enough, loads.
TEST(Picture, GifDataMustBeEnoughForItsSize) {
    testsupport::TempDir dir;
    // One colour: as much as LZW can pack into its bytes.
    const std::string real = pruebas::Gif(300, 200, {{0, 0, 300, 200, std::vector<uint8_t>(300 * 200, 2)}});
    std::string inflated = pruebas::Gif(4, 4, {{0, 0, 4, 4, std::vector<uint8_t>(16, 1)}});
    inflated.replace(inflated.find('\x2C') + 5, 4, pruebas::U16(4096) + pruebas::U16(4096));  // the image's size
    const std::string screenOnly = pruebas::Gif(8000, 4000, {{0, 0, 4, 4, std::vector<uint8_t>(16, 3)}});
    // Beyond the largest GIF the program has use for, with data enough.
    const std::string wide = pruebas::Gif(2049, 4, {{0, 0, 2049, 4, std::vector<uint8_t>(2049 * 4, 1)}});
    const std::string widest = pruebas::Gif(2048, 4, {{0, 0, 2048, 4, std::vector<uint8_t>(2048 * 4, 2)}});
    const struct {
        const char* name;
        const std::string& bytes;
        int width, height;  // 0: refused
    } rows[] = {{"real.gif", real, 300, 200},
                {"inflated.gif", inflated, 0, 0},
                {"screen-only.gif", screenOnly, 4, 4},
                {"wide.gif", wide, 0, 0},
                {"widest.gif", widest, 2048, 4}};
    for (const auto& r : rows) {
        dir.write(r.name, r.bytes);
        const std::string path = (dir.path() / r.name).string();
        int w = 0, h = 0;
        EXPECT_EQ(PictureSize(path, w, h), r.width > 0) << r.name;
        const Surface s = LoadPicture(path);
        EXPECT_EQ(s.Width(), r.width) << r.name;
        EXPECT_EQ(s.Height(), r.height) << r.name;
        if (r.width > 0) {
            const Color last = r.width == 4 ? MakeColor(0, 0, 255) : MakeColor(0, 255, 0);  // colour 3 or 2
            EXPECT_EQ(s.ColorAt(r.width - 1, r.height - 1), last) << r.name;
        }
    }
    EXPECT_LT(inflated.size(), 100u);
}

// The caps are those of the largest picture a data folder holds, a circuit
// of 8192 x 4096; a larger picture's declared size is still read, so that
// the editor can say what is wrong with it.
// The PNG work rule counts the image data the decoder inflates, nothing
// else: a picture padded with a private chunk, or followed by thousands of
// empty image chunks, is judged as its unpadded twin is. A flat 16-bit RGBA
// picture of the largest size, deflated as an encoder does, passes with or
// without the empty chunks, where one of zeros (a third fewer bytes) is
// refused with or without them.
TEST(Picture, PngPaddingAndEmptyChunksBuyNoDecodingWork) {
    const std::filesystem::path folder = std::filesystem::path(BRAKKON_SOURCE_DIR) / "tests/platform/draw";
    // `count` empty image chunks after the last one of the PNG.
    auto vacios = [](std::string png, int count) {
        std::string chunks;
        for (int i = 0; i < count; ++i) chunks += Chunk("IDAT", "");
        png.insert(png.size() - 12, chunks);
        return png;
    };
    // A flat 16-bit RGBA picture of 8192 x 4096, every row unfiltered.
    auto plano16 = [](const std::string& pixel) {
        constexpr int w = 8192, h = 4096;
        std::string fila(1, '\0');
        for (int x = 0; x < w; ++x) fila += pixel;
        std::string filas;
        filas.reserve(fila.size() * h);
        for (int y = 0; y < h; ++y) filas += fila;
        uLongf tam = compressBound(static_cast<uLong>(filas.size()));
        std::string z(tam, '\0');
        EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(z.data()), &tam, reinterpret_cast<const Bytef*>(filas.data()),
                            static_cast<uLong>(filas.size()), 6),
                  Z_OK);
        z.resize(tam);
        const std::string ihdr = BE32(w) + BE32(h) + std::string{16, 6, 0, 0, 0};
        return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", ihdr) + Chunk("IDAT", z) + Chunk("IEND", "");
    };
    const std::string plano = plano16(std::string("\x40\x41\x80\x81\xC0\xC1\xFF\xFF", 8));
    const struct {
        const char* que;
        std::string bytes, gemelo;
        bool pasa;
    } filas[] = {
        {"1 bit, 4 KB, a private chunk", testsupport::LeerEntero(folder / "bad-pictures/png-1bit-4kb-8192x4096.png"),
         testsupport::LeerEntero(folder / "bad-pictures/png-1bit-8192x4096-padded-33kb.png"), false},
        {"16-bit zeros, empty chunks", testsupport::LeerEntero(folder / "bad-pictures/png-16bit-rgba-261kb-8192x4096.png"),
         testsupport::LeerEntero(folder / "bad-pictures/png-16bit-rgba-8192x4096-empty-chunks.png"), false},
        {"16-bit flat colour, empty chunks", plano, vacios(plano, 2829), true},
        {"1 bit, 4 KB, empty chunks", testsupport::LeerEntero(folder / "bad-pictures/png-1bit-4kb-8192x4096.png"),
         vacios(testsupport::LeerEntero(folder / "bad-pictures/png-1bit-4kb-8192x4096.png"), 3000), false},
    };
    for (const auto& f : filas) {
        SCOPED_TRACE(f.que);
        ASSERT_GT(f.gemelo.size(), f.bytes.size());
        for (const std::string* b : {&f.bytes, &f.gemelo}) {
            PictureHeader h;
            const char* why = nullptr;
            EXPECT_EQ(ReadPictureHeader(*b, h, &why), f.pasa) << b->size() << " bytes";
            if (!f.pasa) EXPECT_STREQ(why, "PNG data too short for its size");
        }
    }
}

TEST(Picture, CapsFitTheLargestCircuit) {
    EXPECT_EQ(MaxPicturePixels, 8192LL * 4096);
    testsupport::TempDir dir;
    std::string png = MakePng(1, 1, MakeColor(1, 2, 3));
    const struct {
        uint32_t width, height;
        bool measured, declared;  // by PictureSize, by DeclaredPictureSize
    } rows[] = {{8192, 4096, true, true},   {10000, 3000, true, true},  {8192, 4097, false, true},
                {8193, 4097, false, true},  {16384, 16384, false, true}, {16385, 1, false, false},
                // Within the pixel cap, but a surface row holds at most 16383 pixels.
                {16383, 2048, true, true}, {16384, 2048, false, true}};
    for (const auto& r : rows) {
        // One bit a pixel, and as many bytes as its rows and its pixels
        // need at least.
        // (Bytes of the image data: what the decoder reads.)
        const uint64_t rows = uint64_t{r.height} * (1 + (r.width + 7) / 8);
        const std::string p = MakePngOf(static_cast<int>(r.width), static_cast<int>(r.height), 1, 0,
                                        std::string(std::max(rows / 1032, (uint64_t{r.width} * r.height + rows) / 1024) + 100, '\0'));
        dir.write("c.png", p);
        int w = 0, h = 0;
        EXPECT_EQ(PictureSize((dir.path() / "c.png").string(), w, h), r.measured) << r.width << "x" << r.height;
        EXPECT_EQ(DeclaredPictureSize((dir.path() / "c.png").string(), w, h), r.declared) << r.width << "x" << r.height;
        if (r.declared) {
            EXPECT_EQ(w, static_cast<int>(r.width));
        }
    }
    // Up to 2048 x 2048 pixels a PNG takes no more bytes than its rows need;
    // beyond, its bytes pay for its pixels too.
    const struct {
        uint32_t width, height;
        bool measured;
    } free[] = {{2048, 2048, true}, {4096, 1024, true}, {2048, 2049, false}, {8192, 4096, false}};
    for (const auto& r : free) {
        const std::string p = MakePngOf(static_cast<int>(r.width), static_cast<int>(r.height), 1, 0,
                                        std::string(uint64_t{r.height} * (1 + (r.width + 7) / 8) / 1032 + 100, '\0'));
        dir.write("f.png", p);
        int w = 0, h = 0;
        EXPECT_EQ(PictureSize((dir.path() / "f.png").string(), w, h), r.measured) << r.width << "x" << r.height;
        EXPECT_TRUE(DeclaredPictureSize((dir.path() / "f.png").string(), w, h)) << r.width << "x" << r.height;
    }
    // A picture too wide for a surface is refused by its header, saying so.
    std::string error;
    EXPECT_TRUE(LoadPictureBytes(pruebas::JpegMinimo(true, 1, 1, 16384, 8), &error).Empty());
    EXPECT_NE(error.find("wider than 16383"), std::string::npos) << error;
    EXPECT_EQ(LoadPictureBytes(pruebas::JpegMinimo(true, 1, 1, 16383, 8)).Width(), 16383);
}

TEST(Picture, OnlyRegularFilesOfTheFourFormatsAreRead) {
    testsupport::TempDir dir;
    const std::string fifo = (dir.path() / "fifo.bmp").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(dir.path() / "folder.bmp");
    dir.write("picture.tga", std::string("\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00\x01\x00\x01\x00\x18\x00\xFF\x00\x00", 21));
    dir.write("picture.ppm", "P6\n1 1\n255\n\xFF\x00\x00");
    // A PNG named .bmp loads: the bytes tell the format.
    dir.write("png-named.bmp", MakePng(2, 2, MakeColor(1, 2, 3)));
    const struct {
        const char* name;
        bool loads;
    } rows[] = {{"fifo.bmp", false}, {"folder.bmp", false}, {"picture.tga", false}, {"picture.ppm", false},
                {"png-named.bmp", true}};
    for (const auto& r : rows) {
        const std::string path = (dir.path() / r.name).string();
        int w = 0, h = 0;
        EXPECT_EQ(PictureSize(path, w, h), r.loads) << r.name;
        EXPECT_EQ(LoadPicture(path).Empty(), !r.loads) << r.name;
    }
}

TEST(Picture, HeaderSizesOutOfRangeAreRefusedBeforeDecoding) {
    testsupport::TempDir dir;
    std::string wide = MakePng(1, 1, MakeColor(1, 2, 3));
    wide.replace(16, 4, BE32(16385));  // IHDR width (its checksum no longer matters: never decoded)
    std::string gif = MakeGif();
    gif[24] = '\0';  // the image's width: 0
    gif[25] = '\0';
    dir.write("wide.png", wide);
    dir.write("empty-image.gif", gif);
    for (const char* name : {"wide.png", "empty-image.gif"}) {
        int w = 0, h = 0;
        EXPECT_FALSE(PictureSize((dir.path() / name).string(), w, h)) << name;
        EXPECT_TRUE(LoadPicture((dir.path() / name).string()).Empty()) << name;
    }
}

TEST(Picture, WritersReplaceALinkInsteadOfFollowingIt) {
    testsupport::TempDir dir;
    dir.write("elsewhere.txt", "keep");
    for (const char* name : {"shot.bmp", "shot.jpg"}) {
        const auto link = dir.path() / name;
        std::filesystem::create_symlink(dir.path() / "elsewhere.txt", link);
        const bool saved = std::string(name).ends_with(".bmp") ? SaveBmp(Pattern(3, 2), link.string())
                                                               : SaveJpeg(Pattern(3, 2), link.string(), 80);
        ASSERT_TRUE(saved) << name;
        EXPECT_FALSE(std::filesystem::is_symlink(link)) << name;
        EXPECT_EQ(dir.read("elsewhere.txt"), "keep") << name;
        EXPECT_EQ(LoadPicture(link.string()).Width(), 3) << name;
    }
    // Nothing but the pictures is left beside them.
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 3);
}

}  // namespace
}  // namespace plat
