// The hot keys: bindings from Brakkon.ini, page rules, the on-screen
// display cycle, the information board, pause and screenshots.
#include <filesystem>

#include "engine/coche/coche.h"
#include "engine/comun/nombres_teclas.h"
#include "lang/textos_idioma.h"
#include "platform/core/clock.h"
#include "platform/draw/picture.h"
#include "platform/forms/comctrls.h"
#include "shell/crear_principal.h"
#include "tests/shell/principal_fixture.h"

namespace {

using namespace plat;

// Starts the main form with known key bindings and gives it the named pages that the key handler
// tells apart. The form's actions are replaced by entries in log, so a test can check which ones
// ran and in what order. Keys are handed straight to FormKeyDown through Pulsar, with no real
// window input.
class TeclasTest : public PrincipalTest {
protected:
    void SetUp() override {
        // Two keys are each bound twice on purpose: 65 to the display and the frame counter, 66 to
        // exit and the ghost. This has to be set before the base SetUp and Arrancar, as the form
        // takes its bindings from it.
        configuracion = "[Teclas]\r\nTeclaVerOSD=65\r\nTeclaVerFrames=65\r\nTeclaSalir=66\r\nTeclaFantasma=66\r\n";
        PrincipalTest::SetUp();
        f = &Arrancar();
        paginas = new TPageControl(f);
        paginas->SetName("PageControl");
        paginas->SetParent(f);
        // Pagina finds these sheets by name, so a name missing here cannot be made the active
        // page.
        for (const char* n : {"ts_intro", "ts_Menu", "ts_Opciones", "ts_conexion", "ts_Box", "ts_pista", "ts_Jugadores"}) {
            auto* p = new TTabSheet(f);
            p->SetName(n);
            p->SetPageControl(paginas);
        }
        f->Acciones.AbandonarPartida = [this](int) { log.push_back("AbandonarPartida"); };
        f->Acciones.IrAMenu = [this] { log.push_back("IrAMenu"); };
        f->Acciones.SalirDePista = [this] { log.push_back("SalirDePista"); };
        f->Acciones.PararRepeticion = [this] { log.push_back("PararRepeticion"); };
    }
    void Pagina(const std::string& nombre) { paginas->SetActivePage(f->Find<TTabSheet>(nombre)); }
    void Pulsar(uint16_t tecla, TShiftState estado = {}) { f->FormKeyDown(f, tecla, estado); }
    TCoche* Coche(bool local, bool bot) {
        // The car number is the list size plus one, so cars must be added to the session's list
        // one by one to get different numbers.
        auto* c = new TCoche(*f->MotorSprites, f->EntornoCoches, static_cast<int16_t>(f->Sesion->ListaCoches.size() + 1),
                             0, "P", "", "", local, bot, 0, 0);
        f->Sesion->ListaCoches.push_back(c);
        return c;
    }
    TF_Principal* f = nullptr;
    TPageControl* paginas = nullptr;
};

TEST_F(TeclasTest, BindingsComeFromTheConfigurationAndAKeyBoundTwiceRunsBoth) {
    Pagina("ts_Menu");
    ASSERT_EQ(f->TeclaDe("VerOSD"), 65);
    const bool frames = f->VerFrames;
    Pulsar(65);
    EXPECT_EQ(f->VerFrames, !frames);
    EXPECT_TRUE(f->VerOSD);
    EXPECT_FALSE(f->VerOSDKm);  // all on -> no speed
    // The old keys no longer act.
    Pulsar(121);
    EXPECT_FALSE(f->VerOSDKm);
    EXPECT_EQ(f->VerFrames, !frames);
}

TEST_F(TeclasTest, OnScreenDisplayCycle) {
    Pagina("ts_Menu");
    f->VerOSD = f->VerOSDKm = f->VerOSDMapa = true;
    // Starting from everything on, five presses cover the four steps of the cycle and the first
    // one again, which shows that it closes.
    std::vector<std::array<bool, 3>> vistos;
    for (int i = 0; i < 5; ++i) {
        Pulsar(65);
        vistos.push_back({f->VerOSD, f->VerOSDKm, f->VerOSDMapa});
    }
    // The minimap stays until everything goes.
    const std::vector<std::array<bool, 3>> ciclo = {
        {true, false, true}, {false, false, true}, {false, false, false}, {true, true, true}, {true, false, true}};
    EXPECT_EQ(vistos, ciclo);
    // From what the options page may leave: board without the map, or
    // without speed and map, the next press brings the map back.
    const struct {
        // The last two rows differ only in the map: speed alone turns everything on, but speed
        // with the map and no board turns everything off.
        std::array<bool, 3> desde, hasta;
    } otros[] = {{{true, true, false}, {true, true, true}}, {{true, false, false}, {true, false, true}},
                 {{false, true, false}, {true, true, true}}, {{false, true, true}, {false, false, false}}};
    for (const auto& o : otros) {
        f->VerOSD = o.desde[0], f->VerOSDKm = o.desde[1], f->VerOSDMapa = o.desde[2];
        Pulsar(65);
        // The extra parentheses keep the macro from splitting the braced list at its commas.
        EXPECT_EQ((std::array<bool, 3>{f->VerOSD, f->VerOSDKm, f->VerOSDMapa}), o.hasta);
    }
}

TEST_F(TeclasTest, IntroGoesToTheMenuAndOptionsIgnoresEveryKey) {
    Pagina("ts_intro");
    const bool frames = f->VerFrames;
    // Key 65 is bound to the frame counter, yet on the intro page it only leads to the menu: the
    // page rule is applied before the bindings.
    Pulsar(65);
    EXPECT_EQ(log, std::vector<std::string>{"IrAMenu"});
    EXPECT_EQ(f->VerFrames, frames);
    Pagina("ts_Opciones");
    Pulsar(65);
    Pulsar(13, TShiftState(ssAlt));
    EXPECT_EQ(f->VerFrames, frames);
    // Still the single IrAMenu from the intro, so neither press on the options page ran an action.
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(TeclasTest, ExitInReplayStopsTheBindingsAfterIt) {
    Pagina("ts_pista");
    // Mode 3 is the replay. Key 66 runs exit first, and the ghost flag set below shows whether the
    // second binding was reached.
    f->Sesion->ModoJuego = 3;
    f->CocheJugador->Fantasma = true;
    Pulsar(66);
    EXPECT_EQ(log, (std::vector<std::string>{"PararRepeticion", "AbandonarPartida"}));
    EXPECT_TRUE(f->CocheJugador->Fantasma);
    // Outside a replay the ghost key bound to the same key runs too.
    log.clear();
    f->Sesion->ModoJuego = 1;
    f->Sesion->TipoSesion = 4;
    // With fuel in play, a local car that is driving and has an empty tank is retired by this
    // press and loses the lap it was on: 3 laps become 2.
    f->bcb_gasolina->SetChecked(true);
    TCoche* c = Coche(true, false);
    c->EstadoRedCoche = RedConduciendo;
    c->Vueltas = 3;
    c->Gasolina = 0;
    // This car is a bot and is not marked as driving, so the same press must leave its laps at 3.
    TCoche* bot = Coche(true, true);
    bot->Vueltas = 3;
    Pulsar(66);
    EXPECT_EQ(log, std::vector<std::string>{"SalirDePista"});
    EXPECT_EQ(c->Vueltas, 2);
    EXPECT_TRUE(c->Retirado);
    EXPECT_EQ(c->EstadoCoche, CocheSinGasolina);
    EXPECT_EQ(bot->Vueltas, 3);
    // The flag was still true from the replay half, so false here proves that the second binding
    // ran this time.
    EXPECT_FALSE(f->CocheJugador->Fantasma);
}

// The information board's key as the defaults bind it.
uint16_t TeclaVerInfo() {
    // The fixture's configuration does not rebind VerInfo, so the default from the table is the
    // key in force. The result is 0 if no entry has that name.
    for (const FuncionAtajo& a : FuncionesAtajo)
        if (std::string(a.Nombre) == "VerInfo") return a.Tecla;
    return 0;
}

TEST_F(TeclasTest, InformationBoardWithoutStrategyNeverShowsPitStops) {
    Pagina("ts_pista");
    f->Sesion->FaseCarrera = 3;
    f->Sesion->TipoSesion = 4;
    f->bcb_gasolina->SetChecked(false);
    f->bcb_ruedas->SetChecked(false);
    Pulsar(TeclaVerInfo());  // mode 1 -> 3: the camera car is missing, nothing shows
    EXPECT_EQ(f->ModoPanelInfo, 3);
    EXPECT_EQ(f->SesionActual().Pantalla.PanelTV.Tipo, 0);
    // Two more presses lead from 3 back to 1 without checking the step between. Mode 1 then shows
    // board type 9 for a full 4000.
    Pulsar(TeclaVerInfo());
    Pulsar(TeclaVerInfo());
    EXPECT_EQ(f->ModoPanelInfo, 1);
    EXPECT_EQ(f->SesionActual().Pantalla.PanelTV.Tipo, 9);
    EXPECT_EQ(f->SesionActual().Pantalla.PanelTV.Tiempo, 4000);
}

TEST_F(TeclasTest, InformationBoardWithStrategyStepsToPitStopsOnlyNearTheBoardsEnd) {
    Pagina("ts_pista");
    f->Sesion->FaseCarrera = 3;
    f->Sesion->TipoSesion = 5;
    f->bcb_ruedas->SetChecked(true);
    // With tyres in play the first press gives mode 1, where the test without strategy went to 3.
    Pulsar(TeclaVerInfo());
    EXPECT_EQ(f->ModoPanelInfo, 1);
    EXPECT_EQ(f->SesionActual().Pantalla.PanelTV.Tipo, 9);
    // 9000 holds two whole boards of 4000, so the press keeps mode 1 and trims the time to 8000.
    f->SesionActual().Pantalla.PanelTV.Tiempo = 9000;  // still long to show: the positions again, cut to whole boards
    Pulsar(TeclaVerInfo());
    EXPECT_EQ(f->ModoPanelInfo, 1);
    EXPECT_EQ(f->SesionActual().Pantalla.PanelTV.Tiempo, 8000);
    // 3000 is less than one board of 4000, so this press moves on to the pit stops and starts a
    // full 4000 again.
    f->SesionActual().Pantalla.PanelTV.Tiempo = 3000;
    Pulsar(TeclaVerInfo());
    EXPECT_EQ(f->ModoPanelInfo, 2);
    EXPECT_EQ(f->SesionActual().Pantalla.PanelTV.Tipo, 10);
    EXPECT_EQ(f->SesionActual().Pantalla.PanelTV.Tiempo, 4000);
    // Other pages and phases leave the board alone.
    f->Sesion->FaseCarrera = 2;
    Pulsar(TeclaVerInfo());
    EXPECT_EQ(f->ModoPanelInfo, 2);
}

TEST_F(TeclasTest, PauseKeepsLapAndSessionTimesAndIsIgnoredOnline) {
    Pagina("ts_pista");
    TCoche* c = Coche(true, false);
    c->EstadoRedCoche = RedConduciendo;
    c->InicioVuelta = 1.0;
    f->Sesion->InicioCarrera = 1.0;
    f->FinSesion = 1.5;
    // Stands in for the player closing the pause window: the test clock moves on while the window
    // is open, which gives the pause a length.
    Application->SetModalResponder([this](TForm&) {
        clock.Advance(60000);
        return mrOk;
    });
    const double antes = plat::Now();
    Pulsar(117);
    // d is the whole jump of the clock. Moving the lap start, the session start and the session
    // end by the same d leaves elapsed and remaining times as they were before the pause.
    const double d = plat::Now() - antes;
    EXPECT_GT(d, 0);
    EXPECT_DOUBLE_EQ(c->InicioVuelta, 1.0 + d);
    EXPECT_DOUBLE_EQ(f->Sesion->InicioCarrera, 1.0 + d);
    EXPECT_DOUBLE_EQ(f->FinSesion, 1.5 + d);
    EXPECT_TRUE(f->DXTimer.Enabled());
    // Online nothing pauses.
    struct Conectada : TConexionRed {
        // Reporting an active connection is enough to make the pause key do nothing. The lap start
        // would otherwise be moved a second time.
        bool Activa() const override { return true; }
    };
    f->ConexionRed = std::make_unique<Conectada>();
    Pulsar(117);
    EXPECT_DOUBLE_EQ(c->InicioVuelta, 1.0 + d);
}

TEST_F(TeclasTest, HelpListsTheBoundKeysAndThePlayersDrivingKeys) {
    ASSERT_NE(f->CocheJugador, nullptr);
    // A reference into the player's own profile, so the two assignments change the keys that the
    // help text reads.
    TeclasConduccion& t = f->CocheJugador->Perfil.Teclas;
    t.TeclaAcelerar = 'W';
    t.TeclaDRS = 'Q';
    const std::string ayuda = f->TextoAyudaTeclas();
    // A result of 0 from rfind with start 0 means the text begins with the title and its two
    // returns.
    EXPECT_EQ(ayuda.rfind(Mensaje("m18a") + "\r\r", 0), 0u);
    EXPECT_NE(ayuda.find("   " + Mensaje("m18g")), std::string::npos);
    for (const auto& [tecla, clave] : {std::pair{'W', "tecla_acelerar"}, {'Q', "tecla_drs"}}) {
        const std::string linea = NombreTecla(static_cast<uint16_t>(tecla)) + "   " + Mensaje(clave) + "\r";
        EXPECT_NE(ayuda.find(linea), std::string::npos) << clave << "\n" << ayuda;
    }
    // The fourteen program keys, a blank line and the nine driving keys.
    EXPECT_EQ(std::count(ayuda.begin(), ayuda.end(), '\r'), 16 + 1 + 9);
    // Without a player there is nobody's keys to list.
    TCoche* coche = f->CocheJugador;
    f->CocheJugador = nullptr;
    const std::string sola = f->TextoAyudaTeclas();
    // The car goes back before the check, so the form has its player again by the time it is torn
    // down.
    f->CocheJugador = coche;
    EXPECT_EQ(std::count(sola.begin(), sola.end(), '\r'), 16);
}

class CapturaTest : public TeclasTest {
protected:
    void SetUp() override {
        // The screen is opened before the form is made and closed only after the form's own
        // teardown, so the form never outlives it.
        ASSERT_TRUE(InitVideo());
        ASSERT_TRUE(OpenScreen(1024, 768, 32, false));
        TeclasTest::SetUp();
    }
    void TearDown() override {
        TeclasTest::TearDown();
        CloseScreen();
    }
};

TEST_F(CapturaTest, ScreenshotsFillTheFirstGapAsJpegsOfTheWindowsSize) {
    // 001 and 003 are taken, so the first free number is 002 and not the one after the highest.
    dir.write("Capturas/captura001.jpg", "x");
    dir.write("Capturas/captura003.jpg", "x");
    Pagina("ts_Menu");
    Pulsar(119);
    const auto fichero = dir.path() / "Capturas/captura002.jpg";
    ASSERT_TRUE(std::filesystem::exists(fichero));
    int w = 0, h = 0;
    // Reading the size back also shows that the file is a real picture and not just a name on
    // disk.
    ASSERT_TRUE(PictureSize(fichero.string(), w, h));
    EXPECT_EQ(w, f->ClientWidth());
    EXPECT_EQ(h, f->ClientHeight());
    // With 002 now written the gap is closed, and the next free number is 004.
    EXPECT_EQ(TF_Principal::SiguienteCaptura(), "Capturas/captura004.jpg");
}

}  // namespace
