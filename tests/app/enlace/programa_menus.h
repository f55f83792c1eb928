#pragma once
// The whole program on a copy of the generated sample data, with the web
// bindings the real start-up adds, driven by the player; for the tests where
// two programs play one game (one of them a child copy of the test
// program). It runs on the test's clock unless the fixture gives it another
// (see relojPrograma).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "menus/catalogos.h"
#include "menus/conexion_jugador.h"
#include "net/juego/sesion_red.h"
#include "platform/net/net_start.h"
#include "platform/core/clock.h"
#include "race/sesion/sesion_principal.h"
#include "shell/f_crear_partida.h"
#include "tests/app/enlace/programa_prueba.h"
#include "platform/input/vk.h"
#include "shell/f_chat.h"
#include "shell/f_conectarse.h"
#include "shell/bit_check_box.h"
#include "web/instalar_web.h"
#include "web/principal_web.h"
#include "web/ventana_chat.h"

namespace pruebas {

namespace fs = std::filesystem;

class ProgramaMenus : public ProgramaPrueba {
protected:
    void SetUp() override {
        if (relojPrograma) plat::SetClock(relojPrograma);
        ProgramaPrueba::SetUp();
    }
    void Configurar(plat::IniFile& ini) override {
        // Nothing leaves the machine.
        ini.WriteString("Configuracion", "URL", urlServicio);
        // The port check of a published game is not asked.
        ini.WriteBool("Conexiones", "Comprobar", false);
    }
    void Enlazar() override {
        InstalarDialogosMenus();
        InstalarWeb();
        EnlazarAlArrancar();
        AlCrearPrincipal = [enlazar = AlCrearPrincipal](TF_Principal& f) {
            if (enlazar) enlazar(f);
            EnlazarWebPrincipal(f);
        };
    }
    void Desenlazar() override {
        ServiciosConexionActuales() = {};
        GanchosUnionWeb() = {};
        PublicacionWeb() = {};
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
    // Writes a line in the shown web chat and sends it with Enter, as typed.
    void EscribirEnChat(const std::string& texto) {
        TVentanaChat* v = VentanaChat(F_Chat);
        ASSERT_NE(v, nullptr);
        Pulsar(*v->te_texto);
        Escribir(texto);
        Tecla(plat::VK_RETURN);
        plat::Application->ProcessMessages();
        EXPECT_EQ(v->te_texto->Text(), "");
    }
    // The drivers of the weekend's session, in its order.
    std::vector<std::string> Pilotos() {
        std::vector<std::string> r;
        for (const TCoche* c : f().SesionActual().ListaCoches) r.push_back(c->Nombre);
        return r;
    }
    Catalogos& Cat() { return *f().CatalogosMenus; }
    // An online game hosted from the menu (not published) on the first
    // circuit, its players page shown.
    SesionRed& Hospedar() {
        Pulsar("i_FondoIntro");
        const uint16_t puerto = plat::net::FreePort();
        CrearPartida([this, puerto](TF_CrearPartida& d) {
            Rellenar(*d.te_Equipo, "ANFITRION");
            Rellenar(*d.te_Puerto, std::to_string(puerto));
            Marcar(*d.bcb_Publicar, false);
        });
        Pulsar("i_PrevCircuito1");
        Pulsar("sb_SiguienteCircuitos");
        auto* red = dynamic_cast<SesionRed*>(f().SesionJuego.get());
        EXPECT_TRUE(red && red->Canal.Activo());
        return *red;
    }

    // The web service's address; none answers at the default.
    std::string urlServicio = "http://127.0.0.1:9/";
    // The clock the whole program runs on from its start: when none is
    // given, the test's own, which moves only by the program's waits (a
    // frame's rest, the idle loop, the water drawn as a session starts),
    // so a test costs what its work costs.
    plat::Clock* relojPrograma = nullptr;

private:
    uint32_t ultimoFotograma_ = 0;
};

}  // namespace pruebas
