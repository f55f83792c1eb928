// The main form's record switch and button: a recording of the running
// session starts, is written when it stops or when the session is left,
// and a write that fails keeps the lines and says so.
#include "engine/vueltas/repeticion.h"
#include "lang/textos_idioma.h"
#include "menus/grabacion_repeticion.h"
#include "shell/mensaje.h"
#include "shell/principal.h"
#include "tests/menus/coche_menus.h"
#include "tests/menus/dialogo_fixture.h"

namespace {

using namespace plat;

// Gives each test a main form with a running session of one human and one bot, the record button
// and its mark. Message boxes are answered by code, and their texts are kept in mensajes for
// checking.
class GrabacionPrincipal : public DialogosMenusTest {
protected:
    void SetUp() override {
        DialogosMenusTest::SetUp();
        // The button, the label and the session are in place before EnlazarRepeticiones, which is
        // handed only the form.
        f = new TF_Principal(nullptr);
        rec = new TSpeedButton(f);
        rec->SetName("sb_rec");
        l_rec = new TLabel(f);
        l_rec->SetName("l_rec");
        f->Sesion = std::make_unique<SesionCarrera>();
        f->Sesion->ListaCoches = {mundo.Coche("ANA", false, true, 1), mundo.Coche("BOT", true, false, 2)};
        f->VueltasCarrera = 7;
        f->bcb_gasolina->SetChecked(true);
        EnlazarRepeticiones(*f);
        // Notes the text of each message and presses the button numbered respuesta, so no dialog
        // waits for a user.
        Application->SetModalResponder([this](TForm& form) -> TModalResult {
            auto& m = dynamic_cast<TF_Mensaje&>(form);
            mensajes.push_back(m.l_Texto->Caption());
            m.Boton(respuesta)->Click();
            return mrNone;
        });
    }
    void TearDown() override {
        // The recording lives outside the fixture, so without this reset the next test would meet
        // it.
        RepeticionActual.reset();
        DialogosMenusTest::TearDown();
    }
    std::vector<std::string> Repeticiones() const { return plat::Base().ListFiles("Repeticiones", "*.zvk"); }

    MundoMenus mundo;
    TF_Principal* f = nullptr;
    TSpeedButton* rec = nullptr;
    TLabel* l_rec = nullptr;
    std::vector<std::string> mensajes;
    int respuesta = 1;
};

TEST_F(GrabacionPrincipal, TheButtonStartsAndWritesARecording) {
    rec->Click();
    ASSERT_TRUE(f->bcb_repeticion->Checked());
    ASSERT_TRUE(RepeticionActual);
    EXPECT_EQ(RepeticionActual->Jugadores.size(), 2u);
    EXPECT_EQ(RepeticionActual->VueltasCarrera, 7);
    EXPECT_EQ(RepeticionActual->OpcionGasolina, "S");
    // The mark is bright while recording, dim once stopped.
    EXPECT_EQ(l_rec->Font().Color, ColorRecEncendido);
    // Gives the stop below something to write; a successful write then empties the list.
    RepeticionActual->Lineas = {"a", "b", "c"};

    rec->Click();
    EXPECT_FALSE(f->bcb_repeticion->Checked());
    EXPECT_EQ(l_rec->Font().Color, ColorRecApagado);
    EXPECT_EQ(Repeticiones().size(), 1u);
    EXPECT_TRUE(RepeticionActual->Lineas.empty());
    EXPECT_TRUE(mensajes.empty());
}

TEST_F(GrabacionPrincipal, AFailedWriteKeepsTheLinesAndSaysSo) {
    f->bcb_repeticion->Click();
    ASSERT_TRUE(f->bcb_repeticion->Checked());
    RepeticionActual->Lineas = {"a", "b"};
    // A plain file takes the folder's name, so no replay can be created inside it.
    mundo.dir.write("Repeticiones", "a file where the folder should be");
    f->bcb_repeticion->Click();
    EXPECT_FALSE(f->bcb_repeticion->Checked());
    EXPECT_EQ(mensajes, std::vector{MensajeGrabacionFallida()});
    // The two lines are still in memory, whereas a successful stop would have emptied them.
    EXPECT_EQ(RepeticionActual->Lineas.size(), 2u);
}

TEST_F(GrabacionPrincipal, LeavingTheSessionAsksToWriteTheRecording) {
    // "sí" to leaving, then to m188 writes the replay; "no" to m188 does not.
    for (const int alGrabar : {1, 3}) {
        mensajes.clear();
        rec->Click();
        RepeticionActual->Lineas = {"a"};
        // Files from the earlier pass stay on disk, so the check compares the difference and not
        // the total.
        const size_t antes = Repeticiones().size();
        respuesta = 1;
        // Replaces the responder from SetUp because the two questions need different answers. The
        // text is stored before the button is chosen, so a size of 1 means the first question,
        // which gets button 1; the second gets alGrabar.
        Application->SetModalResponder([&](TForm& form) -> TModalResult {
            auto& m = dynamic_cast<TF_Mensaje&>(form);
            mensajes.push_back(m.l_Texto->Caption());
            m.Boton(mensajes.size() == 1 ? 1 : alGrabar)->Click();
            return mrNone;
        });
        f->sb_salirClick();
        EXPECT_EQ(mensajes, (std::vector{Mensaje("m14"), Mensaje("m188")}));
        EXPECT_EQ(Repeticiones().size(), antes + (alGrabar == 1 ? 1 : 0));
        // Switched off, so that the click at the start of the next pass starts a recording instead
        // of stopping one.
        f->bcb_repeticion->SetChecked(false);
    }
}

}  // namespace
