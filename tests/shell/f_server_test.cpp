// The dedicated server's console: the limits of its edits, the imposed
// set-up values it hands on, hosting now, later or no more, and the
// circuit it loads while hosting and after each race.
#include "shell/f_server.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/clock.h"
#include "platform/core/rtl_strings.h"
#include "platform/draw/picture.h"
#include "tests/shell/enlace_servidor_falso.h"
#include "tests/support/support.h"

namespace {

using plat::TEdit;

class ConsolaServidor : public ::testing::Test {
protected:
    // Noon of a day, so a delay can fall later the same day.
    plat::FakeClock reloj{45000.5};
    // Built from reloj, so it must stay declared after it. In the same way enlace stands before
    // consola: members die in reverse order, and the console must go before the link it points to.
    plat::ScopedClock enUso{reloj};
    EnlaceServidorFalso enlace;
    std::unique_ptr<TF_Server> consola;

    // The console reads the link while it is being built, so a test fills enlace first. Called
    // again, this builds the new console before the old one is destroyed, and for that moment both
    // point to the same link.
    void Crear() { consola = std::make_unique<TF_Server>(nullptr, &enlace); }
    int Cuantas(const std::string& llamada) const {
        return static_cast<int>(std::count(enlace.llamadas.begin(), enlace.llamadas.end(), llamada));
    }
    // Empties the log and the loads once the game is open, so later counts start at zero and leave
    // out the circuit loaded by hosting itself. A failed ASSERT here only leaves this helper, not
    // the test that called it.
    void Hospedar() {
        consola->sb_Conectar->Click();
        ASSERT_TRUE(enlace.sesion);
        enlace.llamadas.clear();
        enlace.cargas.clear();
    }
};

TEST_F(ConsolaServidor, LeavingAnEditPutsItsValueInsideItsLimits) {
    Crear();
    // Most rows step just outside one limit: 61 comes back as 60, 4 as 5. The row with 250 stays
    // as typed, which shows that the upper limit itself is allowed, and text that is no number
    // ends at 2.
    const struct {
        const char* edit;
        const char* tecleado;
        const char* queda;
    } casos[] = {
        {"en_VueltasPractica", "300", "250"}, {"en_VueltasPractica", "1", "2"},
        {"en_VueltasClasificacion", "0", "2"}, {"en_VueltasCarrera", "2", "3"},
        {"en_VueltasCarrera", "250", "250"},  {"en_TiempoPractica", "61", "60"},
        {"en_TiempoClasificacion", "4", "5"},  {"en_TiempoCarrera", "11", "10"},
        {"en_TiempoCarrera", "0", "1"},       {"en_TiempoFinCarrera", "9", "5"},
        {"en_ValorLluvia", "128", "127"},     {"en_ValorLluvia", "-3", "0"},
        {"en_CambiosLluvia", "101", "100"},   {"en_abs", "150", "100"},
        {"en_MaxJugadores", "20", "16"},      {"en_MaxJugadores", "2", "4"},
        {"en_su_gasolina", "81", "80"},       {"en_VueltasPractica", "abc", "2"},
    };
    for (const auto& c : casos) {
        auto* e = dynamic_cast<TEdit*>(consola->FindComponent(c.edit));
        ASSERT_NE(e, nullptr) << c.edit;
        e->SetText(c.tecleado);
        // Setting the text moves no focus, so the exit handler that corrects the value is called
        // by hand.
        e->OnExit(e);
        EXPECT_EQ(e->Text(), c.queda) << c.edit << " " << c.tecleado;
    }
}

TEST_F(ConsolaServidor, CreationCopiesTheMainFormsSettingsAndAppliesThemOnce) {
    enlace.ajustes.VueltasCarrera = 12;
    enlace.ajustes.Equipo = "SERVIDOR";
    // The blanks around the port check that it is trimmed before it reaches the edit.
    enlace.ajustes.Puerto = " 6600 ";
    enlace.elegido = 2;
    Crear();
    EXPECT_EQ(consola->Caption(), "Brakkon 01");
    EXPECT_EQ(consola->en_VueltasCarrera->Text(), "12");
    EXPECT_EQ(consola->e_Equipo->Text(), "SERVIDOR");
    EXPECT_EQ(consola->e_Puerto1->Text(), "6600");
    // No stored external port: the game's own.
    EXPECT_EQ(consola->e_Puerto2->Text(), "6600");
    EXPECT_EQ(consola->cb_Circuitos->ItemIndex(), 2);
    EXPECT_EQ(enlace.aplicados, 1);
    EXPECT_EQ(Cuantas("conexion"), 1);
    EXPECT_FALSE(consola->ConexionRetrasada());
}

TEST_F(ConsolaServidor, ApplyImposesTheLockedSetUpValues) {
    enlace.ajustes.Bloqueos.fill(7);  // stale values must not survive
    Crear();
    const int16_t L = BloqueoLibre;
    // bloqueados is the master box and cajas sets the seven boxes of the single values together;
    // with either one off, every value is free. Wings, traction and ABS are percentages scaled to
    // 64: 50 gives 32, and 1 gives 0.64, rounded to 1. An ABS text of 0 also ends as 1, while gear
    // and fuel pass unscaled.
    const struct {
        bool bloqueados, cajas, kerssi;
        const char *cambio, *alerones, *traccion, *abs, *gasolina;
        int ruedas;  // 0 S, 1 H, 2 W
        std::array<int16_t, NumeroBloqueos> esperado;  // kers, gear, wings, traction, ABS, tyres, fuel
    } casos[] = {
        {true, true, true, "37", "100", "50", "100", "80", 0, {1, 37, 64, 32, 64, 0, 80}},
        {true, true, false, "0", "50", "1", "0", "0", 1, {0, 0, 32, 1, 1, 1, 0}},
        {true, true, true, "100", "1", "100", "1", "40", 2, {1, 100, 1, 64, 1, 2, 40}},
        // Half to even: 0.64 x 25 = 16; 0.64 x 75 = 48.
        {true, true, true, "10", "25", "75", "3", "1", 0, {1, 10, 16, 48, 2, 0, 1}},
        {true, false, true, "37", "100", "50", "100", "80", 1, {L, L, L, L, L, L, L}},
        {false, true, true, "37", "100", "50", "100", "80", 2, {L, L, L, L, L, L, L}},
    };
    // One console serves all the rows, so each starts from what the row before left in the link.
    // The two free rows come last on purpose of the check: they follow imposed values, which must
    // be replaced by BloqueoLibre and not just left alone.
    for (const auto& c : casos) {
        consola->cb_setups_bloqueados->SetChecked(c.bloqueados);
        for (plat::TCheckBox* b : {consola->cb_kers, consola->cb_cambio, consola->cb_alerones, consola->cb_traccion,
                                   consola->cb_abs, consola->cb_su_gasolina, consola->cb_su_ruedas})
            b->SetChecked(c.cajas);
        consola->cb_kerssi->SetChecked(c.kerssi);
        consola->en_cambio->SetText(c.cambio);
        consola->en_alerones->SetText(c.alerones);
        consola->en_traccion->SetText(c.traccion);
        consola->en_abs->SetText(c.abs);
        consola->en_su_gasolina->SetText(c.gasolina);
        (c.ruedas == 0 ? consola->rb_blandas : c.ruedas == 1 ? consola->rb_duras : consola->rb_agua)->SetChecked(true);
        consola->sb_Actualizar->Click();
        EXPECT_EQ(enlace.ajustes.Bloqueos, c.esperado) << c.bloqueados << c.cajas << " " << c.alerones;
    }
}

TEST_F(ConsolaServidor, KersBoxOffFreesOnlyKers) {
    Crear();
    consola->cb_setups_bloqueados->SetChecked(true);
    consola->cb_abs->SetChecked(true);
    consola->en_abs->SetText("100");
    consola->cb_kers->SetChecked(true);
    consola->cb_kerssi->SetChecked(true);
    consola->sb_Actualizar->Click();
    // Proves the value was imposed before the box goes off; without this, a value that had been
    // free all along would pass the check below.
    ASSERT_EQ(enlace.ajustes.Bloqueos[BloqueoKers], 1);
    consola->cb_kers->SetChecked(false);  // applies by itself
    EXPECT_EQ(enlace.ajustes.Bloqueos[BloqueoKers], BloqueoLibre);
    // 100 per cent was scaled to 64 by the earlier apply and must come through the second one
    // unchanged.
    EXPECT_EQ(enlace.ajustes.Bloqueos[BloqueoABS], 64);
    EXPECT_FALSE(consola->cb_kerssi->Enabled());
}

TEST_F(ConsolaServidor, ApplyHandsOnTheSessionsAndTheGameCreationFields) {
    Crear();
    consola->en_VueltasPractica->SetText("30");
    consola->en_TiempoFinCarrera->SetText("3");
    consola->e_password->SetText("secreta");
    consola->e_Puerto1->SetText("7000");
    consola->cb_publicar->SetChecked(true);
    consola->cb_nuevos_jugadores->SetChecked(false);
    consola->sb_Actualizar->Click();
    EXPECT_EQ(enlace.ajustes.VueltasPractica, 30);
    EXPECT_EQ(enlace.ajustes.TiempoFinCarrera, 3);
    EXPECT_EQ(enlace.ajustes.Contrasenya, "secreta");
    EXPECT_EQ(enlace.ajustes.Puerto, "7000");
    EXPECT_TRUE(enlace.ajustes.Publicar);
    EXPECT_FALSE(enlace.ajustes.NuevosJugadores);
    // Not hosting: nothing is loaded or sent.
    EXPECT_EQ(Cuantas("cargar"), 0);
    EXPECT_EQ(Cuantas("103"), 0);
}

TEST_F(ConsolaServidor, ConnectHostsOnTheTypedPort) {
    Crear();
    consola->e_Puerto1->SetText("6700");
    consola->cb_Circuitos->SetItemIndex(1);
    // Creation has already logged calls of its own, so the log is emptied to leave just those of
    // the click.
    enlace.llamadas.clear();
    consola->sb_Conectar->Click();
    EXPECT_EQ(enlace.puertoGuardado, 6700);
    // The game is created first, then comes the wait, then the circuit load and the pits. The wait
    // is only logged by the fake link, so the test does not take three seconds.
    const std::vector<std::string> orden{"crear", "esperar 3000", "cargar", "box"};
    std::vector<std::string> vistas;
    // Keeps only the four calls whose order matters. Other calls may come between them without
    // breaking the test, but a repeated one of these four would fail it.
    for (const auto& l : enlace.llamadas)
        if (std::find(orden.begin(), orden.end(), l) != orden.end()) vistas.push_back(l);
    EXPECT_EQ(vistas, orden);
    EXPECT_EQ(enlace.cargas, std::vector<int>{1});
    EXPECT_TRUE(consola->sb_Conectar->Down());
    // Pressed again: the game is left.
    consola->sb_Conectar->Click();
    EXPECT_EQ(Cuantas("abandonar"), 1);
    EXPECT_FALSE(consola->sb_Conectar->Down());
}

// What the operator sees of the hosting state, whichever way it came:
// hosting from the button, the game lost by itself (seen at the next beat),
// leaving from the button.
TEST_F(ConsolaServidor, HostingShowsDisconnectTheServersPictureAndLocksTheGamesFields) {
    testsupport::TempDir dir;
    const std::string servidor = (dir.path() / "PorServidor.bmp").string();
    const std::string sinPartida = (dir.path() / "LAG.bmp").string();
    // The two pictures differ in width, 20 against 9, so the width alone tells which one the
    // console is showing.
    ASSERT_TRUE(plat::SaveBmp(plat::Surface(20, 12), servidor));
    ASSERT_TRUE(plat::SaveBmp(plat::Surface(9, 7), sinPartida));
    // Both names must be set before the console is created, because the first check already
    // expects the no-game picture.
    enlace.iconoServidor = servidor;
    enlace.iconoSinPartida = sinPartida;
    Crear();
    // The delay box on, its time already passed: connecting hosts at once.
    consola->cb_Retrasar->SetChecked(true);
    // The time edit is enabled only while the delay box is on, and the first check expects every
    // field in the list to be free.
    consola->cb_RetrasarClick();
    consola->dtp_retrasar->SetText("11:00:00");
    const std::vector<plat::TControl*> campos{consola->e_Equipo,      consola->e_Puerto1,    consola->e_Puerto2,
                                              consola->e_NombreSesion, consola->e_password,  consola->e_comentario,
                                              consola->e_banner,       consola->en_MaxJugadores, consola->cb_Retrasar,
                                              consola->dtp_retrasar};
    auto comprobar = [&](const char* paso, bool hospedando) {
        SCOPED_TRACE(paso);
        EXPECT_EQ(consola->sb_Conectar->Caption(), hospedando ? "desconectar" : "conectar");
        EXPECT_EQ(consola->sb_Conectar->Down(), hospedando);
        EXPECT_EQ(consola->i_EstadoConexion->Picture().Width(), hospedando ? 20 : 9);
        for (plat::TControl* c : campos) EXPECT_EQ(c->Enabled(), !hospedando) << c->Name();
        // Settings that a running game takes stay free.
        EXPECT_TRUE(consola->en_VueltasCarrera->Enabled());
        EXPECT_TRUE(consola->cb_Circuitos->Enabled());
    };
    comprobar("created", false);
    consola->sb_Conectar->Click();
    comprobar("hosting", true);
    // Only the flag changes and no call is made, so the console can find out only by asking the
    // link at its next beat.
    enlace.sesion = false;  // the transport lost its session
    consola->AtenderReloj();
    comprobar("lost", false);
    consola->sb_Conectar->Click();
    comprobar("hosting again", true);
    consola->sb_Conectar->Click();
    // One call for the whole test so far: the session lost by itself was noticed without asking
    // the link to leave, and only the button did that.
    EXPECT_EQ(Cuantas("abandonar"), 1);
    comprobar("left", false);
    // Without its delay box the time stays locked when the game ends.
    consola->cb_Retrasar->SetChecked(false);
    consola->cb_RetrasarClick();
    // The first click hosts and the second leaves, so the fields are freed again with the delay
    // box off.
    consola->sb_Conectar->Click();
    consola->sb_Conectar->Click();
    EXPECT_FALSE(consola->dtp_retrasar->Enabled());
    EXPECT_TRUE(consola->cb_Retrasar->Enabled());
}

TEST_F(ConsolaServidor, AMissingOrUnreadablePictureLeavesTheConnectionPictureEmpty) {
    testsupport::TempDir dir;
    dir.write("roto.bmp", "BM not a picture");
    const std::string bueno = (dir.path() / "LAG.bmp").string();
    ASSERT_TRUE(plat::SaveBmp(plat::Surface(9, 7), bueno));
    // Three ways to have no picture: no name at all, a name without a file, and a file that begins
    // like a bitmap but cannot be read.
    for (const std::string& icono : {std::string(), (dir.path() / "falta.bmp").string(),
                                     (dir.path() / "roto.bmp").string()}) {
        enlace.iconoSinPartida = bueno;
        enlace.iconoServidor = icono;
        // The pass before left its game open. With the flag still set, the click below would not
        // start from the no-game state.
        enlace.sesion = false;
        Crear();
        // A picture must be showing first, or finding it empty after the click would prove
        // nothing.
        ASSERT_FALSE(consola->i_EstadoConexion->Picture().Empty());
        consola->sb_Conectar->Click();
        // The no-game picture does not stay behind as if nothing changed.
        EXPECT_TRUE(consola->i_EstadoConexion->Picture().Empty()) << icono;
        // The lack of a picture does not stop the hosting.
        EXPECT_EQ(consola->sb_Conectar->Caption(), "desconectar");
    }
}

TEST_F(ConsolaServidor, ABadPortIsRefusedAndNothingIsHosted) {
    Crear();
    // The accepted range is 1 to 65535, so 0 and 65536 lie just outside it. "65a" is refused whole
    // instead of being read as 65, and the last value is too large even for a 32-bit integer.
    for (const char* puerto : {"", "0", "65536", "-1", "65a", "99999999999"}) {
        // Emptied on each pass, so the count below means one message per refused port.
        enlace.avisos.clear();
        consola->e_Puerto1->SetText(puerto);
        consola->sb_Conectar->Click();
        ASSERT_EQ(enlace.avisos.size(), 1u) << puerto;
        EXPECT_EQ(enlace.avisos[0], "el puerto no es correcto.");
        EXPECT_EQ(enlace.puertoGuardado, 0) << puerto;
        EXPECT_EQ(Cuantas("crear"), 0) << puerto;
        EXPECT_FALSE(consola->sb_Conectar->Down());
    }
    // The highest valid port, typed into the same console, also shows that the refusals left the
    // button usable.
    consola->e_Puerto1->SetText("65535");
    consola->sb_Conectar->Click();
    EXPECT_EQ(enlace.puertoGuardado, 65535);
}

TEST_F(ConsolaServidor, ADelayedStartCountsDownOnTheClockAndHostsWhenItComes) {
    Crear();
    consola->cb_Retrasar->SetChecked(true);
    consola->dtp_retrasar->SetText("12:00:10");  // ten seconds from now, no session yet
    consola->sb_Conectar->Click();
    EXPECT_TRUE(consola->ConexionRetrasada());
    EXPECT_TRUE(consola->sb_Conectar->Down());
    EXPECT_EQ(Cuantas("crear"), 0);
    // The fake clock moves in milliseconds from noon: 4000 brings it to 12:00:04, six seconds
    // short of the start, which the caption must show. The further 6000 below reach 12:00:10
    // exactly, and that beat hosts.
    reloj.Advance(4000);
    consola->AtenderReloj();
    EXPECT_EQ(consola->sb_Conectar->Caption(), "0:00:06");
    EXPECT_EQ(Cuantas("crear"), 0);
    reloj.Advance(6000);
    consola->AtenderReloj();
    EXPECT_FALSE(consola->ConexionRetrasada());
    EXPECT_EQ(Cuantas("crear"), 1);
    EXPECT_TRUE(enlace.sesion);
    EXPECT_EQ(consola->sb_Conectar->Caption(), "desconectar");
}

TEST_F(ConsolaServidor, PressingConnectAgainCancelsAPendingDelay) {
    Crear();
    consola->cb_Retrasar->SetChecked(true);
    consola->dtp_retrasar->SetText("13:00:00");
    consola->sb_Conectar->Click();
    // One beat lets the countdown take over the caption, so the check for "conectar" below shows
    // that cancelling puts it back.
    reloj.Advance(1000);
    consola->AtenderReloj();
    consola->sb_Conectar->Click();
    EXPECT_FALSE(consola->ConexionRetrasada());
    EXPECT_EQ(consola->sb_Conectar->Caption(), "conectar");
    EXPECT_FALSE(consola->sb_Conectar->Down());
    // The clock is now at 14:00:01, past the 13:00:00 that was set, so a delay still pending would
    // host at this beat.
    reloj.Advance(2 * 3600 * 1000);
    consola->AtenderReloj();
    EXPECT_EQ(Cuantas("crear"), 0);
    EXPECT_FALSE(enlace.sesion);
}

TEST_F(ConsolaServidor, ADelayWhoseTimeHasPassedHostsAtOnce) {
    Crear();
    consola->cb_Retrasar->SetChecked(true);
    // One minute before the fake noon. A time already past today is not carried over to tomorrow.
    consola->dtp_retrasar->SetText("11:59:00");
    consola->sb_Conectar->Click();
    EXPECT_FALSE(consola->ConexionRetrasada());
    EXPECT_EQ(Cuantas("crear"), 1);
}

TEST_F(ConsolaServidor, WhileHostingOnlyAnotherCircuitIsReloaded) {
    Crear();
    Hospedar();
    // Hosting has already loaded circuit 0 and the choice is unchanged, so applying sends the
    // options but loads nothing.
    consola->sb_Actualizar->Click();
    EXPECT_EQ(Cuantas("cargar"), 0);
    EXPECT_EQ(Cuantas("103"), 1);
    consola->cb_Circuitos->SetItemIndex(2);
    consola->sb_Actualizar->Click();
    // The second press finds circuit 2 already loaded: the options go out a third time, but there
    // is still one load.
    consola->sb_Actualizar->Click();
    EXPECT_EQ(enlace.cargas, std::vector<int>{2});
    EXPECT_EQ(Cuantas("103"), 3);
}

TEST_F(ConsolaServidor, EnterInTheRainEditReloadsTheSameCircuit) {
    Crear();
    Hospedar();
    // 200 lies above the limit of 127. No exit handler runs here, so the Enter key has to correct
    // the value as well as apply it.
    consola->en_ValorLluvia->SetText("200");
    char tecla = 'x';
    consola->en_ValorLluvia->OnKeyPress(consola->en_ValorLluvia, tecla);
    EXPECT_TRUE(enlace.cargas.empty());
    tecla = '\r';
    consola->en_ValorLluvia->OnKeyPress(consola->en_ValorLluvia, tecla);
    // Circuit 0 was loaded when hosting began, and Enter loads it again, unlike the apply button,
    // which skips a circuit that has not changed.
    EXPECT_EQ(enlace.cargas, std::vector<int>{0});
    EXPECT_EQ(enlace.ajustes.ValorMeteo, 127);
}

TEST_F(ConsolaServidor, AfterARaceTheNextOrTheSameCircuitIsLoadedOnce) {
    // There are three circuits, so the one after index 2 is index 0 again. With siguiente off, the
    // same index is loaded once more.
    const struct {
        bool siguiente;
        int desde, carga;
    } casos[] = {{true, 0, 1}, {true, 2, 0}, {false, 1, 1}, {false, 2, 2}};
    for (const auto& c : casos) {
        // Assigning a fresh value resets the log, the loads and the session but keeps the object
        // at its address, so the console of the pass before still points to a live link until
        // Crear replaces it.
        enlace = EnlaceServidorFalso{};
        enlace.elegido = c.desde;
        Crear();
        consola->cb_SiguienteCircuito->SetChecked(c.siguiente);
        Hospedar();
        consola->CarreraTerminada();
        EXPECT_EQ(enlace.cargas, std::vector<int>{c.carga}) << c.siguiente << " " << c.desde;
        EXPECT_EQ(Cuantas("103"), 1);
        // The next tick of the same state loads nothing more.
        consola->sb_Actualizar->Click();
        EXPECT_EQ(enlace.cargas.size(), 1u);
    }
}

TEST_F(ConsolaServidor, ModeAndSessionButtonsPressTheMainFormsOwn) {
    Crear();
    const struct {
        // Pointers to members let one loop press each button of the same console by its field.
        plat::TSpeedButton* TF_Server::*boton;
        const char* pulsa;
        bool carga;
    } casos[] = {{&TF_Server::sb_mjContrareloj, "sb_mjContrareloj", true},
                 {&TF_Server::sb_mjCarrera, "sb_mjCarrera", true},
                 {&TF_Server::sb_mjCampeonato, "sb_mjCampeonato", false},
                 {&TF_Server::sb_Practica, "sb_Practica", false},
                 {&TF_Server::sb_Clasificacion, "sb_Clasificacion", false},
                 {&TF_Server::sb_Carrera, "sb_Carrera", false}};
    for (const auto& c : casos) {
        enlace.llamadas.clear();
        (consola.get()->*c.boton)->Click();
        // Must stop the test when the log is empty, because front() on an empty vector is
        // undefined.
        ASSERT_FALSE(enlace.llamadas.empty());
        EXPECT_EQ(enlace.llamadas.front(), c.pulsa);
        // No game is open in this test, so these two mode buttons load the circuit even when not
        // hosting, which the apply button does not do.
        EXPECT_EQ(Cuantas("cargar"), c.carga ? 1 : 0) << c.pulsa;
    }
}

TEST_F(ConsolaServidor, UncheckingDedicatedModeAsksAndClosesOnlyOnYes) {
    for (bool si : {false, true}) {
        enlace = EnlaceServidorFalso{};
        enlace.respuesta = si;
        Crear();
        consola->cb_ServidorDedicado->SetChecked(false);
        // Expected for both answers: the new setting is stored even when the operator declines to
        // close.
        EXPECT_EQ(Cuantas("dedicado=0"), 1);
        ASSERT_EQ(enlace.avisos.size(), 1u);
        // Position 0 means the message begins with this text; the rest of its wording is left
        // free.
        EXPECT_EQ(enlace.avisos[0].find("Para cambiar esta opcion"), 0u);
        EXPECT_EQ(Cuantas("cerrar"), si ? 1 : 0);
    }
}

TEST_F(ConsolaServidor, ClosingTheConsoleClosesTheMainForm) {
    Crear();
    consola->Close();
    EXPECT_EQ(Cuantas("cerrar"), 1);
}

}  // namespace
