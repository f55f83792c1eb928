#pragma once
// The real program as ProgramaCompleto starts it, optionally bound to the
// local stand-in of the web service, and the walks through the dialogs that
// need the service to answer, by the player's input: the upload of the
// player's best lap from the players page after a quick race, the login a
// published game asks of its driver, and the press conference after a
// championship race. Each dialog and each box a walk meets is handed to a
// visitor while it waits, then left as a player leaves it.
#include <functional>
#include <string>
#include <utility>

#include "engine/circuito/circuito.h"
#include "engine/vueltas/fichero_fantasma.h"
#include "platform/net/net_start.h"
#include "race/sesion/sesion_principal.h"
#include "shell/f_campeonatos.h"
#include "shell/f_crear_partida.h"
#include "shell/estado_programa.h"
#include "shell/f_rueda_prensa.h"
#include "shell/inicio.h"
#include "tests/app/pantallas/programa_completo.h"
#include "tests/support/copia_solo_lectura.h"
#include "tests/support/servicio_local.h"
#include "tools/captura/recorrido.h"
#include "web/f_web.h"
#include "web/navegador_web.h"

namespace pruebas {

class ProgramaWeb : public ProgramaCompleto {
protected:
    void Configurar(plat::IniFile& ini) override {
        ProgramaCompleto::Configurar(ini);
        if (!conServicio) return;
        testsupport::ServicioLocal& servicio = testsupport::ServicioCompartido();
        servicio.Guionizar({});
        servicio.Olvidar();
        // No championship but the one a walk writes.
        std::filesystem::remove(servicio.Datos().path() / "campeonatos.json");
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

    // From the menu, the quick race's help "?" pressed: the page window it
    // opened, once its page is in, shown to `ver`; its page's title. The
    // window is then closed and the dialog cancelled.
    // `direccionAyuda` keeps the address it asked for.
    std::string PaginaAyuda(const captura::Visitante& ver) {
        Pulsar("l_CarreraRapida");
        if (!EsperarModal("F_CarreraRapida")) return "<no quick race>";
        PulsarEn("F_CarreraRapida", "sb_ayuda_menu");
        const std::string titulo = VentanaWebAbierta(ver);
        if (jugador.EnEspera()) PulsarEn("F_CarreraRapida", "sb_Cancelar");
        return titulo;
    }
    std::string VentanaWebAbierta(const captura::Visitante& ver) {
        if (!HayVentanaWeb() || !F_Web) return "<no page window>";
        auto* n = dynamic_cast<TNavegadorPagina*>(F_Web->WebBrowser);
        if (!n) return "<no browser>";
        direccionAyuda = F_Web->Direccion;
        n->EsperarCarga();
        ver({"page window", F_Web});
        const std::string titulo = n->Pagina().Title();
        F_Web->Free();
        F_Web = nullptr;
        return titulo;
    }
    std::string direccionAyuda;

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

    // From the menu: a game hosted here and published, its circuits page shown.
    void HospedarPublicada(const captura::Visitante& cajas) {
        const uint16_t puerto = plat::net::FreePort();
        CrearPartida([this, puerto](TF_CrearPartida& d) {
            Rellenar(*d.te_Equipo, "ANFITRION");
            Rellenar(*d.te_Puerto, std::to_string(puerto));
            Marcar(*d.bcb_Publicar, true);
        });
        ASSERT_NO_FATAL_FAILURE(Cajas(cajas));
        ASSERT_EQ(Pagina(), "ts_Circuitos") << ::testing::PrintToString(mensajes);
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
        ASSERT_NO_FATAL_FAILURE(HospedarPublicada(cajas));
        Pulsar("i_PrevCircuito1");
        Pulsar("sb_SiguienteCircuitos");
        ASSERT_NO_FATAL_FAILURE(Cajas(cajas));
        ASSERT_EQ(Pagina(), "ts_Jugadores") << ::testing::PrintToString(mensajes);
        Pulsar("sb_SiguienteJugadores");
        ASSERT_NO_FATAL_FAILURE(Dialogo("conectarse", "F_Conectarse", ver, cajas));
        vistasWeb.push_back("conectarse");
        jugador.cerrarMensajes = true;
    }

    // The press conference of a championship race, from the menu: a game
    // hosted here and published, the service's championship race chosen
    // with its key, the sample player logged in and one bot ticked. The
    // sessions go by on the test's clock (the championship makes them
    // short); the player stays on the grid while the bot drives to the
    // flag, and the race's report then asks the player for his comment.
    // The conference is shown to `ver` as "rueda-prensa", then left by
    // its cancel button.
    void RecorrerRuedaPrensa(const captura::Visitante& ver, const captura::Visitante& cajas) {
        jugador.cerrarMensajes = false;
        testsupport::ServicioCompartido().Datos().write(
            "campeonatos.json",
            R"({"C1": {"nombre": "Copa", "clave": "x", "carreras": [{"circuito": "Brakkonring", "nombre": "GP",)"
            R"( "fecha": "2030-06-01", "numero": 1, "vueltas": 1, "minutos_practica": 1,)"
            R"( "minutos_clasificacion": 1}]}})");
        if (Pagina() == "ts_intro") Pulsar("i_FondoIntro");
        ASSERT_EQ(Pagina(), "ts_Menu") << ::testing::PrintToString(mensajes);
        ASSERT_NO_FATAL_FAILURE(HospedarPublicada(cajas));
        Pulsar("sb_mjCampeonato");
        ASSERT_TRUE(EsperarModal("F_OpcionesCampeonatos")) << ::testing::PrintToString(mensajes);
        PulsarEn("F_OpcionesCampeonatos", "sb_CrearPartida");
        ASSERT_NO_FATAL_FAILURE(Cajas(cajas));
        ASSERT_TRUE(EsperarModal("F_Campeonatos")) << ::testing::PrintToString(mensajes);
        Pulsar(*F_Campeonatos->te_clave);
        Escribir("x");
        PulsarEn("F_Campeonatos", "sb_Crear");
        ASSERT_NO_FATAL_FAILURE(Cajas(cajas));
        ASSERT_EQ(f().ModoJuego, 2) << ::testing::PrintToString(mensajes);
        Pulsar("sb_SiguienteCircuitos");
        ASSERT_NO_FATAL_FAILURE(Cajas(cajas));
        ASSERT_EQ(Pagina(), "ts_Jugadores") << ::testing::PrintToString(mensajes);
        Pulsar("sb_Bots");
        Pulsar("sb_NombrePer1");
        Pulsar("sb_SiguienteJugadores");
        ASSERT_NO_FATAL_FAILURE(Cajas(cajas));
        ASSERT_NO_FATAL_FAILURE(Conectarse("secreta"));
        ASSERT_NO_FATAL_FAILURE(Cajas(cajas));
        ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
        ASSERT_NE(f().SesionJuego, nullptr);
        const SesionPrincipal& s = *f().SesionJuego;
        // Frames of the given milliseconds each on the test's clock, until
        // `listo` or a modal form waits.
        auto avanzar = [&](int ms, int veces, auto listo) {
            for (int i = 0; i < veces && !listo() && !jugador.EnEspera(); ++i) {
                clock.Advance(static_cast<uint32_t>(ms));
                EnPrograma([&] {
                    f().DXTimer.OnTimer(f().DXTimer, ms);
                    plat::Application->ProcessMessages();
                });
            }
        };
        // Practice and qualifying go by; on the race's grid the player takes his place.
        avanzar(1000, 400, [&] { return s.TipoSesion == SesionCarreraEnCurso; });
        ASSERT_NO_FATAL_FAILURE(Cajas(cajas));
        ASSERT_EQ(s.TipoSesion, SesionCarreraEnCurso) << ::testing::PrintToString(mensajes);
        PulsarJugar();
        ASSERT_EQ(Pagina(), "ts_pista") << ::testing::PrintToString(mensajes);
        // The lights, the bot's lap, the flag and the finish period.
        avanzar(30, 20000, [] { return false; });
        ASSERT_NO_FATAL_FAILURE(Cajas(cajas));
        ASSERT_TRUE(EsperarModal("F_RuedaPrensa")) << Pagina() << " " << ::testing::PrintToString(mensajes);
        EXPECT_EQ(s.TipoSesion, SesionFinalizada);
        ver({"rueda-prensa", jugador.EnEspera()});
        // It presents the player, second behind the bot, with the garage's
        // picture of his car.
        const TF_RuedaPrensa& prensa = *F_RuedaPrensa;
        EXPECT_EQ(prensa.l_NombrePiloto->Caption(), " PILOTO");
        EXPECT_EQ(prensa.l_PosicionPiloto->Caption(), "2");
        EXPECT_FALSE(prensa.i_coche->Picture().Empty());
        PulsarEn("F_RuedaPrensa", "sb_Cancelar");
        ASSERT_NO_FATAL_FAILURE(Cajas(cajas));
        vistasWeb.push_back("rueda-prensa");
        jugador.cerrarMensajes = true;
    }
    // Set before SetUp: the program talks to the stand-in service.
    bool conServicio = false;
    std::vector<std::string> vistasWeb;
};

// A fixture's program started on a copy nobody may write: its settings
// written first, then every folder and file of the copy made read-only.
template <class Prueba>
class EnCopiaSoloLectura : public Prueba {
protected:
    void Enlazar() override {
        Prueba::Enlazar();
        testsupport::SoloLectura(this->dir.path());
    }
    void TearDown() override {
        Prueba::TearDown();
        testsupport::Escribible(this->dir.path());
    }
};

// A fixture's program started as a dedicated server (brakkon -SERVER) in
// the language its settings name.
template <class Prueba>
class ServidorEnIdioma : public Prueba {
protected:
    explicit ServidorEnIdioma(std::string idioma) : idioma_(std::move(idioma)) {}
    void Ajustar(plat::IniFile& ini) override {
        Prueba::Ajustar(ini);
        ini.WriteString("Configuracion", "Idioma", idioma_);
        ArgumentosPrograma = {"-SERVER"};
    }
    void Desatar() override {
        Prueba::Desatar();
        ArgumentosPrograma.clear();
    }
    void TearDown() override {
        Prueba::TearDown();
        EsServidorDedicado = false;
    }

private:
    std::string idioma_;
};

}  // namespace pruebas
