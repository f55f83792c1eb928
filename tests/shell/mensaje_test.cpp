// The message box, the wait box and the fatal path, answered by a scripted
// responder as the player would answer them.
#include "lang/textos_idioma.h"
#include "shell/mensaje.h"

#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/paths.h"
#include "shell/estado_programa.h"
#include "shell/principal.h"
#include "tests/platform/forms/forms_fixture.h"
#include "tests/support/support.h"

namespace {

using namespace plat;

// The boxes depend on global flags, so these are set to known values before each test and the
// shared ones are put back afterwards.
class MensajeTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        EsServidorDedicado = false;
        MinimizadoEnBandeja = false;
        // The character set changes the width of the box, so the size checks need a fixed one.
        CharSetIdioma = 1;
        PaginaCarreraActiva = nullptr;
        TerminadoConError = false;
    }
    void TearDown() override {
        EsServidorDedicado = false;
        MinimizadoEnBandeja = false;
        CharSetIdioma = 1;
        PaginaCarreraActiva = nullptr;
        FormsTest::TearDown();
    }
    // Answers the next box with a key; records whether the key closed it.
    void AnswerWithKey(char key) {
        // Returning mrNone leaves the answer the key gave. If the key did nothing, mrCancel closes
        // the box so that the call still returns, and closedByKey stays false.
        Application->SetModalResponder([this, key](TForm& f) {
            ++shown;
            char k = key;
            Application->DispatchKeyPress(k);
            closedByKey = f.ModalResult() != mrNone;
            return closedByKey ? mrNone : mrCancel;
        });
    }
    int shown = 0;
    bool closedByKey = false;
    testsupport::TempDir dir;
    ScopedBase base{dir.path()};
};

// A lone button takes Enter, Escape (27) and space. With a first and third button, Enter gives 1
// and Escape 3, while space does nothing and the 3 comes from the cancel that follows. If there is
// a second button beside the first, Enter gives 2.
TEST_F(MensajeTest, KeysAnswerBothShapesOfBox) {
    struct Case {
        const char* b1;
        const char* b2;
        const char* b3;
        char key;
        int result;
        bool closes;
    } cases[] = {
        {"", "aceptar", "", '\r', 2, true}, {"", "aceptar", "", 27, 2, true},  {"", "aceptar", "", ' ', 2, true},
        {"si", "", "no", '\r', 1, true},    {"si", "", "no", 27, 3, true},      {"si", "", "no", ' ', 3, false},
        {"si", "tal vez", "", '\r', 2, true},
    };
    for (const auto& c : cases) {
        AnswerWithKey(c.key);
        EXPECT_EQ(MostrarMensaje("Pregunta", c.b1, c.b2, c.b3), c.result) << c.b1 << c.b2 << c.b3 << int(c.key);
        EXPECT_EQ(closedByKey, c.closes) << c.b1 << c.b2 << c.b3 << int(c.key);
    }
}

TEST_F(MensajeTest, ClickedButtonIsReturnedAndEmptyCaptionsAreHidden) {
    Application->SetModalResponder([](TForm& f) {
        // The cast to a reference throws if another form turns up, so a wrong box cannot pass
        // unnoticed.
        auto& m = dynamic_cast<TF_Mensaje&>(f);
        EXPECT_TRUE(m.sb_Boton1->Visible());
        EXPECT_FALSE(m.sb_Boton2->Visible());
        // The second button has a companion control that has to disappear with it.
        EXPECT_FALSE(m.s_Boton2->Visible());
        EXPECT_EQ(m.sb_Boton3->Caption(), "no");
        drive::Click(*m.sb_Boton3);
        // The click has already set the answer, and mrNone leaves it alone.
        return mrNone;
    });
    EXPECT_EQ(MostrarMensaje("Pregunta", "si", "", "no"), 3);
    // The box is kept for the next call.
    ASSERT_NE(F_Mensaje, nullptr);
    EXPECT_FALSE(F_Mensaje->Visible());
}

