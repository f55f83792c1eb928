/*
 * Exercises how the program picks a screen mode and fits the race picture into it. The free
 * functions are checked with tables of cases; the rest drives TPantallaPrincipal with a
 * configuration written for the test and, where given, a mode list installed process-wide through
 * plat::SetModeSource. ListarResoluciones comes first in each of those tests, as it fills the list
 * and sets ResolucionActual; CambiarModoPantalla and AplicarResolucion then work from that state.
 * The display, the fatal exit and the layout are callbacks set by the tests, so what is recorded
 * there shows which path was taken.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/comun/avisos.h"
#include "lang/textos_idioma.h"
#include "platform/forms/comctrls.h"
#include "platform/forms/display_box.h"
#include "platform/forms/form.h"
#include "shell/modos_pantalla.h"
#include "shell/pantalla_principal.h"
#include "tests/shell/avisos_anotados.h"
#include "tests/support/support.h"

namespace {

using plat::DisplayMode;

// Installs a mode list and desktop for the life of a test.
class Modos {
public:
    // Members are built before the constructor body runs, so the source is complete when its
    // address is handed over. The platform keeps using that address, so this object has to stay
    // alive through every listing made in the test.
    Modos(std::vector<DisplayMode> modos, DisplayMode escritorio) : fuente_(std::move(modos), escritorio) {
        plat::SetModeSource(&fuente_);
    }
    // Puts the default source back. TheHeadlessDriverOffers1024x768 installs no list and depends
    // on none being left behind by an earlier test.
    ~Modos() { plat::SetModeSource(nullptr); }

private:
    plat::FixedModeSource fuente_;
};

using Config = IniPrueba;

}  // namespace

TEST(ModosPantalla, FilterKeepsUsableSizesOnce) {
    // 1023 x 768 and 1280 x 599 each miss a limit by one, so the least size is 1024 x 600. Colour
    // depth neither rejects a mode nor tells two apart: 1280 x 1024 at 32 bits is a duplicate of
    // the 16-bit entry. The survivors keep the order of their first appearance.
    const std::vector<DisplayMode> modos = {
        {1280, 1024, 16}, {1024, 600, 32}, {1023, 768, 32}, {1280, 599, 32},
        {1280, 1024, 32}, {800, 600, 32},  {1920, 1080, 16}, {1024, 600, 16},
    };
    EXPECT_EQ(FiltrarModos(modos),
              (std::vector<TResoluciones>{{1280, 1024}, {1024, 600}, {1920, 1080}}));
    EXPECT_TRUE(FiltrarModos({}).empty());
}

TEST(ModosPantalla, AspectClassOfTheDesktop) {
    struct Caso {
        int w, h;
        int clase, ancho, ancho2, alto;
    };
    // The class follows width / height, with the edges at 1.5 and 1.7: 1499 x 1000 is still class
    // 0, 1500 x 1000 is class 1 and 1700 x 1000 is class 2. A desktop of 0 x 0 has no ratio and
    // must fall into class 0. Class 2 alone has two different default widths, 1366 and 1360.
    const Caso casos[] = {
        {1920, 1080, 2, 1366, 1360, 768}, {1280, 1024, 0, 1024, 1024, 768}, {1440, 900, 1, 1280, 1280, 800},
        {1024, 768, 0, 1024, 1024, 768},  {1499, 1000, 0, 1024, 1024, 768}, {1500, 1000, 1, 1280, 1280, 800},
        {1700, 1000, 2, 1366, 1360, 768}, {0, 0, 0, 1024, 1024, 768},
    };
    for (const Caso& c : casos) {
        const ClasePantallaEscritorio e = ClaseDeEscritorio(c.w, c.h);
        EXPECT_EQ(e.Clase, c.clase) << c.w << "x" << c.h;
        EXPECT_EQ(e.AnchoPorDefecto, c.ancho) << c.w << "x" << c.h;
        EXPECT_EQ(e.AnchoPorDefecto2, c.ancho2) << c.w << "x" << c.h;
        EXPECT_EQ(e.AltoPorDefecto, c.alto) << c.w << "x" << c.h;
    }
}

TEST(ModosPantalla, RaceSurfaceAndControlBox) {
    struct Caso {
        const char* que;
        int w0, h0, a, cw, ch, mw, mh;
        GeometriaCarrera g;
    };
    // The pillar-boxed row in numbers: 800 x 700 fits 1024 x 768 by the smaller of 1024/800 = 1.28
    // and 768/700 = 1.097, so it is drawn 800 * 1.097 = 878 wide, and (1024 - 878) / 2 leaves 73
    // on the left. The letter-boxed row uses 1024/1000: 500 becomes 512 high, with (768 - 512) / 2
    // = 128 above. In the clamped rows the height follows the limited width at 768/1024, so 4096
    // gives 3072.
    const Caso casos[] = {
        {"same shape: stretched over the mode", 1024, 768, 1024, 3000, 2000, 1024, 768, {1024, 768, 0, 0, 1024, 768}},
        {"wide MaxAncho clamped to 4096", 1024, 768, 5000, 6000, 4000, 1024, 768, {4096, 3072, 0, 0, 1024, 768}},
        {"tiny MaxAncho raised to 640", 1024, 768, 100, 3000, 2000, 1024, 768, {640, 480, 0, 0, 1024, 768}},
        {"narrow circuit: pillar-boxed", 1024, 768, 1024, 800, 700, 1024, 768, {800, 700, 73, 0, 878, 768}},
        {"low circuit: letter-boxed", 1024, 768, 1024, 1000, 500, 1024, 768, {1000, 500, 0, 128, 1024, 512}},
        {"surface no taller than the circuit", 1024, 768, 1024, 2000, 600, 1024, 768, {1024, 600, 0, 84, 1024, 600}},
        {"no circuit: the mode", 1024, 768, 1024, 0, 0, 1280, 800, {1280, 800, 0, 0, 1280, 800}},
        {"no normal size: the mode", 0, 768, 1024, 3000, 2000, 1024, 768, {1024, 768, 0, 0, 1024, 768}},
    };
    for (const Caso& c : casos) {
        const GeometriaCarrera g = CalcularSuperficie(c.w0, c.h0, c.a, c.cw, c.ch, c.mw, c.mh);
        EXPECT_EQ(g.AnchoSuperficie, c.g.AnchoSuperficie) << c.que;
        EXPECT_EQ(g.AltoSuperficie, c.g.AltoSuperficie) << c.que;
        EXPECT_EQ(g.Left, c.g.Left) << c.que;
        EXPECT_EQ(g.Top, c.g.Top) << c.que;
        EXPECT_EQ(g.Width, c.g.Width) << c.que;
        EXPECT_EQ(g.Height, c.g.Height) << c.que;
    }
}

TEST(ListarResoluciones, ChoiceByTheConfigurationOrTheClassDefaults) {
    struct Caso {
        const char* que;
        std::vector<DisplayMode> modos;
        DisplayMode escritorio;
        std::string ini;
        int indice;
        TResoluciones actual;
        // True when the choice is expected to be stored in the file as well.
        bool escrito;
    };
    const std::vector<DisplayMode> anchos = {{1024, 768, 32}, {1360, 768, 32}, {1366, 768, 32}, {1280, 800, 32}};
    // With class 2 the order of the list decides, not the order of the two widths: 1360 stands
    // before 1366 in it, so index 1 wins. Keys in the file override the class default. In the last
    // row neither 1024 x 768 nor a class default is listed, so entry 0 is overwritten.
    const Caso casos[] = {
        {"class 2 takes the first of 1366 or 1360", anchos, {1920, 1080, 32}, "", 1, {1360, 768}, false},
        {"class 1 prefers 1280 x 800", anchos, {1440, 900, 32}, "", 3, {1280, 800}, false},
        {"keys in the file", anchos, {1920, 1080, 32}, "[Pantalla]\r\nAnchoP=1024\r\nAltoP=768\r\n", 0, {1024, 768}, false},
        {"nothing matches: first entry becomes 1024 x 768",
         {{1280, 1024, 32}, {1600, 1200, 32}}, {1920, 1080, 32}, "", 0, {1024, 768}, true},
    };
    for (const Caso& c : casos) {
        Modos modos(c.modos, c.escritorio);
        Config cfg(c.ini);
        TPantallaPrincipal p(cfg.ini);
        ASSERT_TRUE(p.ListarResoluciones(false)) << c.que;
        EXPECT_EQ(p.IndiceResolucion, c.indice) << c.que;
        EXPECT_EQ(*p.ResolucionActual, c.actual) << c.que;
        // Scales are relative to a 1024 x 768 design: 1360 x 768 gives 1.328125 across and 1 down.
        EXPECT_EQ(p.EscalaX, c.actual.width / 1024.0) << c.que;
        EXPECT_EQ(p.EscalaY, c.actual.height / 768.0) << c.que;
        // A second reader opened on the file sees what reached the disk, not what the object under
        // test holds in memory.
        plat::IniFile enDisco(cfg.dir.path() / "Brakkon.ini");
        // The keys may be there for two reasons: the case supplied them or the fallback saved
        // them. A choice by class default must leave the file without them.
        EXPECT_EQ(enDisco.ValueExists("Pantalla", "AnchoP"), c.escrito || !c.ini.empty()) << c.que;
        if (c.escrito) {
            EXPECT_EQ(enDisco.ReadInteger("Pantalla", "AnchoP", 0), 1024);
            EXPECT_EQ(enDisco.ReadInteger("Pantalla", "AltoP", 0), 768);
        }
    }
}

TEST(ListarResoluciones, NoUsableModeSaysSoAndADedicatedServerNeedsNone) {
    // The only mode is narrower than 1024, so filtering leaves nothing to choose from.
    Modos modos({{800, 600, 32}}, {1024, 768, 32});
    Config cfg;
    TPantallaPrincipal p(cfg.ini);
    AvisosAnotados avisos;
    p.Avisos = &avisos;
    EXPECT_FALSE(p.ListarResoluciones(false));
    EXPECT_EQ(avisos.textos, std::vector<std::string>{Mensaje("m8")});

    // The same object and the same unusable mode: the argument alone turns the failure into a
    // single made-up entry of 1024 x 768.
    EXPECT_TRUE(p.ListarResoluciones(true));
    ASSERT_EQ(p.ListaResoluciones.size(), 1u);
    EXPECT_EQ(*p.ResolucionActual, TResoluciones(1024, 768));
}

TEST(ListarResoluciones, TheHeadlessDriverOffers1024x768) {
    Config cfg;
    TPantallaPrincipal p(cfg.ini);
    ASSERT_TRUE(p.ListarResoluciones(false));
    EXPECT_EQ(*p.ResolucionActual, TResoluciones(1024, 768));
    // 1024 / 768 is 1.33, below the 1.5 where class 1 begins.
    EXPECT_EQ(p.ClasePantalla, 0);
}

TEST(CambiarModoPantalla, FullScreenAndBackTwiceRestoresTheWindowPlacement) {
    Modos modos({{1024, 768, 32}}, {1024, 768, 32});
    Config cfg;
    // The form and its display control outlive the display, as on the main form.
    plat::TForm forma(nullptr);
    forma.SetName("F_Principal_Prueba");
    plat::TDisplayBox* caja = new plat::TDisplayBox(&forma);
    TPantallaPrincipal p(cfg.ini);
    ASSERT_TRUE(p.ListarResoluciones(false));
    p.Forma = &forma;
    p.Control = caja;
    std::vector<bool> abiertas;
    std::vector<std::pair<int, int>> tamanyos;
    // Accepts every request and notes it, so the sequence of openings can be compared at the end.
    p.AbrirPantalla = [&](int w, int h, int, bool completa) {
        abiertas.push_back(completa);
        tamanyos.emplace_back(w, h);
        return true;
    };
    p.CambiarModoPantalla(false);
    ASSERT_TRUE(p.SuperficiesValidas);
    // Taken after the first change to a window, because that call itself sizes the form. It is the
    // placement each later return from full screen has to give back.
    const plat::TRect ventana = forma.BoundsRect();
    EXPECT_EQ(forma.ClientWidth(), 1024);
    EXPECT_EQ(forma.ClientHeight(), 768);
    // In a window the form is the window: no caption of its own inside the window manager's frame.
    EXPECT_EQ(forma.BorderStyle(), plat::bsNone);
    EXPECT_EQ(forma.Width(), 1024);
    EXPECT_EQ(forma.Height(), 768);
    EXPECT_EQ(tamanyos.back(), std::make_pair(1024, 768));
    // The second round matters: if the full-screen position 0, 0 were saved over the window's
    // placement, it would show up here.
    for (int vez = 0; vez < 2; ++vez) {
        p.CambiarModoPantalla(true);
        EXPECT_TRUE(p.PantallaCompleta());
        EXPECT_EQ(forma.BorderStyle(), plat::bsNone);
        EXPECT_EQ(forma.Left(), 0);
        EXPECT_EQ(forma.Top(), 0);
        EXPECT_EQ(caja->Cursor(), plat::crNone);
        EXPECT_TRUE(p.Opciones.doFullScreen);
        p.CambiarModoPantalla(false);
        EXPECT_FALSE(p.PantallaCompleta());
        EXPECT_EQ(forma.BorderStyle(), plat::bsNone);
        EXPECT_EQ(caja->Cursor(), plat::crDefault);
        EXPECT_EQ(forma.BoundsRect().Left, ventana.Left);
        EXPECT_EQ(forma.BoundsRect().Top, ventana.Top);
        EXPECT_EQ(forma.Width(), ventana.Right - ventana.Left);
        EXPECT_EQ(forma.Height(), ventana.Bottom - ventana.Top);
    }
    // A mode change that succeeds opens the display exactly once: the initial window, then full
    // screen and window for each of the two rounds.
    EXPECT_EQ(abiertas, (std::vector<bool>{false, true, false, true, false}));
}

TEST(CambiarModoPantalla, AFailedModeFallsBackToAWindowAndASecondFailureIsFatal) {
    Config cfg;
    TPantallaPrincipal p(cfg.ini);
    ASSERT_TRUE(p.ListarResoluciones(false));
    AvisosAnotados avisos;
    std::vector<std::string> fatales;
    p.Avisos = &avisos;
    p.SalirConError = [&](const std::string& t) { fatales.push_back(t); };
    int intentos = 0;
    bool segundaFalla = false;
    // Full screen is always refused; a window is accepted until segundaFalla is set. No form or
    // control is attached in this test, so the mode change has to work without them.
    p.AbrirPantalla = [&](int, int, int, bool completa) {
        ++intentos;
        return !completa && !segundaFalla;
    };
    p.CambiarModoPantalla(true);
    EXPECT_FALSE(p.PantallaCompleta());
    EXPECT_TRUE(p.SuperficiesValidas);
    // One refused full-screen attempt and one accepted window. The user gets one notice and the
    // program goes on.
    EXPECT_EQ(intentos, 2);
    EXPECT_EQ(avisos.textos.size(), 1u);
    EXPECT_TRUE(fatales.empty());

    // Now the window fallback fails too, which leaves no valid surfaces and must reach
    // SalirConError once.
    segundaFalla = true;
    p.CambiarModoPantalla(true);
    EXPECT_FALSE(p.SuperficiesValidas);
    EXPECT_EQ(fatales.size(), 1u);
}

TEST(AplicarResolucion, SurfaceControlAndScales) {
    Config cfg("[Pantalla]\r\nAnchoP=1024\r\nAltoP=768\r\nMaxAncho=1600\r\n");
    plat::TForm forma(nullptr);
    plat::TDisplayBox* caja = new plat::TDisplayBox(&forma);
    plat::TControl* chat = new plat::TDisplayBox(&forma);
    TPantallaPrincipal p(cfg.ini);
    ASSERT_TRUE(p.ListarResoluciones(false));
    p.Control = caja;
    p.te_Chat = chat;
    int disposiciones = 0;
    // Counts layouts: each resolution that is really applied must recompute the layout once.
    p.CalcularDisposicion = [&] { ++disposiciones; };

    // Same numbers as the pillar-boxed row above. The scales follow the 800-pixel surface, not the
    // 1024-pixel mode, so EscalaX drops to 0.78125.
    p.AplicarResolucion(800, 700, false);  // narrow circuit
    EXPECT_EQ(p.DXDraw.Width(), 800);
    EXPECT_EQ(p.DXDraw.Height(), 700);
    EXPECT_EQ(caja->BoundsRect().Left, 73);
    EXPECT_EQ(caja->Width(), 878);
    EXPECT_DOUBLE_EQ(p.EscalaX, 800 / 1024.0);
    EXPECT_EQ(chat->Left(), 9);
    EXPECT_EQ(chat->Top(), 664);

    // The circuit is larger than MaxAncho on purpose, so the key sets the width to 1600 and the
    // height is 1600 * 768 / 1024 = 1200.
    p.AplicarResolucion(4000, 3000, true);  // extended width
    EXPECT_EQ(p.DXDraw.Width(), 1600);
    EXPECT_EQ(p.DXDraw.Height(), 1200);
    EXPECT_EQ(disposiciones, 2);

    p.AplicarResolucion(4000, 3000, true, true);  // dedicated server: nothing
    EXPECT_EQ(disposiciones, 2);

    // Re-creating the display keeps the race surface's size.
    p.AbrirPantalla = [](int, int, int, bool) { return true; };
    // The mode is still 1024 x 768; taking the surface size from it here would lose the 1600 x
    // 1200 set for the circuit.
    p.CambiarModoPantalla(false);
    EXPECT_EQ(p.DXDraw.Width(), 1600);
    EXPECT_EQ(p.DXDraw.Height(), 1200);
}

// The pages sit off the form's corner to hide their borders: the race box on
// the race page still covers the form where the race geometry says, after the
// mode change moves the pages and after a circuit's surface is applied.
TEST(AplicarResolucion, TheRaceBoxOnAPageCoversTheFormWhereTheGeometrySays) {
    Config cfg("[Pantalla]\r\nAnchoP=1024\r\nAltoP=768\r\nMaxAncho=1600\r\n");
    plat::TForm forma(nullptr);
    forma.SetBounds(0, 0, 1024, 768);
    auto* paginas = new plat::TPageControl(&forma);
    paginas->SetParent(&forma);
    paginas->SetBounds(0, 0, forma.ClientWidth(), forma.ClientHeight());
    auto* hoja = new plat::TTabSheet(paginas);
    hoja->SetPageControl(paginas);
    hoja->SetTabVisible(false);
    auto* caja = new plat::TDisplayBox(&forma);
    caja->SetParent(hoja);
    caja->SetBounds(0, 0, forma.ClientWidth(), forma.ClientHeight());
    TPantallaPrincipal p(cfg.ini);
    ASSERT_TRUE(p.ListarResoluciones(false));
    p.Forma = &forma;
    p.Paginas = paginas;
    p.Control = caja;
    p.AbrirPantalla = [](int, int, int, bool) { return true; };
    // The box's corner in form coordinates. Subtracting the two client origins takes in the
    // offsets of the pages and the sheet in between, which the box's own Left and Top leave out.
    auto enForma = [&] {
        const plat::TPoint c = caja->ClientOrigin(), f = forma.ClientOrigin();
        return plat::TPoint{c.X - f.X, c.Y - f.Y};
    };
    p.CambiarModoPantalla(false);
    // Guards the test itself: with the sheet exactly on the form's corner, the checks below would
    // pass even if nobody made up for the offset.
    ASSERT_NE(hoja->ClientOrigin(), forma.ClientOrigin()) << "the pages no longer sit off the form";
    EXPECT_EQ(enForma(), (plat::TPoint{0, 0}));
    p.AplicarResolucion(800, 700, false);  // narrow circuit: centred across
    EXPECT_EQ(enForma(), (plat::TPoint{73, 0}));
    // Changing the mode places the pages again, and the box must keep the circuit's 73-pixel
    // margin rather than return to 0.
    p.CambiarModoPantalla(false);
    EXPECT_EQ(enForma(), (plat::TPoint{73, 0}));
}
