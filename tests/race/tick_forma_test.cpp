// The main form's share of the frame tick: the intro's scroll, the joystick
// that presses hot keys and moves the mouse, the web replies handed over,
// and the upkeep of the form's controls off the race screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/application.h"
#include "platform/forms/comctrls.h"
#include "platform/forms/stdctrls.h"
#include "platform/input/joystick.h"
#include "platform/input/mouse_state.h"
#include "race/sesion/tick_forma_principal.h"
#include "shell/f_server.h"
#include "shell/principal.h"
#include "tests/race/sesion_muestra.h"

namespace pruebas {
namespace {

using plat::TLabel;

// A main form whose session is a test session, ticked through the form's own timer.
struct FormaConSesion {
    TF_Principal forma{nullptr};
    std::shared_ptr<SesionPrueba> sesion = std::make_shared<SesionPrueba>(0);

    // The session ends a whole day ahead, since times count in days, so no test here runs into the
    // end of practice unless it sets FinSesion itself.
    FormaConSesion() {
        forma.SesionJuego = sesion;
        forma.ConectarTickSesion();
        sesion->TipoSesion = SesionPracticas;
        sesion->FinSesion = sesion->reloj.Now() + 1;
    }
    // Advances the session's clock before calling the hooked handler, so that code reading the
    // clock and code adding up the lag agree on the time passed.
    void Tick(int lag = 30) {
        sesion->reloj.Advance(static_cast<uint32_t>(lag));
        forma.DXTimer.OnTimer(forma.DXTimer, lag);
    }
    TickPrincipal& Tick_() { return dynamic_cast<TickPrincipal&>(*sesion->Forma); }
    // The name matters more than the pointer: the tick's labels are looked up in the form by name,
    // as the clock test does with Find.
    TLabel* Rotulo(const char* nombre, const std::string& texto = "") {
        auto* l = new TLabel(&forma);
        l->SetName(nombre);
        l->SetCaption(texto);
        return l;
    }
};

TEST(TickForma, HookingTheTimerTwiceStillTicksOncePerFrame) {
    FormaConSesion f;
    // The menus hook the timer again when they make the weekend's session.
    f.forma.ConectarTickSesion();
    // The constructor has already hooked the timer once, so a handler chained twice would show
    // here as two flushes in one tick. The transport must be active, because offline nothing is
    // flushed.
    int envios = f.sesion->envios;
    f.sesion->red.activo = true;
    f.Tick();
    EXPECT_EQ(f.sesion->envios - envios, 1) << "one network flush per frame";
}

// Builds by hand the few controls the intro needs: two pages, a black 400 x 300 background and the
// hidden picture that is copied onto it. White pixels on the background therefore tell which rows
// have been revealed.
class Intro : public ::testing::Test {
protected:
    TF_Principal forma{nullptr};
    // Must stay declared before intro and menu: their initializers call Pagina, which hands this
    // control to each new page.
    plat::TPageControl* paginas = new plat::TPageControl(&forma);
    plat::TTabSheet* intro = Pagina("ts_intro");
    plat::TTabSheet* menu = Pagina("ts_Menu");
    plat::TImage* fondo = nullptr;
    int menus = 0;

