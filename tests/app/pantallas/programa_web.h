#pragma once
// The real program as ProgramaCompleto starts it, optionally bound to the
// local stand-in of the web service, and the walk through the dialogs that
// need the service to answer, by the player's input: the upload of the
// player's best lap from the players page after a quick race, and the login
// a published game asks of its driver. Each dialog and each box the walk
// meets is handed to a visitor while it waits, then left as a player
// leaves it.
#include <functional>
#include <string>

#include "engine/circuito/circuito.h"
#include "engine/vueltas/fichero_fantasma.h"
#include "platform/net/net_start.h"
#include "shell/f_crear_partida.h"
#include "tests/app/pantallas/programa_completo.h"
#include "tests/support/servicio_local.h"
#include "tools/captura/recorrido.h"

namespace pruebas {

class ProgramaWeb : public ProgramaCompleto {
protected:
    void Configurar(plat::IniFile& ini) override {
        ProgramaCompleto::Configurar(ini);
        if (!conServicio) return;
        testsupport::ServicioLocal& servicio = testsupport::ServicioCompartido();
        servicio.Guionizar({});
        servicio.Olvidar();
        ini.WriteString("Configuracion", "URL", servicio.URL());
        ini.WriteString("Configuracion", "URLSitio", servicio.URL());
        // The sample player's best lap on the sample circuit: the upload's matter.
        const TCircuito circuito("Brakkonring", TEntornoCircuito{});
        ASSERT_FALSE(circuito.CRC.empty());
        TDatosFantasma vuelta;
        vuelta.Circuito = "Brakkonring";
        vuelta.Piloto = "PILOTO";
        vuelta.Tiempo = 80.0 / 86400;
        vuelta.Precision = 90;
        vuelta.Fecha = 45000;
        vuelta.VerificacionCircuito = circuito.CRC;
        ASSERT_TRUE(GrabarVueltaFantasma(vuelta, "PILOTO-Brakkonring", nullptr));
    }

    // Each box that waits now is shown to `cajas`, then answered with its first button.
    void Cajas(const captura::Visitante& cajas) {
        for (int n = 0; n < 10; ++n) {
            plat::TForm* e = jugador.EnEspera();
            if (!e || !e->IsMessageBox()) return;
            cajas({"caja", e});
            // Its first shown button.
            plat::TControl* boton = nullptr;
            for (const char* b : {"sb_Boton1", "sb_Boton2", "sb_Boton3"})
                if (auto* c = e->Find<plat::TControl>(b); c && c->Showing() && !boton) boton = c;
            ASSERT_NE(boton, nullptr);
            Pulsar(*boton);
        }
        ADD_FAILURE() << "a box that comes back: " << ::testing::PrintToString(mensajes);
    }
    // The dialog named `forma` waits (after the boxes on its way): shown to
    // `ver` as `nombre`, then left by its cancel button.
    void Dialogo(const std::string& nombre, const std::string& forma, const captura::Visitante& ver,
                 const captura::Visitante& cajas) {
        Cajas(cajas);
        ASSERT_TRUE(EsperarModal(forma)) << Pagina() << " " << ::testing::PrintToString(mensajes);
        ver({nombre, jugador.EnEspera()});
        PulsarEn(forma, "sb_cancelar");
        Cajas(cajas);
        EXPECT_EQ(jugador.EnEspera(), nullptr) << nombre << " stayed";
    }

    // The walk from the menu; the visitors see the dialogs and the boxes.
    void RecorrerWeb(const captura::Visitante& ver, const captura::Visitante& cajas) {
        jugador.cerrarMensajes = false;
        // The upload of the sample player's best lap, from the players page
        // of a quick race's weekend, on the circuit chosen on its circuits page.
        CarreraRapida({.bots = 0});
        ASSERT_NO_FATAL_FAILURE(Cajas(cajas));
        ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
        Pulsar("sb_circuitos");
        Pulsar("i_PrevCircuito1");
        Pulsar("sb_SiguienteCircuitos");
        ASSERT_NO_FATAL_FAILURE(Cajas(cajas));
        ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
        Pulsar("sb_Jugadore");
        ASSERT_EQ(Pagina(), "ts_Jugadores") << ::testing::PrintToString(mensajes);
        Pulsar("sb_SubirTiempos");
        ASSERT_NO_FATAL_FAILURE(Dialogo("subir-tiempos", "F_SubirTiempos", ver, cajas));
        vistasWeb.push_back("subir-tiempos");

        // The login a published game, hosted from the menu, asks of its driver.
        Pulsar("sb_AtrasJugadores");
        ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
        Pulsar("sb_salir");
        ASSERT_NO_FATAL_FAILURE(Cajas(cajas));
        if (Pagina() == "ts_intro") Pulsar("i_FondoIntro");
        ASSERT_EQ(Pagina(), "ts_Menu") << ::testing::PrintToString(mensajes);
        const uint16_t puerto = plat::net::FreePort();
        CrearPartida([this, puerto](TF_CrearPartida& d) {
            Rellenar(*d.te_Equipo, "ANFITRION");
            Rellenar(*d.te_Puerto, std::to_string(puerto));
            Marcar(*d.bcb_Publicar, true);
        });
        ASSERT_NO_FATAL_FAILURE(Cajas(cajas));
        ASSERT_EQ(Pagina(), "ts_Circuitos") << ::testing::PrintToString(mensajes);
        Pulsar("i_PrevCircuito1");
        Pulsar("sb_SiguienteCircuitos");
        ASSERT_NO_FATAL_FAILURE(Cajas(cajas));
        ASSERT_EQ(Pagina(), "ts_Jugadores") << ::testing::PrintToString(mensajes);
        Pulsar("sb_SiguienteJugadores");
        ASSERT_NO_FATAL_FAILURE(Dialogo("conectarse", "F_Conectarse", ver, cajas));
        vistasWeb.push_back("conectarse");
        jugador.cerrarMensajes = true;
    }

    // Set before SetUp: the program talks to the stand-in service.
    bool conServicio = false;
    std::vector<std::string> vistasWeb;
};

}  // namespace pruebas
