#pragma once
// The whole program on a copy of the generated sample data, with the web
// bindings the real start-up adds, driven by clicks; for the tests where
// two programs play one game (one of them a child copy of the test
// program). It runs on the system clock: the other program answers in
// real time.
#include <SDL/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/enlace/enlazar_subsistemas.h"
#include "menus/catalogos.h"
#include "menus/conexion_jugador.h"
#include "menus/dialogos_menus.h"
#include "platform/core/clock.h"
#include "platform/core/ini_file.h"
#include "platform/forms/driver.h"
#include "platform/forms/forms.h"
#include "race/sesion/sesion_principal.h"
#include "shell/estado_programa.h"
#include "shell/f_crear_partida.h"
#include "shell/inicio.h"
#include "shell/mensaje.h"
#include "shell/principal.h"
#include "tests/platform/forms/forms_fixture.h"
#include "tests/support/support.h"
#include "web/instalar_web.h"
#include "web/principal_web.h"

namespace pruebas {

namespace fs = std::filesystem;

struct ArranqueAbortado {};

class ProgramaMenus : public plat::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        plat::SetClock(nullptr);
        cwd_ = fs::current_path();
        const fs::path bin = BRAKKON_BASE_DIR;
        ASSERT_TRUE(fs::exists(bin / ".datos-generados")) << "build the sample data before this test";
        for (const auto& e : fs::directory_iterator(bin))
            if (e.path().filename() != "brakkon" && e.path().filename() != "brakkon-datos")
                fs::copy(e.path(), dir.path() / e.path().filename(), fs::copy_options::recursive);
        plat::IniFile ini((dir.path() / "Brakkon.ini").string());
        ini.WriteBool("Sonidos", "Sonidos", false);
        ini.WriteBool("Sonidos", "Musica", false);
        ini.WriteString("Version", "Version", "1.12");
        ini.WriteString("Version", "SubVersion", "C");
        // Nothing leaves the machine.
        ini.WriteString("Configuracion", "URL", urlServicio);
        // The port check of a published game is not asked.
        ini.WriteBool("Conexiones", "Comprobar", false);
        ini.UpdateFile();
        FinInmediato = [] { throw ArranqueAbortado{}; };
        plat::Application->SetModalResponder([this](plat::TForm& f) -> plat::TModalResult {
            if (f.Name() == "F_Mensaje") {
                mensajes.push_back(F_Mensaje->l_Texto->Caption());
                return plat::mrOk;
            }
            if (&f == F_CrearPartida && crear) {
                crear(*F_CrearPartida);
                return plat::mrOk;
            }
            return plat::mrCancel;
        });
        InstalarDialogosMenus();
        InstalarWeb();
        EnlazarAlArrancar();
        AlCrearPrincipal = [enlazar = AlCrearPrincipal](TF_Principal& f) {
            if (enlazar) enlazar(f);
            EnlazarWebPrincipal(f);
        };
        IniciarPrograma();
        ASSERT_NE(F_Principal, nullptr);
        plat::Application->Paint();
    }
    void TearDown() override {
        ServiciosConexionActuales() = {};
        GanchosUnionWeb() = {};
        PublicacionWeb() = {};
        if (F_Principal) F_Principal->Free();
        F_Principal = nullptr;
        AlCrearPrincipal = nullptr;
        FinInmediato = nullptr;
        EsServidorDedicado = false;
        if (!cwd_.empty()) fs::current_path(cwd_);
        FormsTest::TearDown();
    }
    TF_Principal& f() { return *F_Principal; }
    std::string Pagina() { return f().PaginaActiva(); }
    void Pulsar(const std::string& nombre) {
        auto* c = f().Find<plat::TControl>(nombre);
        ASSERT_NE(c, nullptr) << nombre;
        ASSERT_TRUE(c->Visible()) << nombre;
        plat::Application->Paint();
        plat::drive::Click(*c);
        plat::Application->ProcessMessages();
    }
    // One frame of the program with the milliseconds since the last one, as
    // the frame timer gives them (the transport's time-outs count them):
    // the frame tick, then what waits in the queue.
    void Fotograma() {
        const uint32_t ahora = plat::GetTicks();
        const int lag = ultimoFotograma_ ? static_cast<int>(ahora - ultimoFotograma_) : 15;
        ultimoFotograma_ = ahora;
        f().DXTimer.OnTimer(f().DXTimer, lag);
        plat::Application->ProcessMessages();
    }
    void Capturar(const std::string& nombre) {
        const char* carpeta = std::getenv("BRAKKON_CAPTURAS");
        if (!carpeta) return;
        plat::Application->Paint();
        if (SDL_Surface* s = f().RenderSurface())
            SDL_SaveBMP(s, (std::string(carpeta) + "/" + nombre + ".bmp").c_str());
    }
    // The drivers of the weekend's session, in its order.
    std::vector<std::string> Pilotos() {
        std::vector<std::string> r;
        for (const TCoche* c : f().SesionActual().ListaCoches) r.push_back(c->Nombre);
        return r;
    }
    Catalogos& Cat() { return *f().CatalogosMenus; }

    // The web service's address; none answers at the default.
    std::string urlServicio = "http://127.0.0.1:9/";
    testsupport::TempDir dir;
    plat::ScopedBase base{dir.path()};
    std::vector<std::string> mensajes;
    std::function<void(TF_CrearPartida&)> crear;

private:
    fs::path cwd_;
    uint32_t ultimoFotograma_ = 0;
};

}  // namespace pruebas
