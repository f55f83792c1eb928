// The Box page's leave and play buttons, the set-up, AI and weather
// sliders and the small dialogs, on the started program.
#include "lang/textos_idioma.h"
#include "platform/core/rtl.h"
#include "shell/f_contrasenya.h"
#include "shell/f_creditos.h"
#include "shell/pista_grafica.h"
#include "tests/shell/principal_fixture.h"

namespace {

using namespace plat;

// The handlers put into f->Acciones append to log instead of doing the work, so a test reads from
// log which actions a click reached and in what order. An empty log means the click stopped at a
// message or a question.
class BoxTest : public PrincipalTest {
protected:
    void SetUp() override {
        PrincipalTest::SetUp();
        // The base SetUp has to run first, and f must point at the started form before any handler
        // is set, since the handlers reach the form through it.
        f = &Arrancar();
        f->Acciones.AbandonarPartida = [this](int) { log.push_back("AbandonarPartida"); };
        f->Acciones.GrabarRepeticion = [this] { log.push_back("GrabarRepeticion"); };
        f->Acciones.EntrarEnPista = [this](bool uniendose) {
            log.push_back(uniendose ? "EntrarEnPista uniendose" : "EntrarEnPista");
        };
        // The entry carries the name of the car CocheJugador points at when the dialog would open,
        // so log shows whose turn it is. Answers are taken from the front: with {true, false} the
        // first driver accepts, the second cancels, and later calls find the list empty and return
        // true.
        f->Acciones.MostrarEstrategia = [this] {
            log.push_back("Estrategia " + f->CocheJugador->Nombre);
            if (estrategias.empty()) return true;
            const bool ok = estrategias.front();
            estrategias.erase(estrategias.begin());
            return ok;
        };
        f->Acciones.MostrarSetUp = [this] { log.push_back("SetUp " + f->CocheJugador->Nombre); };
    }
    // The car's number is the list size before the insertion plus one, so a car added to an empty
    // list gets 1 and the next gets 2. The raw pointer goes into the session's list and the
    // fixture never deletes it.
    TCoche* Coche(const std::string& nombre, bool local, bool bot) {
        auto* c = new TCoche(*f->MotorSprites, f->EntornoCoches, static_cast<int16_t>(f->Sesion->ListaCoches.size() + 1),
                             0, nombre, "", "", local, bot, 0, 0);
        f->Sesion->ListaCoches.push_back(c);
        return c;
    }
    TF_Principal* f = nullptr;
    // The answers of the next strategy dialogs (true: OK); none left: OK.
    std::vector<bool> estrategias;
};

// The car check comes before the circuit check: with no cars the click gives m16 although the
// circuit has no name either, and m15 appears only once a car exists. Neither click reaches a
// handler.
TEST_F(BoxTest, PlayNeedsCarsAndACircuit) {
    f->sb_jugarClick();
    EXPECT_EQ(textos, std::vector<std::string>{Mensaje("m16")});
    Coche("A", true, false);
    f->sb_jugarClick();
    EXPECT_EQ(textos.back(), Mensaje("m15"));
    EXPECT_TRUE(log.empty());
}

// With only bots in the list, play asks one question made of two texts. Answer 3 stops there,
// while answer 1 goes on to the track, and no strategy entry shows up because a bot is not asked
// for one.
TEST_F(BoxTest, OnlyBotsAsksTheSpectatorQuestion) {
    f->CircuitoActual->Nombre = "Prueba";
    Coche("BOT", true, true);
    respuestas = {3};
    f->sb_jugarClick();
    EXPECT_EQ(textos, std::vector<std::string>{Mensaje("m17a") + "\r" + Mensaje("m17b")});
    EXPECT_TRUE(log.empty());
    respuestas = {1};
    f->Sesion->TipoSesion = 2;
    f->sb_jugarClick();
    EXPECT_EQ(log, std::vector<std::string>{"EntrarEnPista uniendose"});
}

// The first click asks A, passes over the remote car, switches to B and stops at B's cancel, so
// EntrarEnPista is missing. The second click finds the answers used up, which counts as OK for
// both drivers, and gets through to the track.
TEST_F(BoxTest, EveryLocalDriverChoosesAStrategyAndACancelStopsAll) {
    f->CircuitoActual->Nombre = "Prueba";
    f->bcb_gasolina->SetChecked(true);
    f->Sesion->TipoSesion = 4;
    Coche("A", true, false);
    Coche("REMOTO", false, false);
    Coche("B", true, false);
    estrategias = {true, false};  // B cancels
    // Form and session must both point at A. The first click then needs no switch and logs no
    // "SetUp A"; the second starts with B as the current driver, which is why "SetUp A" appears
    // there.
    f->CocheJugador = f->Sesion->CocheJugador = f->Sesion->ListaCoches[0];
    f->sb_jugarClick();
    EXPECT_EQ(log, (std::vector<std::string>{"Estrategia A", "SetUp B", "Estrategia B"}));
    log.clear();
    f->sb_jugarClick();
    // Before the race's start nobody joins a running session.
    EXPECT_EQ(log, (std::vector<std::string>{"SetUp A", "Estrategia A", "SetUp B", "Estrategia B", "EntrarEnPista"}));
}

// With the fuel and tyre boxes off no strategy dialog opens, so log holds just the track entry.
// Session type 4 joins only when InicioCarrera is set, types 2 and 3 join even with 0, and type 1
// with 0 does not.
TEST_F(BoxTest, JoiningFlagBySession) {
    f->CircuitoActual->Nombre = "Prueba";
    f->bcb_gasolina->SetChecked(false);
    f->bcb_ruedas->SetChecked(false);
    Coche("A", true, false);
    struct Caso {
        int tipo;
        double inicio;
        const char* esperado;
    } casos[] = {{4, 0, "EntrarEnPista"}, {4, 45000.5, "EntrarEnPista uniendose"}, {1, 0, "EntrarEnPista"},
                 {2, 0, "EntrarEnPista uniendose"}, {3, 0, "EntrarEnPista uniendose"}};
    for (const Caso& c : casos) {
        log.clear();
        f->Sesion->TipoSesion = c.tipo;
        f->Sesion->InicioCarrera = c.inicio;
        f->sb_jugarClick();
        EXPECT_EQ(log, std::vector<std::string>{c.esperado}) << c.tipo;
    }
}

// Answer 3 to the first question keeps the player in the game. textos is not cleared between
// clicks, so the two m14 entries are one question from each click, with none about the replay
// while its box is off. With the box on, a second yes saves the replay before the game is left,
// and that order is checked.
TEST_F(BoxTest, LeaveAsksAndOnlyAsksAboutTheReplayWhenRecording) {
    respuestas = {3};
    f->sb_salirClick();
    EXPECT_TRUE(log.empty());
    f->bcb_repeticion->SetChecked(false);
    respuestas = {1};
    f->sb_salirClick();
    EXPECT_EQ(textos, (std::vector<std::string>{Mensaje("m14"), Mensaje("m14")}));
    EXPECT_EQ(log, std::vector<std::string>{"AbandonarPartida"});
    log.clear();
    f->bcb_repeticion->SetChecked(true);
    respuestas = {1, 1};
    f->sb_salirClick();
    EXPECT_EQ(textos.back(), Mensaje("m188"));
    EXPECT_EQ(log, (std::vector<std::string>{"GrabarRepeticion", "AbandonarPartida"}));
}

TEST_F(BoxTest, SetUpSlidersStoreTheirValuesAndClearTheRecord) {
    // Filling the record with 0.001 before each move makes a reset visible; without it a later
    // check could pass on what an earlier slider had cleared. Each move is checked at a different
    // index: 3, 0 and 1.
    auto limpio = [&] { f->RecordSetUpActual.Tiempos.fill(0.001); };
    limpio();
    f->tb_Traccion->SetPosition(64);
    EXPECT_EQ(f->l_Traccion->Caption(), "100 %");
    // The stored traction runs against the slider: position 64 stores 1 and position 1 stores 64,
    // which fits 65 minus the position. TraccionMaxima is true at the 100 % end and false at the
    // other.
    EXPECT_EQ(f->CocheJugador->SetUpTraccion, 1);
    EXPECT_TRUE(f->CocheJugador->TraccionMaxima);
    EXPECT_DOUBLE_EQ(f->RecordSetUpActual.Tiempos[3], 0.0416666493);
    limpio();
    f->tb_Traccion->SetPosition(1);
    EXPECT_EQ(f->l_Traccion->Caption(), "00 %");
    EXPECT_EQ(f->CocheJugador->SetUpTraccion, 64);
    EXPECT_FALSE(f->CocheJugador->TraccionMaxima);
    EXPECT_DOUBLE_EQ(f->RecordSetUpActual.Tiempos[0], 0.0416666493);
    limpio();
    f->tb_Relacion->SetPosition(37);
    EXPECT_EQ(f->l_relacion->Caption(), "37 %");
    EXPECT_EQ(f->CocheJugador->SetUpRelacion, 37);
    EXPECT_DOUBLE_EQ(f->RecordSetUpActual.Tiempos[1], 0.0416666493);
}

// Position 120 is pulled back to the imposed 50, and 50 litres at 3 per lap give 16 laps, the
// fraction dropped. A consumption of 0 shows "?" in place of a lap count. The session type picks
// the field that is written: type 4 fills SetUpGasolinaR, type 3 SetUpGasolinaQ.
TEST_F(BoxTest, FuelIsCappedByTheImposedValueAndShowsItsLaps) {
    f->OpcionesSesion.BloqueoGasolina = 50;
    f->CocheJugador->SetUpConsumo = 3;
    f->Sesion->TipoSesion = 4;
    f->tb_Gasolina->SetPosition(120);
    EXPECT_EQ(f->tb_Gasolina->Position(), 50);
    EXPECT_EQ(f->l_Gasolina->Caption(), "50 Ltrs (16 Laps)");
    EXPECT_EQ(f->CocheJugador->SetUpGasolinaR, 50);
    f->CocheJugador->SetUpConsumo = 0;
    f->Sesion->TipoSesion = 3;
    f->tb_Gasolina->SetPosition(7);
    EXPECT_EQ(f->l_Gasolina->Caption(), "07 Ltrs (? Laps)");
    EXPECT_EQ(f->CocheJugador->SetUpGasolinaQ, 7);
}

// In each row the factor is the square of the position. The divisors fit 120 minus 16 per step
// with a floor of 24: 3 gives 72, 6 gives 24, and 12 stays at 24.
TEST_F(BoxTest, WeatherCpuAndAiSliders) {
    struct Caso {
        int v, divisor, factor;
    } casos[] = {{0, 120, 0}, {6, 24, 36}, {12, 24, 144}, {3, 72, 9}};
    for (const Caso& c : casos) {
        // Moving to another position first makes the next call a real change even if the slider
        // already stood at c.v. The choice between 7 and 8 keeps that first stop different from
        // the target.
        f->tb_cpumeteorologia->SetPosition(c.v == 8 ? 7 : 8);
        f->tb_cpumeteorologia->SetPosition(c.v);
        EXPECT_EQ(f->DivisorLluviaCPU, c.divisor) << c.v;
        EXPECT_EQ(f->FactorMeteoCPU, c.factor) << c.v;
    }
    // The caption belongs to the last row, position 3. 38 % fits 3 out of 8, which is 37.5 %,
    // rounded up.
    EXPECT_EQ(f->l_vaor_cpumeteorologia->Caption(), "38 %");
    f->CocheJugador->IAModificada = false;
    f->tb_GiroIA->SetPosition(104);
    EXPECT_TRUE(f->CocheJugador->IAModificada);
    EXPECT_EQ(f->CocheJugador->IAGiro, 104);
    EXPECT_EQ(f->lv_GiroIA->Caption(), "104 %");
}

TEST_F(BoxTest, PasswordPromptRefusesBlanks) {
    ASSERT_NE(F_Contrasenya, nullptr);
    TF_Contrasenya& p = *F_Contrasenya;
    p.te_clave->SetText("");
    // The key handler takes the character by reference and sets it to 0 to refuse it. The loop
    // plays the edit box's part and adds only what is left, so the blank in "a b" costs one m69
    // message and the text becomes "ab".
    for (char c : std::string("a b")) {
        char k = c;
        p.te_claveKeyPress(k);
        if (k) p.te_clave->SetText(p.te_clave->Text() + k);
    }
    EXPECT_EQ(p.te_clave->Text(), "ab");
    EXPECT_EQ(textos, std::vector<std::string>{Mensaje("m69")});
    p.te_clave->SetText(" x y ");
    // Leaving the field removes blanks everywhere, not just at the ends, which covers text that
    // did not come through the key handler.
    p.te_claveExit();
    EXPECT_EQ(p.te_clave->Text(), "xy");
    // Enter with nothing typed closes with OK and an empty password.
    p.te_clave->SetText("");
    // The responder acts as the user while ShowModal runs: it sends Enter to the form's key
    // handler and hands back the result that the handler left on the form.
    Application->SetModalResponder([&](TForm& form) {
        char k = 13;
        F_Contrasenya->FormKeyPress(k);
        return form.ModalResult();
    });
    EXPECT_EQ(p.ShowModal(), mrOk);
    EXPECT_EQ(p.te_clave->Text(), "");
}

TEST_F(BoxTest, CreditsShowTheVersionAndTheSignature) {
    ASSERT_NE(F_Creditos, nullptr);
    f->FirmaDigital.clear();
    F_Creditos->Show();
    EXPECT_EQ(F_Creditos->l_version->Caption(), "version 1.12");
    EXPECT_EQ(F_Creditos->l_firma->Caption(), Mensaje("m182"));
    char k = 17;
    F_Creditos->FormKeyPress(k);
    EXPECT_FALSE(F_Creditos->Visible());
}

TEST(PistaGrafica, LinesSplitAtCarriageReturnsAndTrimmed) {
    EXPECT_EQ(LineasPista("una"), std::vector<std::string>{"una"});
    // The text after each CR is trimmed as a whole: a last line loses its blanks.
    EXPECT_EQ(LineasPista("una\r\n   dos  "), (std::vector<std::string>{"una", "dos"}));
    // After the first CR the rest is trimmed to "dos \r\ntres", so "dos " keeps its trailing blank
    // because the trim saw it in mid-text. The next trim removes the LF before "tres".
    EXPECT_EQ(LineasPista("una\r\n dos \r\ntres"), (std::vector<std::string>{"una", "dos ", "tres"}));
    // The text before the first CR is never trimmed, and a CR at the very end still yields an
    // empty last line.
    EXPECT_EQ(LineasPista(" a \r"), (std::vector<std::string>{" a ", ""}));
}

}  // namespace