// A lone button stands in the middle of the box whatever number it answers
// for; a pair stands side by side about the middle. The click answers the
// button's own number.
TEST_F(MensajeTest, ALoneButtonIsCentredAndAPairFlanksTheCentre) {
    struct Caso {
        const char *b1, *b2, *b3;
        int pulsado;
    } casos[] = {{"aceptar", "", "", 1}, {"", "aceptar", "", 2}, {"", "", "cancelar", 3}, {"si", "", "no", 1},
                 {"si", "", "no", 3}};
    for (const Caso& c : casos) {
        std::vector<int> medios;
        int ancho = 0;
        Application->SetModalResponder([&](TForm& f) {
            auto& m = dynamic_cast<TF_Mensaje&>(f);
            // Measured while the box is open, before the click that answers it.
            ancho = m.ClientWidth();
            for (int n = 1; n <= 3; ++n)
                if (m.Boton(n)->Visible()) medios.push_back(m.Boton(n)->Left() + m.Boton(n)->Width() / 2);
            drive::Click(*m.Boton(c.pulsado));
            return mrNone;
        });
        EXPECT_EQ(MostrarMensaje("Un aviso bastante largo para ensanchar la caja", c.b1, c.b2, c.b3), c.pulsado)
            << c.b1 << c.b2 << c.b3;
        if (medios.size() == 1) {
            // One pixel of tolerance covers the halves lost in whole-number division.
            EXPECT_NEAR(medios[0], ancho / 2, 1) << c.b1 << c.b2 << c.b3;
        } else {
            ASSERT_EQ(medios.size(), 2u);
            // Two middles at equal distances from the centre add up to the full width. The next
            // check adds that the lower number stands on the left.
            EXPECT_NEAR(medios[0] + medios[1], ancho, 2) << c.b1 << c.b3;
            EXPECT_LT(medios[0], medios[1]);
        }
    }
}

// Closing gives 2 when the second button stands alone and 3 for a yes and no pair, so a question
// closed without an answer counts as "no".
TEST_F(MensajeTest, ClosedWithoutAButtonGivesTheCancelChoice) {
    Application->SetModalResponder([](TForm&) { return mrCancel; });
    EXPECT_EQ(MostrarMensaje("Texto", "", "aceptar", ""), 2);
    EXPECT_EQ(MostrarMensaje("Texto", "si", "", "no"), 3);
}

// The caller still gets an answer, the same one as for a closed box, while the responder is never
// asked. Callers therefore need no check of their own for these two states.
TEST_F(MensajeTest, NotShownOnADedicatedServerNorMinimised) {
    Application->SetModalResponder([this](TForm&) {
        ++shown;
        return mrOk;
    });
    EsServidorDedicado = true;
    EXPECT_EQ(MostrarMensaje("Texto", "", "aceptar", ""), 2);
    EXPECT_EQ(MostrarMensaje("Texto", "si", "", "no"), 3);
    EsServidorDedicado = false;
    MinimizadoEnBandeja = true;
    EXPECT_EQ(MostrarMensaje("Texto", "", "aceptar", ""), 2);
    EXPECT_EQ(shown, 0);
}

TEST_F(MensajeTest, BoxSizeFollowsTheLabel) {
    struct Case {
        int label, charset, width;
    } cases[] = {{10, 1, 50}, {300, 1, 340}, {300, 128, 400}, {950, 1, 990}, {950, 128, 1180}};
    for (const auto& c : cases) {
        CharSetIdioma = static_cast<uint8_t>(c.charset);
        EXPECT_EQ(TamanoCaja(c.label, 20, 90), (TPoint{c.width, 110})) << c.label;
    }
    Application->SetModalResponder([](TForm& f) {
        auto& m = dynamic_cast<TF_Mensaje&>(f);
        // Packs two widths into one number that can be read after the box closes: 340 and 300
        // become 3400300.
        m.SetTag(m.ClientWidth() * 10000 + m.l_Texto->Width());
        return mrOk;
    });
    CharSetIdioma = 1;
    MostrarMensaje("a", "", "aceptar", "");
    // A one-letter text still gets a label 300 wide, the lower limit.
    EXPECT_EQ(F_Mensaje->Tag(), 340 * 10000 + 300);
    MostrarMensaje(std::string(400, 'W'), "", "aceptar", "");
    // A very long line stops at 950, the upper limit, which makes the box 990 wide.
    EXPECT_EQ(F_Mensaje->Tag(), 990 * 10000 + 950);
    CharSetIdioma = 128;
    MostrarMensaje("a", "", "aceptar", "");
    // Only the box grows with character set 128; the label keeps its 300.
    EXPECT_EQ(F_Mensaje->Tag(), 400 * 10000 + 300);
}

TEST_F(MensajeTest, LinesMakeTheBoxTaller) {
    // `one` doubles as the marker of the first call: while it is zero the height goes there,
    // afterwards into `three`.
    int one = 0, three = 0;
    Application->SetModalResponder([&](TForm& f) {
        (one ? three : one) = f.ClientHeight();
        return mrOk;
    });
    MostrarMensaje("una", "", "aceptar", "");
    MostrarMensaje("una\r\ndos\r\ntres", "", "aceptar", "");
    EXPECT_GT(three, one);
    // The buttons keep their distance to the bottom edge.
    EXPECT_EQ(F_Mensaje->ClientHeight() - F_Mensaje->sb_Boton2->Top(), 92 - 51);
}