    plat::TTabSheet* Pagina(const char* nombre) {
        auto* p = new plat::TTabSheet(&forma);
        p->SetName(nombre);
        p->SetPageControl(paginas);
        return p;
    }
    void SetUp() override {
        paginas->SetParent(&forma);
        paginas->SetBounds(0, 0, 400, 300);
        forma.PageControl = paginas;
        forma.ts_intro = intro;
        forma.ts_Menu = menu;
        paginas->SetActivePage(intro);
        fondo = new plat::TImage(&forma);
        fondo->SetName("i_FondoIntro");
        fondo->SetParent(intro);
        fondo->SetBounds(0, 0, 400, 300);
        fondo->Canvas().Brush.Color = plat::clBlack;
        fondo->Canvas().FillRect({0, 0, 400, 300});
        // A white 100 x 60 picture, centred at (150, 120).
        auto* i = new plat::TImage(&forma);
        i->SetName("i_intro");
        i->SetParent(intro);
        // Hidden, so that the white pixels tested come from rows drawn on the background and not
        // from this control.
        i->SetVisible(false);
        i->SetBounds(0, 0, 100, 60);
        i->Canvas().Brush.Color = plat::clWhite;
        i->Canvas().FillRect({0, 0, 100, 60});
        // Changing the page as well as counting matters: the intro runs only while its own page is
        // active.
        forma.Acciones.IrAMenu = [this] {
            ++menus;
            paginas->SetActivePage(menu);
        };
        // A start at -50 delays the first visible row by 50 pixels of scroll, or 800 ms at 16 ms a
        // pixel.
        forma.DesplazamientoIntro = -50;
    }
    bool Blanco(int x, int y) { return fondo->Canvas().Pixel(x, y) == plat::clWhite; }
};

TEST_F(Intro, ThePictureIsRevealedFromItsTopOnePixelPerSixteenMilliseconds) {
    auto sesion = std::make_shared<SesionPrueba>(0);
    sesion->TipoSesion = SesionPracticas;
    // With an active transport a session tick would flush, so the zero flushes below show that the
    // session did not run.
    sesion->red.activo = true;
    forma.SesionJuego = sesion;
    // The scroll goes from -50 to 10, which reveals rows 120 to 129 of the background.
    int lag = 16 * 60;  // 60 pixels, of which the first 50 only make up the start at -50
    forma.DXTimerTimer(lag);
    EXPECT_EQ(sesion->envios, 0) << "nothing but the intro runs on its page, not even the network";
    EXPECT_TRUE(Blanco(150, 120)) << "first row";
    EXPECT_TRUE(Blanco(249, 129)) << "tenth row, last column";
    EXPECT_FALSE(Blanco(150, 130)) << "eleventh row not yet";
    EXPECT_FALSE(Blanco(149, 120)) << "left of the picture";
    // Another 200 pixels take the scroll to 210, well past the height of 60, so the last row drawn
    // is 120 + 59 = 179.
    lag = 16 * 200;
    forma.DXTimerTimer(lag);
    EXPECT_TRUE(Blanco(200, 179)) << "the whole picture once it has scrolled past its height";
    EXPECT_FALSE(Blanco(200, 180));
    EXPECT_EQ(menus, 0);
}

// On a screen with nothing over the intro, a frame puts the rows it reveals
// straight on the screen: the form is not painted again for them.
TEST_F(Intro, EachFrameShowsTheRowsItRevealsWithoutPaintingTheFormAgain) {
    plat::Surface pantalla(400, 300, 32);
    plat::Application->SetTarget(pantalla.Sdl());
    forma.SetBorderStyle(plat::bsNone);
    forma.SetBounds(0, 0, 400, 300);
    forma.Show();
    // Paints the form once before the frames start; otherwise it would still be dirty from Show
    // and the checks in the loop would mean nothing.
    plat::Application->ProcessMessages();
    ASSERT_FALSE(forma.Dirty());
    const plat::TPoint primera = fondo->ClientToScreen({150, 120}), undecima = fondo->ClientToScreen({150, 130});
    EXPECT_NE(pantalla.ColorAt(primera.X, primera.Y), plat::clWhite);
    // Sixty frames of one pixel each end at the same scroll of 10 as the single long frame of the
    // test above.
    for (int paso = 0; paso < 60; ++paso) {
        int lag = 16;
        forma.DXTimerTimer(lag);
        EXPECT_FALSE(forma.Dirty()) << "the whole form painted again at frame " << paso;
    }
    EXPECT_EQ(pantalla.ColorAt(primera.X, primera.Y), plat::clWhite) << "first row on the screen";
    EXPECT_NE(pantalla.ColorAt(undecima.X, undecima.Y), plat::clWhite) << "eleventh row not yet";
    // What a whole composite then shows is the same.
    const plat::Surface directa = pantalla.Clone();
    plat::Application->FullRepaint();
    plat::Application->Paint();
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) ASSERT_EQ(pantalla.Pixel(x, y), directa.Pixel(x, y)) << x << "," << y;
    forma.Hide();
    // The application outlives this test while pantalla is a local surface, so the target has to
    // be cleared before it is destroyed.
    plat::Application->SetTarget(nullptr);
}

// The lags take the scroll from -50 to 790, then to 800, then to 801. Exactly 800 is not yet past
// the limit, so the menu comes on the third step, and 100 more pixels do not call it again.
TEST_F(Intro, PastEightHundredPixelsTheMenuFollowsAndTheBackgroundIsClearedOnce) {
    const struct {
        int ms;
        int menus;
    } pasos[] = {{16 * 840, 0}, {16 * 10, 0}, {16, 1}, {16 * 100, 1}};
    for (const auto& p : pasos) {
        int lag = p.ms;
        forma.DXTimerTimer(lag);
        EXPECT_EQ(menus, p.menus) << forma.DesplazamientoIntro;
    }
    EXPECT_FALSE(Blanco(150, 120)) << "the background is cleared when the menu comes";
    EXPECT_EQ(paginas->ActivePage(), menu);
}

// Replaces the program's joysticks with one fake pad and records the hot keys through the form's
// actions: Nombres by the pilots' names, Salir by the closing of the web page.
class Joystick : public ::testing::Test {
protected:
    plat::FakeJoysticks mandos;
    FormaConSesion f;
    std::vector<std::string> atajos;