namespace {

// Adds profiles on disk to the Box fixture: one player and one bot have a file, while LUIS is only
// a name in the list. Deleting can then be checked in four places: the file, the list, the current
// car and the calls in log.
class PerfilesTest : public BoxTest {
protected:
    void SetUp() override {
        BoxTest::SetUp();
        dir.write("Jugadores/ANA.ini", "[Perfil]\r\n");
        dir.write("Bots/F1/ROBO.ini", "[Perfil]\r\n");
        f->ListaJugadores = {"ANA", "LUIS"};
        f->ListaBots = {"ROBO"};
        f->ListaCategoriasBots = {"F1"};
        f->IndiceCategoriaBots = 0;
        // The log entry joins both arguments unchanged, so a test sees exactly what was passed on.
        // respuestaWeb is read at the moment of the call, so a test can set it after SetUp.
        f->Acciones.BorrarJugadorWeb = [this](const std::string& n, const std::string& c) {
            log.push_back("web " + n + " " + c);
            return respuestaWeb;
        };
        f->Acciones.MostrarPerfil = [this] { log.push_back("MostrarPerfil"); };
        f->Acciones.CargarJugadores = [this] { log.push_back("CargarJugadores"); };
        f->Acciones.CargarBots = [this] { log.push_back("CargarBots"); };
    }
    std::string respuestaWeb;
};

TEST_F(PerfilesTest, NoKeepsEverythingButRedrawsTheProfile) {
    f->CocheJugador->Nombre = "ANA";
    respuestas = {3};
    f->sb_BorrarClick();
    EXPECT_EQ(textos, std::vector<std::string>{Mensaje("m19") + "ANA ?"});
    EXPECT_EQ(log, std::vector<std::string>{"MostrarPerfil"});
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "Jugadores/ANA.ini"));
    EXPECT_EQ(f->CocheJugador->Nombre, "ANA");
}

