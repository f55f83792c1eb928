// Every message box the program raises from inside one of its modal
// dialogs, answered as a player answers it: a click on its button, Enter,
// or Esc. The box made once at start-up is shown again inside the dialog's
// own modal run; it must take the keyboard and the mouse from the dialog
// behind it, and the dialog must go on waiting (or close, for a "yes")
// with its own input back.
#include <functional>
#include <string>
#include <vector>

#include "app/enlace/enlazar_subsistemas.h"
#include "editor/abrir_editor.h"
#include "lang/textos_idioma.h"
#include "menus/dialogos_menus.h"
#include "menus/pagina_box.h"
#include "menus/garaje_programa.h"
#include "shell/f_campeonatos_sulka.h"
#include "shell/f_crear_campeonato.h"
#include "tests/support/servicio_local.h"
#include "shell/f_set_ups.h"
#include "shell/f_controles_crear_circuito.h"
#include "shell/mensaje.h"
#include "tests/app/enlace/programa_prueba.h"
#include "web/dialogos_campeonatos.h"

namespace {

using namespace plat;

enum class Respuesta { Clic, Enter, Esc };

const char* Nombre(Respuesta r) { return r == Respuesta::Clic ? "click" : r == Respuesta::Enter ? "Enter" : "Esc"; }

class MensajesAnidados : public pruebas::ProgramaPrueba {
protected:
    void SetUp() override {
        ProgramaPrueba::SetUp();
        jugador.cerrarMensajes = false;
    }
    // The local stand-in of the web service lists the sponsored events.
    void Configurar(IniFile& ini) override {
        testsupport::ServicioLocal& servicio = testsupport::ServicioCompartido();
        servicio.Apuntar(ini);
    }
    void Enlazar() override {
        InstalarDialogosMenus();
        InstalarDialogosCampeonatos();
        EnlazarAlArrancar();
    }
    // The box waiting now answered the player's way: a click on its first
    // shown button (the "sí" of a question, the notice's lone one), Enter or Esc.
    void Contestar(Respuesta r) {
        switch (r) {
            case Respuesta::Clic:
                for (int n = 1; n <= 3; ++n)
                    if (F_Mensaje->Boton(n)->Visible()) {
                        PulsarEn("F_Mensaje", "sb_Boton" + std::to_string(n));
                        return;
                    }
                ADD_FAILURE() << "a box without buttons";
                return;
            case Respuesta::Enter: Tecla(VK_RETURN); return;
            case Respuesta::Esc: Tecla(VK_ESCAPE); return;
        }
    }
    TControlesEditor& Controles() { return ControlesEditor(*F_ControlesCrearCircuito); }
    // The editor with the sample circuit loaded, its view waiting.
    void EditorConMuestra() {
        Pulsar("l_EditorCircuitos");
        ASSERT_TRUE(EsperarModal("F_CrearCircuito"));
        TControlesEditor& c = Controles();
        ASSERT_TRUE(CargarCircuitoEditor(c, "Brakkonring", c.Entorno));
    }
};

// One dialog and the box raised inside it.
struct Caso {
    const char* nombre;
    const char* dialogo;  // the form that waits behind the box
    const char* clave;    // the box's text
    // Opens the dialog with the player's input and leaves the box waiting.
    std::function<void()> abrir;
    // What each answer leaves: true when the dialog goes on waiting (a
    // notice read, a "no"), false when the "sí" closed it.
    bool sigueTrasSi;
    // Checks after the answer (may be empty).
    std::function<void(Respuesta)> despues;
    // Leaves whatever still waits, back at the menu.
    std::function<void()> cerrar;
};

// One row per test, so that the shards spread them.
class MensajesAnidadosFila : public MensajesAnidados, public ::testing::WithParamInterface<int> {};

constexpr int kFilas = 11;

TEST_P(MensajesAnidadosFila, TheBoxRaisedInsideTheDialogAnswersAClickEnterAndEsc) {
    auto salirEditor = [this] {
        if (!jugador.EnEspera() || jugador.EnEspera()->Name() != "F_CrearCircuito") return;
        Pulsar(*Controles().bb_salir);
        // Unsaved: "leave all the same?" yes.
        if (jugador.EnEspera() == F_Mensaje) PulsarEn("F_Mensaje", "sb_Boton1");
    };
    const std::vector<Caso> casos = {
        {"quick race with a one-letter player's name", "F_CarreraRapida", "m339",
         [this] {
             Pulsar("l_CarreraRapida");
             ASSERT_TRUE(EsperarModal("F_CarreraRapida"));
             // The name keeps the keyboard while the box is up.
             Rellenar(*F_CarreraRapida->cb_jugador, "P");
             PulsarEn("F_CarreraRapida", "sb_Jugar");
         },
         true,
         [this](Respuesta) {
             // The keys did not reach the dialog behind the box.
             EXPECT_EQ(F_CarreraRapida->cb_jugador->Text(), "P");
         },
         [this] { PulsarEn("F_CarreraRapida", "sb_Cancelar"); }},
        {"game creation without a team", "F_CrearPartida", "m46",
         [this] {
             Pulsar("l_Creditos");
             ASSERT_TRUE(EsperarModal("F_CrearPartida"));
             Rellenar(*F_CrearPartida->te_Equipo, "");
             PulsarEn("F_CrearPartida", "sb_crear");
         },
         true, nullptr, [this] { PulsarEn("F_CrearPartida", "sb_Cancelar"); }},
        {"the editor's undo question", "F_CrearCircuito", "m220",
         [this] {
             EditorConMuestra();
             Pulsar(*Controles().sb_Deshacer);
         },
         true,
         [this](Respuesta r) {
             // "sí" undoes (the circuit is changed), "no" leaves it as loaded.
             EXPECT_EQ(F_CrearCircuito->Editor.CircuitoGrabado, r == Respuesta::Esc);
         },
         salirEditor},
        {"the editor's notice after a save", "F_CrearCircuito", "m218",
         [this] {
             EditorConMuestra();
             Pulsar(*Controles().sb_Grabar);
         },
         true, [this](Respuesta) { EXPECT_TRUE(F_CrearCircuito->Editor.CircuitoGrabado); },
         salirEditor},
        {"the editor's question on leaving unsaved", "F_CrearCircuito", "m221",
         [this] {
             EditorConMuestra();
             // A change made: the undo's "sí".
             Pulsar(*Controles().sb_Deshacer);
             ASSERT_TRUE(EsperarModal("F_Mensaje"));
             PulsarEn("F_Mensaje", "sb_Boton1");
             ASSERT_FALSE(F_CrearCircuito->Editor.CircuitoGrabado);
             Pulsar(*Controles().bb_salir);
         },
         false, nullptr, salirEditor},
        {"the editor's question on leaving unsaved by Esc", "F_CrearCircuito", "m221",
         [this] {
             EditorConMuestra();
             Pulsar(*Controles().sb_Deshacer);
             ASSERT_TRUE(EsperarModal("F_Mensaje"));
             PulsarEn("F_Mensaje", "sb_Boton1");
             Tecla(VK_ESCAPE);
         },
         false, nullptr, salirEditor},
        {"the editor's question on closing unsaved with Alt+F4", "F_CrearCircuito", "m221",
         [this] {
             EditorConMuestra();
             Pulsar(*Controles().sb_Deshacer);
             ASSERT_TRUE(EsperarModal("F_Mensaje"));
             PulsarEn("F_Mensaje", "sb_Boton1");
             Tecla(VK_F4, TShiftState(ssAlt));
         },
         false, nullptr, salirEditor},
        {"set-ups saved without a name", "F_SetUps", "m205",
         [this] {
             CarreraRapida({.bots = 1});
             ASSERT_EQ(Pagina(), "ts_Box");
             Pulsar("sb_guardar");
             ASSERT_TRUE(EsperarModal("F_SetUps"));
             Rellenar(*F_SetUps->e_nombre, "");
             PulsarEn("F_SetUps", "sb_Cargar");
         },
         true, nullptr,
         [this] {
             PulsarEn("F_SetUps", "sb_Salir");
             f().IrAMenu();
         }},
        {"a sponsored championship's user typed with a blank", "F_CampeonatosSulka", "m35",
         [this] {
             Pulsar("sb_sulka");
             ASSERT_TRUE(EsperarModal("F_CampeonatosSulka"));
             auto* d = dynamic_cast<TF_CampeonatosSulka*>(Screen->FindForm("F_CampeonatosSulka"));
             ASSERT_NE(d, nullptr);
             Pulsar(*d->e_usuario);
             Escribir("a b");
         },
         true,
         [](Respuesta) {
             // The blank went nowhere.
             auto* d = dynamic_cast<TF_CampeonatosSulka*>(Screen->FindForm("F_CampeonatosSulka"));
             EXPECT_EQ(d->e_usuario->Text().find(' '), std::string::npos);
         },
         [this] {
             PulsarEn("F_CampeonatosSulka", "sb_Cancelar");
             f().IrAMenu();
         }},
        {"a sponsored championship's login with no user", "F_CampeonatosSulka", "usuario_vacio",
         [this] {
             Pulsar("sb_sulka");
             ASSERT_TRUE(EsperarModal("F_CampeonatosSulka"));
             PulsarEn("F_CampeonatosSulka", "sb_Validar");
         },
         true, nullptr,
         [this] {
             PulsarEn("F_CampeonatosSulka", "sb_Cancelar");
             f().IrAMenu();
         }},
        {"a championship created without a name", "F_CrearCampeonato", "m258",
         [this] {
             CarreraRapida({.bots = 1});
             ASSERT_EQ(Pagina(), "ts_Box");
             Pulsar("sb_circuitos");
             ASSERT_EQ(Pagina(), "ts_Circuitos");
             Pulsar("sb_mjCampeonato");
             ASSERT_TRUE(EsperarModal("F_OpcionesCampeonatos"));
             PulsarEn("F_OpcionesCampeonatos", "sb_CrearCampeonato");
             ASSERT_TRUE(EsperarModal("F_CrearCampeonato"));
             Rellenar(*F_CrearCampeonato->te_clave, "CLAVE");
             PulsarEn("F_CrearCampeonato", "sb_Crear");
         },
         true,
         [](Respuesta) {
             // What was typed is still there.
             EXPECT_EQ(F_CrearCampeonato->te_clave->Text(), "CLAVE");
         },
         [this] {
             PulsarEn("F_CrearCampeonato", "sb_cancelar");
             f().IrAMenu();
         }},
    };
    ASSERT_EQ(casos.size(), static_cast<size_t>(kFilas));
    const Caso& c = casos.at(static_cast<size_t>(GetParam()));
    Pulsar("i_FondoIntro");
    for (Respuesta r : {Respuesta::Clic, Respuesta::Enter, Respuesta::Esc}) {
        SCOPED_TRACE(std::string(c.nombre) + ", answered by " + Nombre(r));
        ASSERT_EQ(Pagina(), "ts_Menu");
        ASSERT_NO_FATAL_FAILURE(c.abrir());
        ASSERT_TRUE(EsperarModal("F_Mensaje"));
        EXPECT_EQ(jugador.TextoMensaje(), Mensaje(c.clave));
        // The box has the keyboard and the mouse; the dialog waits behind it.
        EXPECT_EQ(Screen->ActiveForm(), F_Mensaje);
        EXPECT_FALSE(F_Mensaje->InputBlocked());
        EXPECT_TRUE(Screen->FindForm(c.dialogo)->InputBlocked());
        Contestar(r);
        // A "sí" (a click on the first button or Enter on a question)
        // may close the dialog; every other answer leaves it waiting.
        const bool si = F_Mensaje->Pulsado == 1 && F_Mensaje->Boton(3)->Visible();
        if (c.sigueTrasSi || !si) {
            ASSERT_NE(jugador.EnEspera(), nullptr) << "the dialog closed";
            EXPECT_EQ(jugador.EnEspera()->Name(), c.dialogo);
            // The input is back with the dialog (or the tool window beside it the player was using).
            ASSERT_NE(Screen->ActiveForm(), nullptr);
            EXPECT_FALSE(Screen->ActiveForm()->InputBlocked()) << Screen->ActiveForm()->Name();
            EXPECT_NE(Screen->ActiveForm(), F_Mensaje);
            EXPECT_FALSE(F_Mensaje->Visible());
        } else {
            EXPECT_EQ(jugador.EnEspera(), nullptr) << "the dialog stayed";
        }
        if (c.despues) c.despues(r);
        c.cerrar();
        EXPECT_EQ(jugador.EnEspera(), nullptr) << ::testing::PrintToString(mensajes);
        ASSERT_EQ(Pagina(), "ts_Menu");
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogos, MensajesAnidadosFila, ::testing::Range(0, kFilas));

// The quick race's box answered while the dialog behind it waits: the
// keys typed then go to the box only, and the dialog gets them back after.
TEST_F(MensajesAnidados, TheDialogBehindABoxGetsNoKeysUntilTheBoxCloses) {
    Pulsar("i_FondoIntro");
    Pulsar("l_CarreraRapida");
    ASSERT_TRUE(EsperarModal("F_CarreraRapida"));
    // A name too short: the box comes while the name's field has the keyboard.
    Rellenar(*F_CarreraRapida->cb_jugador, "P");
    PulsarEn("F_CarreraRapida", "sb_Jugar");
    ASSERT_TRUE(EsperarModal("F_Mensaje"));
    EXPECT_EQ(jugador.TextoMensaje(), Mensaje("m339"));
    // Space closes a notice; the letters typed before go nowhere behind.
    Escribir("xyz");
    EXPECT_EQ(F_CarreraRapida->cb_jugador->Text(), "P");
    ASSERT_TRUE(EsperarModal("F_Mensaje"));
    Tecla(VK_SPACE);
    ASSERT_TRUE(EsperarModal("F_CarreraRapida"));
    // The dialog's focus went to the field to fill: the player's name,
    // which takes the keys again.
    EXPECT_EQ(F_CarreraRapida->ActiveControl(), F_CarreraRapida->cb_jugador);
    Tecla(VK_END);
    Escribir("ILOTO");
    EXPECT_EQ(F_CarreraRapida->cb_jugador->Text(), "PILOTO");
    PulsarEn("F_CarreraRapida", "sb_Cancelar");
    EXPECT_EQ(jugador.EnEspera(), nullptr);
}

}  // namespace