TEST_F(MensajeTest, CentredOnTheMainFormAndTranslucentWhenSet) {
    F_Principal = new TF_Principal(Application);
    // Placed away from the screen's corner, so centring on the form and centring on the screen
    // give different results.
    F_Principal->SetBounds(100, 50, 800, 600);
    // The setting takes effect at the next message: the file is written again below, between two
    // calls.
    dir.write("Brakkon.ini", "[Pantalla]\r\nVentanasTransparentes=1\r\n");
    TPoint place;
    uint8_t alpha = 0;
    Application->SetModalResponder([&](TForm& f) {
        place = {f.Left(), f.Top()};
        alpha = f.EffectiveAlpha();
        return mrOk;
    });
    MostrarMensaje("Texto", "", "aceptar", "");
    EXPECT_EQ(place.X, 100 + (800 - F_Mensaje->Width()) / 2);
    EXPECT_EQ(place.Y, 50 + (600 - F_Mensaje->Height()) / 2);
    // 216 of 255, so the box stays mostly opaque.
    EXPECT_EQ(alpha, 216);
    // The box is kept between calls, so the blending left by the first message is switched off
    // before the second setting is tried.
    F_Mensaje->SetAlphaBlend(false);
    dir.write("Brakkon.ini", "[Pantalla]\r\nVentanasTransparentes=0\r\n");
    MostrarMensaje("Texto", "", "aceptar", "");
    EXPECT_EQ(alpha, 255);
}

TEST_F(MensajeTest, TheGameKeepsRunningBehindTheBox) {
    int idles = 0;
    Application->OnIdle = [&](TObject*, bool& done) {
        done = true;
        // Exactly the fifth idle call answers, which shows that the loop kept giving idle time
        // while the box was open.
        if (++idles == 5) F_Mensaje->sb_Boton2->Click();
    };
    // mrNone leaves the box open, so only the click from the idle handler can end the call.
    Application->SetModalResponder([](TForm&) { return mrNone; });
    EXPECT_EQ(MostrarMensaje("Texto", "", "aceptar", ""), 2);
    EXPECT_EQ(idles, 5);
}

// The wait box stays on top, so a message has to remove it first or it could cover the question.
TEST_F(MensajeTest, AMessageClosesTheWaitBox) {
    MostrarEspera("Cargando");
    ASSERT_NE(F_Espera, nullptr);
    Application->SetModalResponder([](TForm&) { return mrOk; });
    MostrarMensaje("Texto", "", "aceptar", "");
    EXPECT_EQ(F_Espera, nullptr);
}