// The two answers confirm the deletion and then the web account. The password reaches the handler
// with its & and = as typed. An empty reply brings the m22 message, but the file, the list entry
// and the current name still go.
TEST_F(PerfilesTest, WebAccountWithoutReplyStillDeletesTheFile) {
    f->CocheJugador->Nombre = "ANA";
    f->CocheJugador->RegistradoWEB = true;
    f->CocheJugador->Contrasenya = "x&y=z";
    respuestas = {1, 1};
    f->sb_BorrarClick();
    EXPECT_EQ(textos, (std::vector<std::string>{Mensaje("m19") + "ANA ?", Mensaje("m20"),
                                                Mensaje("m22a") + "\r\r" + Mensaje("m22b")}));
    EXPECT_EQ(log, (std::vector<std::string>{"web ANA x&y=z", "CargarJugadores", "MostrarPerfil"}));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "Jugadores/ANA.ini"));
    EXPECT_EQ(f->ListaJugadores, std::vector<std::string>{"LUIS"});
    EXPECT_EQ(f->CocheJugador->Nombre, "");
}

TEST_F(PerfilesTest, TheWebReplyIsShownWithSlashesAsLineBreaks) {
    f->CocheJugador->Nombre = "ANA";
    f->CocheJugador->RegistradoWEB = true;
    // Only the text between the two \xBF\xBF marks is shown, with its outer blanks removed.
    // "Borrado/ok" becomes "Borrado\rok", and what stands before and after the marks is dropped.
    respuestaWeb = "  basura \xBF\xBF Borrado/ok \xBF\xBF fin";
    respuestas = {1, 1};
    f->sb_BorrarClick();
    ASSERT_EQ(textos.size(), 3u);
    EXPECT_EQ(textos[2], "Borrado\rok");
}

