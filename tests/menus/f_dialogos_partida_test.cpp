// The quick-race and game-creation dialogs driven as the player would: what
// they refuse, in which order, and what they keep.
#include "lang/textos_idioma.h"
#include "platform/core/ini_file.h"
#include "shell/f_carrera_rapida.h"
#include "shell/f_crear_partida.h"
#include "shell/mensaje.h"

#include "tests/menus/dialogo_fixture.h"

namespace {

using namespace plat;

class Dialogos : public DialogosMenusTest {
protected:
    // Runs the dialog with `accion`, answering message boxes with their first button.
    int Mostrar(TForm& dialogo, std::function<void()> accion) {
        // Message boxes opened by the action come back through this same responder, nested inside
        // the dialog's call. Capturing by reference is sound because ShowModal returns before the
        // captured arguments go away.
        Application->SetModalResponder([&](TForm& f) -> TModalResult {
            if (&f == &dialogo) {
                accion();
                // If the action closed the dialog, mrNone keeps that result. Otherwise 2 ends the
                // modal run, so a dialog that was never accepted returns 2 and not 1.
                return f.ModalResult() != mrNone ? mrNone : 2;
            }
            auto& m = dynamic_cast<TF_Mensaje&>(f);
            // Captions gather in the order the boxes appear, which lets the tests compare the
            // sequence of refusals.
            mensajes.push_back(m.l_Texto->Caption());
            m.Boton(1)->Click();
            return mrNone;
        });
        return dialogo.ShowModal();
    }
    std::vector<std::string> mensajes;
};

TEST_F(Dialogos, QuickRaceRefusesInOrderAndFocusesTheControl) {
    auto* f = new TF_CarreraRapida(nullptr);
    int cargas = 0;
    // The comma expression counts the call and returns 12, the figure expected further down as the
    // top of the bot slider once a set is picked.
    f->CargarCategoriaBots = [&](int) { return ++cargas, 12; };
    f->cb_Bots->Items().Add("F1-2008");
    f->cb_circuito->Items().Add("Monza");
    const int r = Mostrar(*f, [&] {
        EXPECT_EQ(f->ImagenMeteoActual, "Meteo1");
        f->tb_ValorMeteo->SetPosition(87);
        EXPECT_EQ(f->ImagenMeteoActual, "Meteo4");
        f->tb_ValorMeteo->SetPosition(88);
        EXPECT_EQ(f->ImagenMeteoActual, "Meteo5");
        f->bcb_MeteoAleatoria->Click();
        EXPECT_TRUE(f->bcb_MeteoAleatoria->Checked());
        EXPECT_EQ(f->ImagenMeteoActual, "Meteo6");
        EXPECT_FALSE(f->tb_ValorMeteo->Enabled());
        f->cb_tipo->SetItemIndex(0);
        // The change handler is called directly after the index is set, as is done for cb_Bots
        // below.
        f->cb_tipoChange();
        EXPECT_FALSE(f->l_VueltasCarrera->Visible());
        // Five bots make the missing bot set an error; with none, the race would be accepted
        // without it.
        f->tb_NumBots->SetPosition(5);
        f->sb_Jugar->Click();
        EXPECT_EQ(f->ActiveControl(), f->cb_jugador);
        f->cb_jugador->SetText("A");
        f->sb_Jugar->Click();
        f->cb_jugador->SetText("PEPE");
        f->sb_Jugar->Click();
        EXPECT_EQ(f->ActiveControl(), f->cb_circuito);
        f->cb_circuito->SetItemIndex(0);
        f->sb_Jugar->Click();
        EXPECT_EQ(f->ActiveControl(), f->cb_Bots);
        Capturar(*f, "carrera_rapida");
        // Four refusals so far, and none may have closed the dialog.
        EXPECT_EQ(f->ModalResult(), mrNone);
        f->cb_Bots->SetItemIndex(0);
        f->cb_BotsChange();
        EXPECT_EQ(f->tb_NumBots->Max(), 12);
        f->sb_Jugar->Click();
    });
    EXPECT_EQ(r, 1);
    // One message for each refused click, in order: empty name, one-character name, no circuit, no
    // bot set. The fifth click is accepted and adds none.
    EXPECT_EQ(mensajes, (std::vector<std::string>{Mensaje("m322"), Mensaje("m339"), Mensaje("m323"), Mensaje("m324")}));
}

TEST_F(Dialogos, GameCreationKeepsThePlayersEvenWithoutATeamAndRefusesBadPorts) {
    auto* f = new TF_CrearPartida(nullptr);
    IniFile ini(dir.path() / "Brakkon.ini", IniFile::Mode::WriteThrough);
    f->Configuracion = &ini;
    // Starting at 6 with a limit of 8, five clicks left stop at 4, nine clicks right stop at 8,
    // and one more left gives the 7 expected in the file.
    f->MaxJugadores = 6;
    f->LimiteJugadores = 8;
    int expulsiones = 3;
    f->Expulsiones = &expulsiones;
    // Set before showing, to prove that opening the dialog blanks an earlier password.
    f->te_Contrasenya->SetText("secreto");
    const int r = Mostrar(*f, [&] {
        EXPECT_EQ(f->te_Contrasenya->Text(), "");
        EXPECT_EQ(f->l_MaxJugadores->Caption(), "06");
        for (int i = 0; i < 5; ++i) f->ib_MaxJugIzq->Click();
        EXPECT_EQ(f->l_MaxJugadores->Caption(), "04");
        for (int i = 0; i < 9; ++i) f->ib_MaxJugDer->Click();
        EXPECT_EQ(f->l_MaxJugadores->Caption(), "08");
        f->ib_MaxJugIzq->Click();
        f->sb_crear->Click();  // no team
        // The count is stored even though this click is refused for lack of a team, so saving has
        // to come before that check.
        EXPECT_EQ(ini.ReadInteger("Conexiones", "MaxJugadores", 0), 7);
        EXPECT_EQ(f->ActiveControl(), f->te_Equipo);
        f->te_Equipo->SetText("Minardi");
        // Two numbers outside 1 to 65535 and one text that is no number; each must leave the
        // dialog open.
        for (const char* puerto : {"0", "70000", "abc"}) {
            f->te_Puerto->SetText(puerto);
            f->sb_crear->Click();
            EXPECT_EQ(f->ModalResult(), mrNone) << puerto;
        }
        Capturar(*f, "crear_partida");
        f->te_Puerto->SetText("6501");
        f->sb_crear->Click();
    });
    EXPECT_EQ(r, 1);
    EXPECT_EQ(f->Puerto, 6501);
    // Creating the game resets the caller's counter through the pointer, from 3 to 0.
    EXPECT_EQ(expulsiones, 0);
    // One message for the missing team plus one for each of the three bad ports.
    ASSERT_EQ(mensajes.size(), 4u);
    EXPECT_EQ(mensajes[0], Mensaje("m46"));
}

}  // namespace
