// The page layout on our surfaces: a page with a table, a background
// picture and a link paints the same pixels each time, its link resolves,
// and hostile or broken input never crashes.
#include <gtest/gtest.h>

#include "platform/draw/picture.h"
#include "platform/web/web_page.h"

using namespace plat;

namespace {

// A 4x4 BMP of one colour, as a page's picture would arrive.
std::string Bmp(uint8_t r, uint8_t g, uint8_t b) {
    // SaveBmp writes to a path, so the picture goes through a file in the test's temporary
    // directory and its bytes are read back. The name is fixed: a second call overwrites the file.
    // If it cannot be opened, the result is an empty string.
    Surface s(4, 4, 32);
    s.Fill(MakeColor(r, g, b));
    const std::string path = ::testing::TempDir() + "/pic_web.bmp";
    EXPECT_TRUE(SaveBmp(s, path));
    std::string bytes;
    FILE* f = fopen(path.c_str(), "rb");
    char buf[4096];
    size_t n;
    while (f && (n = fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
    if (f) fclose(f);
    return bytes;
}

// The pixel checks rely on these sizes and colours: with no body margin the div covers x 0 to 199
// and y 0 to 39, and the link is the one pure red block, so its colour finds it. Both addresses
// are relative and need the page's own address to resolve.
const char* kPagina = R"HTML(<html><head><title>Ranking</title></head>
<body style="margin:0; background-color:#102030">
<div style="width:200px; height:40px; background-image:url(fondo.bmp)"></div>
<table border="1" style="color:white">
<tr><th>Piloto</th><th>Tiempo</th></tr>
<tr><td>ANA</td><td>1:23.456</td></tr>
</table>
<p><a href="jugadores.php?nombre=ANA" style="display:block; width:120px; height:20px; background-color:#FF0000">ANA</a></p>
</body></html>)HTML";

Surface Pintar(WebPage& p) {
    Surface s(400, 300, 32);
    p.Draw(s, Rect{0, 0, 400, 300}, 0, 0);
    return s;
}

bool Iguales(const Surface& a, const Surface& b) {
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
    return true;
}

}  // namespace

TEST(WebPage, LaysOutTableBackgroundAndLinkTheSameEachTime) {
    WebPage p;
    p.Load(kPagina, "http://127.0.0.1:8765/zvkonline/ranking.php?Circuito=MONZA", 400, 300);
    ASSERT_TRUE(p.Loaded());
    EXPECT_EQ(p.Title(), "Ranking");
    // The page names the pictures it lacks and takes their bytes under the same address. The base
    // loses its last part and its query before fondo.bmp is added.
    const auto wanted = p.WantedPictures();
    ASSERT_EQ(wanted.size(), 1u);
    EXPECT_EQ(wanted[0], "http://127.0.0.1:8765/zvkonline/fondo.bmp");
    p.SetPicture(wanted[0], Bmp(0, 200, 0));
    p.Relayout();
    EXPECT_TRUE(p.WantedPictures().empty());
    Surface a = Pintar(p), b = Pintar(p);
    EXPECT_TRUE(Iguales(a, b));
    // The tiled picture fills the div; the body's colour shows beside it.
    EXPECT_EQ(a.ColorAt(5, 5), MakeColor(0, 200, 0));
    // The last pixel of the 200x40 div: a 4x4 picture gets there only by repeating, 50 across and
    // 10 down.
    EXPECT_EQ(a.ColorAt(199, 39), MakeColor(0, 200, 0));
    EXPECT_EQ(a.ColorAt(300, 5), MakeColor(0x10, 0x20, 0x30));
    // Some white text of the table was drawn below the picture.
    int blancos = 0;
    for (int y = 40; y < 120; ++y)
        for (int x = 0; x < 200; ++x) blancos += a.ColorAt(x, y) == MakeColor(255, 255, 255);
    EXPECT_GT(blancos, 10);
    // The link's red block: a click on it gives its absolute address.
    int lx = -1, ly = -1;
    // The first red pixel in row order is the block's top left corner; two pixels in and down
    // keeps the click inside. The test of lx ends the outer loop, as break leaves only the inner
    // one.
    for (int y = 0; y < 300 && lx < 0; ++y)
        for (int x = 0; x < 400; ++x)
            if (a.ColorAt(x, y) == MakeColor(255, 0, 0)) {
                lx = x + 2;
                ly = y + 2;
                break;
            }
    ASSERT_GE(lx, 0);
    EXPECT_EQ(p.Click(lx, ly, 0, 0), "http://127.0.0.1:8765/zvkonline/jugadores.php?nombre=ANA");
    EXPECT_TRUE(p.OverLink(lx, ly, 0, 0));
    EXPECT_EQ(p.Click(380, 290, 0, 0), "");
}

TEST(WebPage, BrokenInputKeepsAPage) {
    // The explicit length of 7 keeps the bytes after the leading NUL, where a plain literal would
    // end up as an empty string.
    const std::vector<std::string> paginas = {
        "", "<", "<table><tr><td>", "<html><body><a href=", std::string(3000, '<') + "div>",
        "<img src=\"javascript:alert(1)\"><script>for(;;);</script>texto", std::string("\0\xff\xfe<b>x", 7),
        "<div style=\"width:99999999px;height:-5px;background:url(\\\"a\\\")\">x</div>",
    };
    for (const auto& html : paginas) {
        WebPage p;
        p.Load(html, "http://h/x/", 300, 200);
        for (const auto& u : p.WantedPictures()) p.SetPicture(u, "no es una imagen");
        p.Relayout();
        Surface s(300, 200, 32);
        p.Draw(s, Rect{0, 0, 300, 200}, 0, 0);
        p.Click(10, 10, 0, 0);
    }
}

TEST(WebPage, ResolvesLinks) {
    // Too many ../ stop at the root: from /a/ four of them still give /x. A query alone keeps the
    // base's file, a fragment alone keeps its query too, and // takes over just the scheme. An
    // address with a scheme of its own comes back unchanged, capitals included.
    struct Caso {
        const char *base, *href, *esperado;
    } casos[] = {
        {"http://h/a/b.php?x=1", "c.php", "http://h/a/c.php"},
        {"http://h/a/b.php?x=1", "../c.php?y=2", "http://h/c.php?y=2"},
        {"http://h/a/b.php?x=1", "/wiki/index.php?title=A#B", "http://h/wiki/index.php?title=A#B"},
        {"http://h/a/b.php?x=1", "?z=3", "http://h/a/b.php?z=3"},
        {"http://h/a/b.php?x=1", "#arriba", "http://h/a/b.php?x=1#arriba"},
        {"https://h:8080/a/", "//otro/x", "https://otro/x"},
        {"http://h/a/", "JavaScript:alert(1)", "JavaScript:alert(1)"},
        {"http://h/a/", "file:///etc/passwd", "file:///etc/passwd"},
        {"http://h/a/", "../../../../x", "http://h/x"},
        {"file:///base/Resultados/temporal.html", "otra.html", "file:///base/Resultados/otra.html"},
    };
    for (const auto& c : casos) EXPECT_EQ(ResolveUrl(c.base, c.href), c.esperado) << c.base << " + " << c.href;
    EXPECT_EQ(UrlHost("HTTP://User@Sitio.Example:81/x"), "sitio.example");
    EXPECT_EQ(UrlHost("file:///x"), "");
    EXPECT_EQ(UrlScheme("JavaScript:x"), "javascript");
    EXPECT_EQ(UrlScheme("jugadores.php?a=b:c"), "");
}

TEST(WebPage, DecodesThePageByItsCharset) {
    // The lone byte E9 is not valid UTF-8 and becomes C3 A9 when read as Windows-1252; text
    // declared as UTF-8 that is so must not be converted a second time.
    const std::string e = "\xE9";  // é in Windows-1252
    EXPECT_EQ(PageToUtf8("caf" + e, ""), "caf\xC3\xA9");
    EXPECT_EQ(PageToUtf8("caf\xC3\xA9", "text/html; charset=UTF-8"), "caf\xC3\xA9");
    EXPECT_EQ(PageToUtf8("<meta charset=\"utf-8\">caf\xC3\xA9", ""), "<meta charset=\"utf-8\">caf\xC3\xA9");
    // Claimed UTF-8 that is not: read as Windows-1252.
    EXPECT_EQ(PageToUtf8("caf" + e, "text/html; charset=utf-8"), "caf\xC3\xA9");
}