// RegistradoWEB is set on purpose: the bot flag wins over it, so one answer is enough and no "web"
// entry is logged. The file is found through the selected category, index 0, which is F1.
TEST_F(PerfilesTest, ABotNeverAsksAboutTheWebAccount) {
    f->MostrandoBots = true;
    f->CocheJugador->Nombre = "ROBO";
    f->CocheJugador->Bot = true;
    f->CocheJugador->RegistradoWEB = true;
    respuestas = {1};
    f->sb_BorrarClick();
    EXPECT_EQ(textos, std::vector<std::string>{Mensaje("m19") + "ROBO ?"});
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "Bots/F1/ROBO.ini"));
    EXPECT_TRUE(f->ListaBots.empty());
    EXPECT_EQ(log, (std::vector<std::string>{"CargarBots", "MostrarPerfil"}));
}

// Seen from the Jugadores folder, the first and third names lead to Brakkon2.ini in the base
// folder. That file is the bait: it must still exist after the user has said yes to each name, and
// each attempt must end in m23.
TEST_F(PerfilesTest, ANameThatIsAPathDeletesNothing) {
    dir.write("Brakkon2.ini", "x");
    for (const char* nombre : {"../Brakkon2", "..", "a/../../Brakkon2"}) {
        f->CocheJugador->Nombre = nombre;
        textos.clear();
        respuestas = {1};
        f->sb_BorrarClick();
        EXPECT_EQ(textos.back(), Mensaje("m23")) << nombre;
    }
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "Brakkon2.ini"));
}

// Both buttons stop at m309 before asking anything, so no answers are queued.
TEST_F(PerfilesTest, ChampionshipKeepsThePlayer) {
    f->ModoJuego = 2;
    f->CampeonatoPatrocinado = true;
    f->CocheJugador->Nombre = "ANA";
    f->sb_BorrarClick();
    f->sb_CrearClick();
    EXPECT_EQ(textos, (std::vector<std::string>{Mensaje("m309"), Mensaje("m309")}));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "Jugadores/ANA.ini"));
}

}  // namespace
