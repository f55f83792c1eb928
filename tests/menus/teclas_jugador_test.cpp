/*
 * Drives the page where a player sets his keys and joystick buttons. SetUp builds a bare form
 * whose controls carry the names in EditsTeclas and SelectoresBoton, then EnlazarTeclasJugador
 * ties them to the driver's car through callbacks. The tests press keys or click arrows and read
 * the result in the car, the captions, the focus and `avisos`, where warnings are gathered. A
 * second driver, shown as BETO, is there to share keys with.
 */
#include "menus/teclas_jugador.h"

#include <gtest/gtest.h>

#include "engine/coche/coche.h"
#include "engine/comun/nombres_teclas.h"
#include "lang/textos_idioma.h"
#include "platform/core/clock.h"
#include "platform/forms/driver.h"
#include "platform/forms/forms.h"
#include "platform/input/vk.h"
#include "platform/core/rtl_strings.h"
#include "tests/menus/coche_menus.h"

namespace {

struct Teclas : ::testing::Test, MundoMenus {
    plat::FakeClock reloj;
    plat::ScopedClock scoped{reloj};
    plat::TForm* pagina = nullptr;
    TCoche* coche = nullptr;
    TCoche* otro = nullptr;  // another driver at this keyboard

    void SetUp() override {
        coche = Coche("ana");
        pagina = new plat::TForm(nullptr);
        pagina->SetName("pagina");
        pagina->SetBounds(0, 0, 600, 400);
        int y = 0;
        for (const EditTecla& e : EditsTeclas) {
            auto* edit = new plat::TEdit(pagina);
            edit->SetName(e.Edit);
            // The first edit sits at 25 and the next ones 25 lower each, so these edits, 21 high,
            // do not overlap.
            edit->SetBounds(10, y += 25, 100, 21);
            auto* titulo = new plat::TLabel(pagina);
            titulo->SetName(e.Titulo);
            titulo->SetCaption(std::string(" ") + e.Titulo + " ");
        }
        auto* oculto = new plat::TEdit(pagina);
        oculto->SetName("e_SetFocus");
        for (const SelectorBoton& s : SelectoresBoton)
            for (const char* n : {s.Etiqueta, s.Izquierda, s.Derecha}) {
                auto* c = new plat::TLabel(pagina);
                c->SetName(n);
            }
        otro = Coche("beto", false, true, 2);
        // Binding comes after the named controls exist. The callbacks read `coche` and `otro` when
        // they are called, so they see the fixture's current values.
        EnlazarTeclasJugador(
            *pagina, [this] { return coche; }, [this](const std::string& t) { avisos.push_back(t); },
            [] { return TeclasAtajo{}; }, [this] { return std::vector<const TCoche*>{otro}; });
        pagina->Show();
    }
    // The form was made without an owner, so the fixture frees it itself.
    void TearDown() override { pagina->Free(); }
    std::vector<std::string> avisos;
    template <class T>
    T* Control(const char* n) {
        return pagina->Find<T>(n);
    }
};

}  // namespace

// A key another action uses is taken all the same, and the player is told
// every other thing it does: another of his actions, one of the program's,
// another driver's at this keyboard (named).
TEST_F(Teclas, AKeyAnotherActionUsesIsTakenAndWarnedOf) {
    TeclasConduccion& t = coche->Perfil.Teclas;
    t.TeclaAcelerar = 'W';
    t.TeclaFrenar = 'S';
    // Left, right, accelerate, brake, restart, information, box, KERS, DRS.
    otro->Perfil.Teclas = {'1', '2', 'O', '3', '4', '5', '6', 'W', '7'};
    // Trimmed, since the expected warning joins the uses with a bare comma and space.
    auto uso = [](const char* clave) { return rtl::Trim(Mensaje(clave)); };
    // The cases share one profile and run in order, each leaving its key stored. The first leaves
    // W on both accelerate and brake; the next three move brake on to 112, O and Z, so when W is
    // pressed again in accelerate only BETO's KERS shares it.
    const struct {
        const char* edit;
        uint16_t tecla;
        std::string aviso;  // "" for none
    } casos[] = {
        {"te_Frenar", 'W', uso("tecla_acelerar") + ", " + uso("tecla_kers") + " (BETO)"},
        {"te_Frenar", 112, uso("m18b")},                    // the program's help key
        {"te_Frenar", 'O', uso("tecla_acelerar") + " (BETO)"},
        {"te_Frenar", 'Z', ""},                             // nobody's
        {"te_Acelerar", 'W', uso("tecla_kers") + " (BETO)"},  // its own key again
    };
    for (const auto& c : casos) {
        avisos.clear();
        // Focus is set for each case because a stored key moves it on to the next edit.
        Control<plat::TEdit>(c.edit)->SetFocus();
        plat::drive::Key(c.tecla);
        // A free key expects no warning at all, not one with an empty list of uses.
        const std::vector<std::string> esperado =
            c.aviso.empty() ? std::vector<std::string>{} : std::vector<std::string>{Mensaje("tecla_repetida") + c.aviso};
        EXPECT_EQ(avisos, esperado) << c.edit << " " << c.tecla;
    }
    EXPECT_EQ(t.TeclaFrenar, 'Z');
    EXPECT_EQ(t.TeclaAcelerar, 'W');
    // The lines a save asks about: each shared key once, the program's first.
    t.TeclaInfo = 112;
    // Brake is Z by now and shared with nobody, so two lines remain: W for accelerate and BETO's
    // KERS, 112 for the program and this driver's information key. Each line ends in a carriage
    // return.
    EXPECT_EQ(TeclasRepetidasPiloto(*coche, TeclasAtajo{}, {otro}),
              NombreTecla('W') + ": " + uso("tecla_acelerar") + ", " + uso("tecla_kers") + " (BETO)\r" +
                  NombreTecla(112) + ": " + uso("m18b") + ", " + uso("tecla_info") + "\r");
}

