#pragma once
// The real program started in a test: a quiet copy of the generated sample
// data as its base folder, the start-up the program runs, a player (see
// tests/app/jugador.h) who gives every click and key and answers the modal
// forms, and everything the start-up bound undone after it. A test's
// fixture says what differs: its settings and what it binds beyond the
// menus' dialogs.
#include <SDL/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/enlace/enlazar_subsistemas.h"
#include "menus/dialogos_menus.h"
#include "platform/core/clock.h"
#include "platform/core/ini_file.h"
#include "platform/forms/forms.h"
#include "platform/input/vk.h"
#include "shell/bit_check_box.h"
#include "shell/estado_programa.h"
#include "shell/f_campeonatos_sulka.h"
#include "shell/f_carrera_rapida.h"
#include "shell/f_conectarse.h"
#include "shell/f_crear_partida.h"
#include "shell/inicio.h"
#include "shell/mensaje.h"
#include "shell/principal.h"
#include "tests/app/enlace/muestra_programa.h"
#include "tests/app/jugador.h"
#include "tests/platform/forms/forms_fixture.h"
#include "tests/support/support.h"
#include "web/sub_menu_piloto.h"

namespace pruebas {

// Thrown where the program would end at once, so a test sees the start-up fail.
struct InicioAbortado {};

// What a player chooses in the quick-race dialog.
struct EleccionCarreraRapida {
    std::string piloto = "PILOTO";
    int circuito = 0;
    int tipo = 1;  // 0 time trial, 1 race weekend
    int bots = 1;
    int vueltas = -1;  // -1: as the dialog proposes
    bool meteoFija = false;  // dry all along instead of the proposed weather
};

class ProgramaPrueba : public plat::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        cwd = std::filesystem::current_path();
        ASSERT_TRUE(CopiarMuestraSilenciosa(dir.path())) << "build the sample data before this test";
        plat::IniFile ini((dir.path() / "Brakkon.ini").string());
        Configurar(ini);
        ASSERT_TRUE(ini.UpdateFile());
        FinInmediato = [] { throw InicioAbortado{}; };
        jugador.Instalar();
        Enlazar();
        jugador.EnPrograma([] { IniciarPrograma(); });
        ASSERT_NE(F_Principal, nullptr);
        plat::Application->Paint();
    }
    void TearDown() override {
        jugador.Terminar();
        Desenlazar();
        // The driver's menu acts on this program's form: the next test's binds it anew.
        AccionesSubMenu() = {};
        if (F_Principal) F_Principal->Free();
        F_Principal = nullptr;
        AlCrearPrincipal = nullptr;
        FinInmediato = nullptr;
        EsServidorDedicado = false;
        if (!cwd.empty()) std::filesystem::current_path(cwd);
        FormsTest::TearDown();
    }

    // The test's own settings in the copied Brakkon.ini (sound is already off).
    virtual void Configurar(plat::IniFile&) {}
    // What the start-up binds before the program starts, and its undoing.
    virtual void Enlazar() {
        InstalarDialogosMenus();
        EnlazarAlArrancar();
    }
    virtual void Desenlazar() {}

    // ---- the player's input (tests/app/jugador.h) ----

    // Clicks a shown control of the main form by its name, as the mouse does.
    void Pulsar(const std::string& nombre) { jugador.PulsarEn("F_Principal", nombre); }
    void Pulsar(const plat::TControl& control) { jugador.Pulsar(control); }
    // Clicks a shown control of another form (a dialog, a box) by its name.
    void PulsarEn(const std::string& forma, const std::string& nombre) { jugador.PulsarEn(forma, nombre); }
    void Tecla(uint16_t vk, plat::TShiftState shift = {}) { jugador.Tecla(vk, shift); }
    void Escribir(const std::string& texto) { jugador.Escribir(texto); }
    void Rellenar(const plat::TCustomEdit& e, const std::string& texto) { jugador.Rellenar(e, texto); }
    template <class Casilla>
    void Marcar(const Casilla& c, bool marcada) { jugador.Marcar(c, marcada); }
    void Deslizar(const plat::TTrackBar& t, int posicion) { jugador.Deslizar(t, posicion); }
    void Elegir(const plat::TComboBox& c, int indice) { jugador.Elegir(c, indice); }
    ::testing::AssertionResult EsperarModal(const std::string& forma) { return jugador.EsperarModal(forma); }
    void EnPrograma(std::function<void()> fn) { jugador.EnPrograma(std::move(fn)); }

    // The menu's sponsored-events button, the user and password typed into
    // their fields and "validar" clicked.
    void ValidarCampeonatosSulka(const std::string& usuario, const std::string& clave) {
        f().IrAMenu();
        Pulsar("sb_sulka");
        ASSERT_TRUE(EsperarModal("F_CampeonatosSulka"));
        auto* sulka = dynamic_cast<TF_CampeonatosSulka*>(plat::Screen->FindForm("F_CampeonatosSulka"));
        ASSERT_NE(sulka, nullptr);
        Pulsar(*sulka->e_usuario);
        Escribir(usuario);
        Pulsar(*sulka->e_clave);
        Escribir(clave);
        PulsarEn("F_CampeonatosSulka", "sb_Validar");
    }

    // Fills the quick-race dialog as the player leaves its fields (it must
    // be waiting) and presses "jugar".
    void ElegirCarreraRapida(const EleccionCarreraRapida& e) {
        ASSERT_TRUE(EsperarModal("F_CarreraRapida"));
        TF_CarreraRapida& d = *F_CarreraRapida;
        Rellenar(*d.cb_jugador, e.piloto);
        Elegir(*d.cb_circuito, e.circuito);
        Elegir(*d.cb_tipo, e.tipo);
        Deslizar(*d.tb_NumBots, e.bots);
        if (e.vueltas >= 0) Deslizar(*d.tb_VueltasCarrera, e.vueltas);
        if (e.meteoFija) {
            Marcar(*d.bcb_MeteoAleatoria, false);
            Deslizar(*d.tb_ValorMeteo, 0);
        }
        PulsarEn("F_CarreraRapida", "sb_Jugar");
    }
    // From the main menu: "carrera rápida", the dialog filled, "jugar".
    // The quick race dialog's circuit chosen as a player chooses it: a click
    // on its list, the first entry taken with the keys.
    void ElegirCircuitoConTeclas(TF_CarreraRapida& d) {
        Pulsar(*d.cb_circuito);
        Tecla(plat::VK_DOWN);
        if (d.cb_circuito->DroppedDown()) Tecla(plat::VK_RETURN);
    }
    void CarreraRapida(const EleccionCarreraRapida& e = {}) {
        Pulsar("l_CarreraRapida");
        ElegirCarreraRapida(e);
    }
    // The garage's "jugar", and the race's pit strategy as the dialog
    // proposes it when the dialog asks.
    void PulsarJugar() {
        Pulsar("sb_jugar");
        if (jugador.EnEspera() && jugador.EnEspera()->Name() == "F_Estrategia") PulsarEn("F_Estrategia", "sb_aceptar");
    }
    // From the main menu: the game-creation dialog, its fields as `rellenar`
    // leaves them, "crear".
    void CrearPartida(const std::function<void(TF_CrearPartida&)>& rellenar) {
        Pulsar("l_Creditos");
        ASSERT_TRUE(EsperarModal("F_CrearPartida"));
        if (rellenar) rellenar(*F_CrearPartida);
        PulsarEn("F_CrearPartida", "sb_crear");
    }
    // From the main menu: the game-creation dialog's fields as `rellenar`
    // leaves them, then "cancelar": no game, and the dialog keeps them.
    void DejarCrearPartida(const std::function<void(TF_CrearPartida&)>& rellenar) {
        Pulsar("l_Creditos");
        ASSERT_TRUE(EsperarModal("F_CrearPartida"));
        if (rellenar) rellenar(*F_CrearPartida);
        PulsarEn("F_CrearPartida", "sb_Cancelar");
        ASSERT_EQ(jugador.EnEspera(), nullptr);
    }

    // Runs the player's input; every message box it raises is read (noted
    // in `mensajes`) and answered: a question with its first button, a
    // notice with Enter. For a test that answers the boxes itself
    // (`jugador.cerrarMensajes` off).
    template <class Accion>
    void Contestando(Accion accion) {
        accion();
        while (jugador.EnEspera() && jugador.EnEspera()->IsMessageBox()) {
            mensajes.push_back(jugador.TextoMensaje());
            if (F_Mensaje->sb_Boton1->Visible()) PulsarEn("F_Mensaje", "sb_Boton1");
            else Tecla(plat::VK_RETURN);
        }
    }

    // The web login dialog, answered as a player: the password typed (or
    // pasted, when it holds blanks, which typing refuses), "recordar" ticked
    // or not, "conectar"; with no password, "cancelar" or Esc.
    void Conectarse(const std::optional<std::string>& clave, bool recordar = false, bool escape = false) {
        ASSERT_TRUE(EsperarModal("F_Conectarse"));
        if (!clave) {
            if (escape) Tecla(plat::VK_ESCAPE);
            else PulsarEn("F_Conectarse", "sb_cancelar");
            return;
        }
        auto* edit = F_Conectarse->Find<plat::TCustomEdit>("te_clave");
        ASSERT_NE(edit, nullptr);
        Pulsar(*edit);
        if (clave->find(' ') == std::string::npos) Escribir(*clave);
        else Rellenar(*edit, *clave);
        auto* casilla = F_Conectarse->Find<TBitCheckBox>("bcb_recordar");
        ASSERT_NE(casilla, nullptr);
        if (casilla->Checked() != recordar) Pulsar(*casilla);
        PulsarEn("F_Conectarse", "sb_Conectar");
    }
    TF_Principal& f() { return *F_Principal; }
    std::string Pagina() { return f().PaginaActiva(); }
    // The main form's picture in BRAKKON_CAPTURAS, when that is set.
    void Capturar(const std::string& nombre) {
        const char* carpeta = std::getenv("BRAKKON_CAPTURAS");
        if (!carpeta) return;
        plat::Application->Paint();
        if (SDL_Surface* s = f().RenderSurface())
            SDL_SaveBMP(s, (std::string(carpeta) + "/" + nombre + ".bmp").c_str());
    }

    testsupport::TempDir dir;
    plat::ScopedBase base{dir.path()};
    std::filesystem::path cwd;
    // The texts of the message boxes the player read and closed.
    std::vector<std::string> mensajes;
    Jugador jugador{&mensajes};
};

}  // namespace pruebas
