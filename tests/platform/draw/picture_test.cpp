#include "platform/draw/picture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "platform/core/paths.h"
#include "platform/draw/picture_header.h"
#include "tests/platform/draw/gif_prueba.h"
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

// A small RGB PNG whose image data is one stored (uncompressed) deflate block.
std::string MakePng(int w, int h, Color c) {
    std::string raw;
    for (int y = 0; y < h; ++y) {
        raw += '\0';  // no filter
        for (int x = 0; x < w; ++x) raw += std::string{static_cast<char>(RedOf(c)), static_cast<char>(GreenOf(c)), static_cast<char>(BlueOf(c))};
    }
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
    std::string ihdr = BE32(static_cast<uint32_t>(w)) + BE32(static_cast<uint32_t>(h)) + std::string("\x08\x02\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", ihdr) + Chunk("IDAT", z) + Chunk("IEND", "");
}

// A 2 x 1 GIF: a red pixel and a blue one.
std::string MakeGif() {
    return std::string("GIF89a\x02\x00\x01\x00\xF0\x00\x00"
                       "\xFF\x00\x00\x00\x00\xFF"
                       "\x2C\x00\x00\x00\x00\x02\x00\x01\x00\x00"
                       "\x02\x02\x44\x0A\x00\x3B",
                       33);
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

// Pictures that once crashed, hung, threw or took gigabytes. Each must load
// as an empty picture (or as the size its header gives), and the size reader
// must refuse it or agree with the loader.
TEST(Picture, HostilePicturesAreRefusedOrAgreeWithTheirSize) {
    const std::filesystem::path folder = std::filesystem::path(BRAKKON_SOURCE_DIR) / "tests/platform/draw/bad-pictures";
    testsupport::TempDir dir;
    const struct {
        const char* file;
        int width, height;  // what PictureSize gives; 0 when it refuses
        size_t skip = 0;    // leading bytes left out (a fuzzer's selector byte before the GIF)
    } rows[] = {
        {"one-bit-no-palette.bmp", 0, 0},  {"bogus-depth-a.bmp", 0, 0}, {"bogus-depth-b.bmp", 0, 0},
        {"bogus-depth-c.bmp", 0, 0},       {"overflowing-size.bmp", 0, 0}, {"zero-height.gif", 0, 0},
        {"screen-larger-than-image.gif", 22, 18}, {"negative-size.png", 0, 0},
        // The image library's decoder never returned on these two.
        {"hangs-decoder-small.gif", 0, 0}, {"hangs-decoder.gif", 0, 0},
        // 2048 x 10754 from 37 bytes.
        {"tiny-file-large-picture.gif", 0, 0}, {"tiny-file-large-picture.gif", 0, 0, 1},
    };
    for (const auto& r : rows) {
        std::string bytes;
        ASSERT_TRUE(plat::ReadWholeFile(folder / r.file, bytes)) << r.file;
        dir.write(r.file, bytes.substr(r.skip));
        const std::string path = (dir.path() / r.file).string();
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
        if (s.Empty()) {
            EXPECT_FALSE(error.empty()) << r.file;
        } else {
            EXPECT_TRUE(measured) << r.file << " loads but its size is refused";
            EXPECT_EQ(s.Width(), w) << r.file;
            EXPECT_EQ(s.Height(), h) << r.file;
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
TEST(Picture, CapsFitTheLargestCircuit) {
    EXPECT_EQ(MaxPicturePixels, 8192LL * 4096);
    testsupport::TempDir dir;
    std::string png = MakePng(1, 1, MakeColor(1, 2, 3));
    const struct {
        uint32_t width, height;
        bool measured, declared;  // by PictureSize, by DeclaredPictureSize
    } rows[] = {{8192, 4096, true, true}, {10000, 3000, true, true}, {8192, 4097, false, true},
                {8193, 4097, false, true}, {16384, 16384, false, true}, {16385, 1, false, false}};
    for (const auto& r : rows) {
        // One bit a pixel, and as many bytes as its rows need at least.
        std::string p = png;
        p.replace(16, 10, BE32(r.width) + BE32(r.height) + std::string("\x01\x00", 2));
        p.append(uint64_t{r.height} * (1 + (r.width + 7) / 8) / 1032 + 100, '\0');
        dir.write("c.png", p);
        int w = 0, h = 0;
        EXPECT_EQ(PictureSize((dir.path() / "c.png").string(), w, h), r.measured) << r.width << "x" << r.height;
        EXPECT_EQ(DeclaredPictureSize((dir.path() / "c.png").string(), w, h), r.declared) << r.width << "x" << r.height;
        if (r.declared) {
            EXPECT_EQ(w, static_cast<int>(r.width));
        }
    }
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