    void SetUp() override {
        plat::SetJoysticks(&mandos);
        mandos.Add("pad", 12);
        f.forma.IndiceJoystick = 0;
        f.forma.Acciones.MostrarNombresPilotos = [this](int) { atajos.push_back("Nombres"); };
        f.forma.Acciones.CerrarWeb = [this] {
            atajos.push_back("Salir");
            return false;
        };
        f.forma.Teclas.Boton[9] = 3;  // Nombres on button 3; Salir keeps its button 8
    }
    // The fake pad belongs to the fixture, so the global pointer to it must not outlast the test.
    void TearDown() override { plat::SetJoysticks(nullptr); }
    // Buttons are numbered from 1 in the key settings and from 0 in the pad's state: button 3 is
    // buttons[2].
    void Boton(int n, bool abajo) { mandos.sticks[0].state.buttons[n - 1] = abajo; }
};

TEST_F(Joystick, APressFiresItsHotKeyOnceHoweverLongItIsHeld) {
    // The expected count is cumulative. Button 3 fires on its first tick, not while held, and
    // again only after a release. It stays down while 8 is pressed, which adds just one Salir, and
    // button 5 has no key that adds anything.
    const struct {
        int boton;
        bool abajo;
        size_t disparos;
    } pasos[] = {{3, true, 1}, {3, true, 1}, {3, true, 1}, {3, false, 1}, {3, true, 2},
                 {8, true, 3}, {8, true, 3}, {5, true, 3}};
    for (const auto& p : pasos) {
        Boton(p.boton, p.abajo);
        f.Tick();
        EXPECT_EQ(atajos.size(), p.disparos) << "button " << p.boton << (p.abajo ? " down" : " up");
    }
    EXPECT_EQ(atajos, (std::vector<std::string>{"Nombres", "Nombres", "Salir"}));
}

TEST_F(Joystick, NoJoystickChosenOrNoSessionPressesNothing) {
    f.forma.IndiceJoystick = -1;
    Boton(3, true);
    f.Tick();
    EXPECT_TRUE(atajos.empty());
    // Button 3 is still down and the pad is chosen again, so the missing session is now the only
    // thing that stops the press.
    f.forma.IndiceJoystick = 0;
    f.sesion->TipoSesion = SesionNinguna;
    f.Tick();
    EXPECT_TRUE(atajos.empty()) << "the poll belongs to a session's tick";
}

TEST_F(Joystick, OffTheRaceScreenItMovesThePointerFasterTheLongerItIsHeld) {
    plat::Application->SetCursorPos(100, 100);
    mandos.sticks[0].state.axes[0] = 32767;  // right
    f.Tick();
    EXPECT_EQ(plat::Application->CursorPos().X, 100) << "the first tick starts from standstill";
    int antes = 100, maximo = 0;
    // Records the largest step between two ticks, not the distance covered: the step grows while
    // the stick is held, and its maximum is the speed limit checked below.
    for (int i = 0; i < 60; ++i) {
        f.Tick();
        const int x = plat::Application->CursorPos().X;
        EXPECT_GE(x, antes);
        maximo = std::max(maximo, x - antes);
        antes = x;
    }
    EXPECT_EQ(maximo, 15) << "the speed stops growing at 15 pixels a tick";
    EXPECT_EQ(plat::Application->CursorPos().Y, 100);
    // Let go, then down: the speed starts from 0 again.
    mandos.sticks[0].state.axes[0] = 0;
    // A tick has to see the stick centred for the speed to drop; the next tick with the stick down
    // then moves nothing, like the very first one.
    f.Tick();
    mandos.sticks[0].state.axes[1] = 32767;
    f.Tick();
    EXPECT_EQ(plat::Application->CursorPos().Y, 100);
    f.Tick();
    f.Tick();
    EXPECT_GT(plat::Application->CursorPos().Y, 100);
    EXPECT_EQ(plat::Application->CursorPos().X, antes);
}

TEST_F(Joystick, ButtonsOneAndTwoClickTheMouse) {
    // A window under the pointer at (50, 50) is needed to receive the clicks.
    plat::TForm ventana(nullptr);
    ventana.SetBounds(0, 0, 300, 300);
    ventana.Show();
    std::vector<std::string> clics;
    ventana.OnMouseDown = [&](plat::TObject*, plat::TMouseButton b, plat::TShiftState, int, int) {
        clics.push_back(b == plat::mbLeft ? "izquierdo abajo" : "derecho abajo");
    };
    ventana.OnMouseUp = [&](plat::TObject*, plat::TMouseButton b, plat::TShiftState, int, int) {
        clics.push_back(b == plat::mbLeft ? "izquierdo arriba" : "derecho arriba");
    };
    plat::Application->SetCursorPos(50, 50);
    // Button 1 is down for two ticks, yet five steps give only four events: the held tick adds no
    // second press.
    const struct {
        int boton;
        bool abajo;
    } pasos[] = {{1, true}, {1, true}, {1, false}, {2, true}, {2, false}};
    for (const auto& p : pasos) {
        Boton(p.boton, p.abajo);
        f.Tick();
        // Delivers the mouse events after each tick, so that they reach the window in step order.
        plat::Application->ProcessMessages();
    }
    EXPECT_EQ(clics, (std::vector<std::string>{"izquierdo abajo", "izquierdo arriba", "derecho abajo",
                                               "derecho arriba"}));
}

TEST(TickFormaWeb, RepliesAreHandedOverOnEverySessionTickButNotDuringPlayback) {
    FormaConSesion f;
    int atendidas = 0;
    f.forma.Acciones.AtenderRespuestasWeb = [&] { ++atendidas; };
    f.Tick();
    f.Tick();
    EXPECT_EQ(atendidas, 2);
    // The two ticks that follow run without a session, the second with ModoJuego at 3, and the
    // count stays at 2 through both.
    f.sesion->TipoSesion = SesionNinguna;
    f.Tick();
    EXPECT_EQ(atendidas, 2) << "no session: the replies wait";
    f.sesion->ModoJuego = 3;
    f.Tick();
    EXPECT_EQ(atendidas, 2) << "a replay plays";
}

TEST(TickFormaFuera, ClocksShowTheTimeOfDayAndTheSessionsTimeLeft) {
    FormaConSesion f;
    f.sesion->red.servidor = false;  // a client's clock: nothing advances at 0
    for (const char* n : {"l_Hora", "l_HoraJ", "l_HoraO", "l_HoraC", "l_Tiempo", "l_TiempoJ", "l_tiempoO", "l_TiempoC"})
        f.Rotulo(n);
    const struct {
        int tipo;
        double quedan;  // seconds
        const char* tiempo;
    } casos[] = {{SesionPracticas, 75, "01:15"}, {SesionCarreraEnCurso, 3599, "59:59"},
                 {SesionContrareloj, 75, "--:--"}, {SesionFinalizada, 0, "00:00"}};
    // The clock is set back to 13:07 for each case, because every tick moves it on by 30 ms.
    for (const auto& c : casos) {
        f.sesion->reloj.SetNow(45000.0 + (13 * 3600 + 7 * 60) / 86400.0);  // 13:07
        f.sesion->TipoSesion = c.tipo;
        // The extra 0.03 s is what Tick takes off the clock before the labels are written, so
        // exactly the listed seconds are left: 75 reads 01:15. A time trial shows dashes although
        // its clock has 75 seconds too.
        f.sesion->FinSesion = f.sesion->reloj.Now() + (c.quedan + 0.03) / 86400.0;
        f.Tick();
        for (const char* n : {"l_Tiempo", "l_TiempoJ", "l_tiempoO", "l_TiempoC"})
            EXPECT_EQ(f.forma.Find<TLabel>(n)->Caption(), c.tiempo) << n << " session " << c.tipo;
        for (const char* n : {"l_Hora", "l_HoraJ", "l_HoraO", "l_HoraC"})
            EXPECT_EQ(f.forma.Find<TLabel>(n)->Caption(), "13:07") << n;
    }
}

TEST(TickFormaFuera, TheSearchLabelsEmptyThreeSecondsAfterTheLastKey) {
    FormaConSesion f;
    TLabel* circuito = f.Rotulo("l_buscar_circuito", "MON");
    TLabel* coche = f.Rotulo("l_buscar_coche", "MON");
    // Marks the last key press on the clock that the ticks advance. The ages seen are then 2970,
    // 2999 and 3000 ms, and only the last one empties the labels.
    f.forma.TickBusqueda = plat::GetTicks();
    f.Tick(2970);
    EXPECT_EQ(circuito->Caption(), "MON");
    f.Tick(29);
    EXPECT_EQ(circuito->Caption(), "MON") << "2999 ms";
    f.Tick(1);
    EXPECT_EQ(circuito->Caption(), "");
    EXPECT_EQ(coche->Caption(), "");
}

TEST(TickFormaFuera, ButtonsBlinkWhiteYellowMaroon) {
    FormaConSesion f;
    auto* buscar = new plat::TSpeedButton(&f.forma);
    buscar->SetName("sb_BuscarPartidas");
    // Blue is none of the blink's colours, so the first three ticks show that the button is left
    // alone until the first turn.
    buscar->Font().Color = plat::clBlue;
    // Ticks of 50 ms: the blink clock reaches 200 on the 4th, 400 on the 8th, 600 (back to 0) on the 12th.
    // (The strategy dialog's warning comes with the session's own turn of the blink, not from here.)
    const plat::TColor B = plat::clBlue, Y = plat::clYellow, M = plat::clMaroon, W = plat::clWhite;
    // After the third turn the clock starts again from 0, so yellow returns on tick 16, four ticks
    // after the 12th.
    const plat::TColor pasos[] = {B, B, B, Y, Y, Y, Y, M, M, M, M, W, W, W, W, Y};
    int n = 0;
    for (const plat::TColor color : pasos) {
        f.Tick(50);
        ++n;
        EXPECT_EQ(buscar->Font().Color, color) << "tick " << n;
    }
}

TEST(TickFormaFuera, AnUnsentRecordBlinksTheUploadButtonOfThePageOnView) {
    FormaConSesion f;
    auto* paginas = new plat::TPageControl(&f.forma);
    f.forma.PageControl = paginas;
    // Each pair holds the address of a form field and the page's name, so the loop fills in the
    // form's own pointers, which the table of cases below then reads.
    for (auto [ts, nombre] : {std::pair{&f.forma.ts_Jugadores, "ts_Jugadores"}, {&f.forma.ts_Box, "ts_Box"}}) {
        *ts = new plat::TTabSheet(&f.forma);
        (*ts)->SetName(nombre);
        (*ts)->SetPageControl(paginas);
    }
    auto* subir = new plat::TSpeedButton(&f.forma);
    subir->SetName("sb_SubirTiempos");
    auto* jugador = new plat::TSpeedButton(&f.forma);
    jugador->SetName("sb_Jugadore");
    TCoche& coche = f.sesion->AgregarHumano("ANA");
    f.forma.CocheJugador = &coche;
    // Records are in days: 0.001 is 86.4 seconds and can be uploaded, 0.05 is 72 minutes and is
    // refused, and 0 means there is no time. On the players' page the upload button blinks; on the
    // garage page the player button does instead. A record already sent or set by a bot blinks
    // neither.
    const struct {
        double record;
        bool subido;
        bool bot;
        plat::TTabSheet* pagina;
        bool parpadeaSubir, parpadeaJugador;
    } casos[] = {
        {0.001, false, false, f.forma.ts_Jugadores, true, false},
        {0.001, false, false, f.forma.ts_Box, false, true},
        {0.001, true, false, f.forma.ts_Jugadores, false, false},
        {0.05, false, false, f.forma.ts_Jugadores, false, false},  // not a valid time
        {0.0, false, false, f.forma.ts_Jugadores, false, false},
        {0.001, false, true, f.forma.ts_Jugadores, false, false},
    };
    for (const auto& c : casos) {
        coche.Perfil.Circuito.RecordMejor.Tiempo = c.record;
        coche.Perfil.Circuito.SubidoAInternet = c.subido;
        coche.Bot = c.bot;
        paginas->SetActivePage(c.pagina);
        // Colours left by the previous case would pass for a blink, so both buttons start from
        // blue.
        subir->Font().Color = jugador->Font().Color = plat::clBlue;
        // 150 + 60 = 210 crosses the 200 ms mark, so this single tick is a turn to yellow.
        f.sesion->RelojParpadeo = 150;
        f.Tick(60);  // white to yellow
        EXPECT_EQ(subir->Font().Color == plat::clYellow, c.parpadeaSubir) << c.record << " " << c.subido;
        EXPECT_EQ(jugador->Font().Color == plat::clYellow, c.parpadeaJugador) << c.record << " " << c.subido;
        // Leaves the yellow phase, so that the next case's jump to 210 is a change of colour
        // again; the buttons are painted only at a change.
        f.sesion->RelojParpadeo = 500;
        f.Tick(60);  // on to maroon
    }
}

TEST(TickFormaFuera, TheWebPageWindowIsKeptInFrontOfTheOthers) {
    FormaConSesion f;
    plat::TForm web(nullptr), otra(nullptr);
    web.SetName("F_Web");
    web.Show();
    otra.Show();
    // The last form in the order is the one in front. Here it is otra, shown last, so the tick has
    // something to change.
    ASSERT_EQ(plat::Screen->ZOrder().back(), &otra);
    f.Tick();
    EXPECT_EQ(plat::Screen->ZOrder().back(), &web);
}

TEST(TickFormaFuera, ADedicatedServerShowsTheTimeLeftOnItsConsoleAndNothingElse) {
    FormaConSesion f;
    TF_Server consola(nullptr);
    // The tick reaches the console through this global, which points to a local form and is
    // therefore cleared at the end of the test.
    F_Server = &consola;
    f.sesion->EsServidorDedicado = true;
    f.sesion->TiempoVotoPropio = 0;
    TLabel* tiempo = f.Rotulo("l_Tiempo", "x");
    // The tick's 30 ms leave 90.47 seconds, shown as 01:30 with the fraction dropped.
    f.sesion->FinSesion = f.sesion->reloj.Now() + 90.5 / 86400.0;
    f.Tick();
    EXPECT_EQ(consola.l_Tiempo->Caption(), "01:30");
    EXPECT_EQ(tiempo->Caption(), "x") << "the menus' clocks are not kept";
    EXPECT_EQ(f.sesion->TiempoVotoPropio, 0) << "no vote is cast from a dedicated server";
    f.sesion->TipoSesion = SesionContrareloj;
    f.Tick();
    EXPECT_EQ(consola.l_Tiempo->Caption(), "--:--");
    F_Server = nullptr;
}

}  // namespace
}  // namespace pruebas