TEST_F(Teclas, AKeyIsStoredShownAndTheFocusMovesOn) {
    auto* acelerar = Control<plat::TEdit>("te_Acelerar");
    acelerar->SetFocus();
    plat::drive::Key(120);  // F9
    EXPECT_EQ(coche->Perfil.Teclas.TeclaAcelerar, 120);
    EXPECT_TRUE(coche->Perfil.CambiosControles);
    EXPECT_EQ(acelerar->Text(), NombreTecla(120));
    // The limit equals the length of the key's name, so it changes with the key shown.
    EXPECT_EQ(acelerar->MaxLength(), static_cast<int>(acelerar->Text().size()));
    EXPECT_TRUE(Control<plat::TEdit>("te_Frenar")->Focused());
    // A letter's character does not follow the focus into the next edit.
    plat::drive::Key('K');
    // K went to brake without a new SetFocus, because F9 had moved the focus there.
    EXPECT_EQ(coche->Perfil.Teclas.TeclaFrenar, 'K');
    EXPECT_EQ(Control<plat::TEdit>("te_Izquierda")->Text(), "");
    // The chain ends in the hidden edit.
    Control<plat::TEdit>("te_drs")->SetFocus();
    plat::drive::Key(65);
    EXPECT_EQ(coche->Perfil.Teclas.TeclaDRS, 65);
    EXPECT_TRUE(Control<plat::TEdit>("e_SetFocus")->Focused());
}

TEST_F(Teclas, ButtonChoosersWrapRoundTheirRange) {
    struct Caso {
        const char* flecha;
        // A pointer to member lets one table cover the different button fields of the car.
        int16_t TCoche::*boton;
        int desde, hasta;
        const char* texto;
    };
    // The accelerator runs from 1 to 18, where 17 is stick up and 18 stick down, and the brake
    // also passes from 16 into 17. KERS ends at 16, so its right arrow wraps from 16 to 1.
    const Caso casos[] = {
        {"ib_AceleradorDer", &TCoche::TeclaAcelerarJoy, 18, 1, "boton 1"},
        {"ib_AceleradorIzq", &TCoche::TeclaAcelerarJoy, 1, 18, "abajo"},
        {"ib_FrenoDer", &TCoche::TeclaFrenarJoy, 16, 17, "arriba"},
        {"ib_KersDer", &TCoche::TeclaKersJoy, 16, 1, "boton 1"},
        {"ib_KersIzq", &TCoche::TeclaKersJoy, 1, 16, "boton 16"},
        {"ib_DrsDer", &TCoche::TeclaDRSJoy, 4, 5, "boton 5"},
    };
    for (const Caso& k : casos) {
        coche->*k.boton = static_cast<int16_t>(k.desde);
        Control<plat::TControl>(k.flecha)->Click();
        EXPECT_EQ(coche->*k.boton, k.hasta) << k.flecha;
    }
    // Each label shows its last case: KERS went from 1 to 16, the accelerator from 1 to 18 and the
    // brake from 16 to 17.
    EXPECT_EQ(Control<plat::TControl>("l_kers_joystick")->Caption(), "boton 16");
    EXPECT_EQ(Control<plat::TControl>("l_acelerador")->Caption(), "abajo");
    EXPECT_EQ(Control<plat::TControl>("l_freno")->Caption(), "arriba");
}

TEST_F(Teclas, CaptionsOfStoredButtons) {
    EXPECT_EQ(TextoSelector(0, "boton 3"), "boton 3");  // a stored 0 keeps the caption
    // 19 is past the last choice, 18, so the given caption comes back unchanged.
    EXPECT_EQ(TextoSelector(19, "x"), "x");
    RotularBotones(*pagina, nullptr);
    // With no car the labels get default captions, button 7 for DRS.
    EXPECT_EQ(Control<plat::TControl>("l_drs_joystick")->Caption(), "boton 7");
    coche->TeclaInfoJoy = 0;
    coche->TeclaAcelerarJoy = 17;
    RotularBotones(*pagina, coche);
    // Information holds 0, so its label reads button 4 rather than a number 0.
    EXPECT_EQ(Control<plat::TControl>("l_info_joystick")->Caption(), "boton 4");
    EXPECT_EQ(Control<plat::TControl>("l_acelerador")->Caption(), "arriba");
    // In the words of the language loaded.
    PonerTextoIdioma("Mensajes", "boton_joystick", "button");
    PonerTextoIdioma("Mensajes", "boton_abajo", "stick down");
    RotularBotones(*pagina, nullptr);
    // The words are looked up at each call, so the same page changes language without being built
    // again.
    EXPECT_EQ(Control<plat::TControl>("l_drs_joystick")->Caption(), "button 7");
    coche->TeclaAcelerarJoy = 18;
    RotularBotones(*pagina, coche);
    EXPECT_EQ(Control<plat::TControl>("l_acelerador")->Caption(), "stick down");
    // The table of texts outlives this test, so the built-in ones are put back for the tests that
    // follow.
    RestablecerTextosIdioma();
}
