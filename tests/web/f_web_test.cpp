// The web page window with a recording browser: opening, the disabled exit
// and its 25 s timer on the fake clock, the second address, new windows,
// full screen and the POST of the first show.
#include "web/f_web.h"

#include <algorithm>
#include <memory>

#include "lang/textos_idioma.h"
#include "tests/platform/forms/forms_fixture.h"

namespace {

using namespace plat;

// The fixture and the fake browsers share one of these through a shared_ptr, so a test can still
// read the calls and the count after a window has destroyed its browser. The calls stay in the
// order they were made.
struct Registro {
    std::vector<std::string> llamadas;
    int vivos = 0;
};

class NavegadorFalso : public INavegadorWeb {
public:
    // Counts itself in here and out in the destructor, so vivos is the number of browsers existing
    // now, not the number ever made.
    explicit NavegadorFalso(std::shared_ptr<Registro> r) : r_(std::move(r)) { ++r_->vivos; }
    ~NavegadorFalso() override { --r_->vivos; }
    void Navegar(const std::string& d, const std::string& post) override {
        // Method, address and body become one string: an empty body gives "GET address", any other
        // gives "POST address body". One comparison therefore checks all three.
        r_->llamadas.push_back(post.empty() ? "GET " + d : "POST " + d + " " + post);
        // The hook may be unset, hence the test. It runs after the call is recorded, so code
        // reached through it already finds the address in the record.
        if (AntesDeNavegar) AntesDeNavegar(d);
    }
    void Parar() override { r_->llamadas.push_back("parar"); }
    void Desplazar(int x, int y) override { r_->llamadas.push_back("desplazar " + std::to_string(x) + "," + std::to_string(y)); }
    // Takes a position and a size but stores corners: 8, 8, 977, 613 becomes the rectangle 8, 8,
    // 985, 621.
    void Colocar(int x, int y, int w, int h) override { lugar_ = TRect{x, y, x + w, y + h}; }
    TRect Lugar() const override { return lugar_; }
    // Changes the rectangle directly, as a page resizing its own browser would, without going
    // through the window.
    void Mover(const TRect& r) { lugar_ = r; }

private:
    std::shared_ptr<Registro> r_;
    TRect lugar_;
};

class VentanaWebTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        Screen->SetSize(1024, 768);
        // The lambda holds its own copy of the shared_ptr. The factory has to be in place before a
        // test opens a page, or the window would not get the recording browser.
        TF_Web::Fabrica() = [r = registro](TF_Web&) { return std::make_unique<NavegadorFalso>(r); };
    }
    void TearDown() override {
        // The factory is reached through the class and not through a window, so it would outlast
        // this test and hand its browser and record to the next one.
        TF_Web::Fabrica() = nullptr;
        FormsTest::TearDown();
    }
    // The unchecked cast holds because the factory set in SetUp makes nothing but NavegadorFalso.
    // The window must already have its browser.
    NavegadorFalso& Navegador(TF_Web* w) { return *static_cast<NavegadorFalso*>(w->WebBrowser); }
    // Sends the key and then processes messages, so that what the key set in motion is finished
    // before the caller looks at the windows.
    void Escape() {
        char k = 27;
        Application->DispatchKeyPress(k);
        Application->ProcessMessages();
    }
    std::shared_ptr<Registro> registro = std::make_shared<Registro>();
};

TEST_F(VentanaWebTest, ASecondPageFreesTheFirstWindow) {
    TF_Web* primera = AbrirPaginaWeb({"http://sitio/a.php", "", "", true});
    EXPECT_EQ(F_Web, primera);
    EXPECT_EQ(registro->vivos, 1);
    TF_Web* segunda = AbrirPaginaWeb({"http://sitio/b.php", "", "", true});
    Application->ProcessMessages();
    EXPECT_EQ(F_Web, segunda);
    // Two browsers have been made by now, so a count of 1 means the first was destroyed and not
    // just hidden.
    EXPECT_EQ(registro->vivos, 1);
    int ventanas = 0;
    for (int i = 0; i < Screen->FormCount(); ++i) ventanas += Screen->Forms(i)->ClassName() == std::string("TF_Web");
    EXPECT_EQ(ventanas, 1);
    EXPECT_EQ(registro->llamadas.back(), "GET http://sitio/b.php");
}

