#pragma once
// The real program started in a test: a quiet copy of the generated sample
// data as its base folder, the start-up the program runs, modal forms
// answered by the test, and everything the start-up bound undone after it.
// A test's fixture says what differs: its settings, its answers to modal
// forms and what it binds beyond the menus' dialogs.
#include <SDL/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/enlace/enlazar_subsistemas.h"
#include "menus/dialogos_menus.h"
#include "platform/core/clock.h"
#include "platform/core/ini_file.h"
#include "platform/forms/driver.h"
#include "platform/forms/forms.h"
#include "shell/estado_programa.h"
#include "shell/f_carrera_rapida.h"
#include "shell/inicio.h"
#include "shell/mensaje.h"
#include "shell/principal.h"
#include "tests/app/enlace/muestra_programa.h"
#include "tests/platform/forms/forms_fixture.h"
#include "tests/support/support.h"

namespace pruebas {

// Thrown where the program would end at once, so a test sees the start-up fail.
struct InicioAbortado {};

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
        plat::Application->SetModalResponder([this](plat::TForm& f) { return Responder(f); });
        Enlazar();
        IniciarPrograma();
        ASSERT_NE(F_Principal, nullptr);
        plat::Application->Paint();
    }
    void TearDown() override {
        Desenlazar();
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
    // The answer to a modal form: by default messages are noted and closed,
    // every other form cancelled.
    virtual plat::TModalResult Responder(plat::TForm& f) { return AnotarMensaje(f) ? plat::mrOk : plat::mrCancel; }
    // What the start-up binds before the program starts, and its undoing.
    virtual void Enlazar() {
        InstalarDialogosMenus();
        EnlazarAlArrancar();
    }
    virtual void Desenlazar() {}

    // The quick race dialog answered as a user answers it: the driver, the
    // first circuit, a race weekend against `bots` bots, dry all along.
    static plat::TModalResult CarreraRapida(plat::TForm& d, const std::string& piloto, int bots) {
        if (&d != F_CarreraRapida) return plat::mrCancel;
        F_CarreraRapida->cb_jugador->SetText(piloto);
        F_CarreraRapida->cb_circuito->SetItemIndex(0);
        F_CarreraRapida->cb_tipo->SetItemIndex(1);
        F_CarreraRapida->tb_NumBots->SetPosition(bots);
        F_CarreraRapida->bcb_MeteoAleatoria->SetChecked(false);
        F_CarreraRapida->tb_ValorMeteo->SetPosition(0);
        F_CarreraRapida->sb_Jugar->Click();
        return F_CarreraRapida->ModalResult();
    }
    // True for the message box, whose text goes to `mensajes`.
    bool AnotarMensaje(const plat::TForm& f) {
        if (f.Name() != "F_Mensaje") return false;
        mensajes.push_back(F_Mensaje->l_Texto->Caption());
        return true;
    }

    // Answers the quick race dialog as a player: PILOTO on the first
    // circuit, a race against that many bots.
    static plat::TModalResult JugarCarreraRapida(int bots) {
        F_CarreraRapida->cb_jugador->SetText("PILOTO");
        F_CarreraRapida->cb_circuito->SetItemIndex(0);
        F_CarreraRapida->cb_tipo->SetItemIndex(1);
        F_CarreraRapida->tb_NumBots->SetPosition(bots);
        F_CarreraRapida->sb_Jugar->Click();
        return F_CarreraRapida->ModalResult();
    }

    TF_Principal& f() { return *F_Principal; }
    std::string Pagina() { return f().PaginaActiva(); }
    // Clicks a visible control of the main form by its name, as the mouse does:
    // one press each time (a second press on the same control waits past the
    // double-click time, or the window layer would take the two for one).
    void Pulsar(const std::string& nombre) {
        auto* c = f().Find<plat::TControl>(nombre);
        ASSERT_NE(c, nullptr) << nombre;
        ASSERT_TRUE(c->Visible()) << nombre;
        // (plat::Delay moves a test's fake clock instead of sleeping.)
        if (const uint32_t pasado = plat::GetTicks() - ultimaPulsacion_; c == ultimoPulsado_ && pasado < 600)
            plat::Delay(600 - pasado);
        plat::Application->Paint();
        plat::drive::Click(*c);
        ultimoPulsado_ = c;
        ultimaPulsacion_ = plat::GetTicks();
        plat::Application->ProcessMessages();
    }
    plat::TControl* ultimoPulsado_ = nullptr;
    uint32_t ultimaPulsacion_ = 0;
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
    std::vector<std::string> mensajes;
};

}  // namespace pruebas