TEST_F(MensajeTest, WaitBoxShowsReplacesAndGoes) {
    MostrarEspera("Cargando");
    ASSERT_NE(F_Espera, nullptr);
    EXPECT_TRUE(F_Espera->Visible());
    EXPECT_EQ(F_Espera->l_Texto->Caption(), "Cargando");
    EXPECT_EQ(F_Espera->ClientWidth(), 290);
    EXPECT_EQ(Screen->Cursor(), crHourGlass);
    TF_Espera* first = F_Espera;
    MostrarEspera(std::string(300, 'W'));
    // A second call changes the text and size of the same window and does not open another.
    EXPECT_EQ(F_Espera, first);
    // The long text reaches the same label limit as in the message box: 950 + 40.
    EXPECT_EQ(F_Espera->ClientWidth(), 990);
    OcultarEspera();
    EXPECT_EQ(F_Espera, nullptr);
    EXPECT_EQ(Screen->Cursor(), crDefault);
    // Without a wait box only the cursor is restored.
    Screen->SetCursor(crHourGlass);
    // Hiding twice is harmless, so callers need not know whether a wait box is open.
    OcultarEspera();
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST_F(MensajeTest, WaitBoxOnTheRacePageOnlyForItsThreeTexts) {
    // Stands in for the race page being active. TearDown removes it.
    PaginaCarreraActiva = [] { return true; };
    MostrarEspera("Cargando circuito");
    // This text is not one of the three, so there is neither a box nor an hourglass.
    EXPECT_EQ(F_Espera, nullptr);
    EXPECT_EQ(Screen->Cursor(), crDefault);
    // Taken through Mensaje and not written out, so the check follows the texts of the loaded
    // language.
    for (const std::string& t : {Mensaje("m149"), Mensaje("m201"), Mensaje("m270")}) {
        MostrarEspera(t);
        ASSERT_NE(F_Espera, nullptr) << t;
        EXPECT_EQ(F_Espera->l_Texto->Caption(), t);
    }
    OcultarEspera();
}

TEST_F(MensajeTest, WaitBoxNotShownOnADedicatedServer) {
    EsServidorDedicado = true;
    MostrarEspera("Cargando");
    EXPECT_EQ(F_Espera, nullptr);
}

TEST_F(MensajeTest, WaitBoxStaysInFront) {
    // Another always-on-top window (a message box, say) opened while the wait box shows.
    auto* other = MakeForm("F_Otra", 0, 0, 200, 200);
    // Both windows have the same style, so the style alone does not decide which one is in front.
    other->SetFormStyle(fsStayOnTop);
    MostrarEspera("Cargando");
    // The last entry of the order is the window in front.
    ASSERT_EQ(Screen->ZOrder().back(), F_Espera);
    // It comes up in front with the focus: the wait box goes back in front.
    other->Show();
    // The focus and the front place are separate: the other window keeps the first while the wait
    // box takes back the second.
    EXPECT_EQ(Screen->ActiveForm(), other);
    EXPECT_EQ(Screen->ZOrder().back(), F_Espera);
    // What keeps it there is its own handler: without it the other window stays in front.
    other->Hide();
    auto handler = F_Espera->OnDeactivate;
    F_Espera->OnDeactivate = nullptr;
    // The wait box has to be active again, or showing the other window would not deactivate it and
    // the comparison would prove nothing.
    Screen->Activate(F_Espera);
    other->Show();
    EXPECT_EQ(Screen->ZOrder().back(), other);
    // Put back before hiding, so the box goes away with its handlers as they were.
    F_Espera->OnDeactivate = handler;
    OcultarEspera();
}

TEST_F(MensajeTest, DraggedByItsFrame) {
    MostrarEspera("Cargando");
    TF_Espera& f = *F_Espera;
    // Three pixels in from the corner lies on the frame, the part that can be dragged.
    const int x = f.Left() + 3, y = f.Top() + 3;
    const TPoint start{f.Left(), f.Top()};
    drive::Drag(x, y, x + 40, y + 25);
    // The box moves by as much as the mouse did, 40 across and 25 down, so the grabbed point stays
    // under the pointer.
    EXPECT_EQ((TPoint{f.Left(), f.Top()}), (TPoint{start.X + 40, start.Y + 25}));
    // Another button does nothing.
    Application->DispatchMouseDown(mbRight, f.Left() + 3, f.Top() + 3);
    Application->DispatchMouseMove(f.Left() + 50, f.Top() + 50, ssRight);
    Application->DispatchMouseUp(mbRight, f.Left() + 50, f.Top() + 50);
    EXPECT_EQ((TPoint{f.Left(), f.Top()}), (TPoint{start.X + 40, start.Y + 25}));
    OcultarEspera();
}

TEST_F(MensajeTest, FatalErrorStopsTheFramesShowsTheTextAndEndsTheLoop) {
    // In a child process: the fatal path ends the program's message loop.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        F_Principal = new TF_Principal(Application);
        // Started by hand, so that finding it stopped afterwards means something.
        F_Principal->DXTimer.SetEnabled(true);
        std::string seen;
        Application->SetModalResponder([&](TForm& f) {
            seen = dynamic_cast<TF_Mensaje&>(f).l_Texto->Caption();
            return mrOk;
        });
        int idles = 0;
        Application->OnIdle = [&](TObject*, bool& done) {
            done = true;
            // Only the first idle call fails, so a later one before the loop ends cannot raise the
            // error again.
            if (++idles == 1) SalirConError("Falta el fichero");
        };
        Application->Run();
        const bool ok = seen == "Falta el fichero" && !F_Principal->DXTimer.Enabled() && TerminadoConError;
        // Leaves at once, without running the test framework's own ending in the child. The code
        // 42 cannot be confused with an ordinary 0 or 1.
        std::_Exit(ok ? 42 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // A child killed by a signal has no exit code and fails here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 42);
}

TEST_F(MensajeTest, FatalErrorOnADedicatedServerIsSilent) {
    EsServidorDedicado = true;
    Application->SetModalResponder([this](TForm&) {
        ++shown;
        return mrOk;
    });
    // No message loop runs here, so the call returns to the test and the only trace is the request
    // to terminate.
    SalirConError("Falta el fichero");
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(Application->Terminated());
}

}  // namespace