TEST_F(VentanaWebTest, DisabledExitIgnoresEscapeShowsThePromptAndEnablesAfter25Seconds) {
    // The second field is the POST body and the last one says whether the exit starts enabled.
    TF_Web* w = AbrirPaginaWeb({"http://sitio/index.php", "PG=si", "", false});
    EXPECT_TRUE(w->Panel1->Visible());
    EXPECT_FALSE(w->sb_Boton->Enabled());
    EXPECT_EQ(registro->llamadas[0], "POST http://sitio/index.php PG=si");
    // The body is emptied once sent, so a later navigation cannot post it again.
    EXPECT_TRUE(w->DatosPost.empty());
    Escape();
    EXPECT_TRUE(HayVentanaWeb());
    // The first page completes: the exit stays disabled.
    w->WebBrowser->DocumentoCompleto(true);
    EXPECT_FALSE(w->sb_Boton->Enabled());
    // Stops one millisecond short of 25,000, so the two steps pin the limit exactly: 24,999 leaves
    // the exit disabled and 1 more enables it.
    clock.Advance(24999);
    Application->ProcessMessages();
    EXPECT_FALSE(w->sb_Boton->Enabled());
    clock.Advance(1);
    Application->ProcessMessages();
    EXPECT_TRUE(w->sb_Boton->Enabled());
    EXPECT_TRUE(w->Panel1->Visible());  // the timer leaves the prompt as it is
    Escape();
    EXPECT_FALSE(HayVentanaWeb());
    EXPECT_EQ(F_Web, nullptr);
}

TEST_F(VentanaWebTest, MovingOnToASecondPageEnablesTheExitWhenItIsComplete) {
    TF_Web* w = AbrirPaginaWeb({"http://sitio/index.php", "", "", false});
    // This completion belongs to the first page and does not enable the exit. Only a whole page
    // completed after a further navigation does.
    w->WebBrowser->DocumentoCompleto(true);
    w->WebBrowser->Navegar("http://sitio/otra.php", "");
    EXPECT_FALSE(w->Panel1->Visible());  // hidden once the user moved on
    w->WebBrowser->DocumentoCompleto(false);  // a frame
    EXPECT_FALSE(w->sb_Boton->Enabled());
    w->WebBrowser->DocumentoCompleto(true);
    EXPECT_TRUE(w->sb_Boton->Enabled());
}

TEST_F(VentanaWebTest, AnOrdinaryPageClosesAtOnceWithoutPrompt) {
    TF_Web* w = AbrirPaginaWeb({"http://sitio/tiempos.php?Circuito=MONZA&publi=n", "", "", true});
    EXPECT_FALSE(w->Panel1->Visible());
    EXPECT_TRUE(w->sb_Boton->Enabled());
    EXPECT_EQ(w->sb_Boton->Caption(), Boton(6));
    Escape();
    EXPECT_FALSE(HayVentanaWeb());
    EXPECT_EQ(registro->vivos, 0);
}

TEST_F(VentanaWebTest, TheExitLeadsToTheSecondAddressFirst) {
    TF_Web* w = AbrirPaginaWeb({"file:///informe.html", "", "http://sitio/campeonato.php", true});
    // The first click uses up the second address and keeps the window. With none left, the next
    // click closes it.
    w->sb_Boton->Click();
    EXPECT_EQ(registro->llamadas.back(), "GET http://sitio/campeonato.php");
    EXPECT_TRUE(HayVentanaWeb());
    w->sb_Boton->Click();
    Application->ProcessMessages();
    EXPECT_FALSE(HayVentanaWeb());
}

TEST_F(VentanaWebTest, ANewWindowReplacesTheWindowAndEnablesItsExitWhenComplete) {
    TF_Web* w = AbrirPaginaWeb({"http://sitio/a.php", "", "", true});
    w->WebBrowser->NuevaVentana("http://sitio/b.php");
    Application->ProcessMessages();
    TF_Web* nueva = nullptr;
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (auto* f = dynamic_cast<TF_Web*>(Screen->Forms(i))) nueva = f;
    ASSERT_NE(nueva, nullptr);
    EXPECT_NE(nueva, w);
    EXPECT_EQ(registro->vivos, 1);
    // The exit of the replaced window was enabled, yet the new window starts with its own disabled
    // and shows no prompt about it.
    EXPECT_FALSE(nueva->sb_Boton->Enabled());
    EXPECT_FALSE(nueva->Panel1->Visible());
    EXPECT_NE(std::find(registro->llamadas.begin(), registro->llamadas.end(), "GET http://sitio/b.php"), registro->llamadas.end());
    nueva->WebBrowser->DocumentoCompleto(true);
    EXPECT_TRUE(nueva->sb_Boton->Enabled());
}

TEST_F(VentanaWebTest, FullScreenKeepsThePlaceAndSize) {
    TF_Web* w = AbrirPaginaWeb({"http://sitio/a.php", "", "", true});
    // The browser fills the whole 1024 x 768 screen first, so the expected rectangle can only come
    // from the window putting it back.
    Navegador(w).Mover(TRect{0, 0, 1024, 768});
    w->WebBrowser->PantallaCompleta();
    EXPECT_EQ(w->WebBrowser->Lugar(), (TRect{8, 8, 8 + 977, 8 + 613}));
    EXPECT_EQ(w->ClientWidth(), 992);
    EXPECT_EQ(w->ClientHeight(), 657);
}

}  // namespace
