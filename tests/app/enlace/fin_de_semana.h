#pragma once
// A whole weekend played on the real program as a player plays it: the
// quick race against bots from the menu, the garage's "jugar" with its
// strategy dialog, the scripted driver's keys through the window layer's
// events, the frames on the test's clock at the frame tick's longest step.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "lang/textos_idioma.h"
#include "platform/forms/comctrls.h"
#include "race/sesion/sesion_principal.h"
#include "shell/f_carrera_rapida.h"
#include "shell/f_estrategia.h"
#include "tests/app/enlace/navegador_anotador.h"
#include "tests/app/enlace/programa_menus.h"
#include "tests/tools/piloto_guion.h"
#include "web/f_web.h"

namespace pruebas {

constexpr int kPaso = 66;  // ms: the longest step the frame tick takes

class FinDeSemana : public ProgramaMenus {
protected:
    void SetUp() override {
        TF_Web::Fabrica() = [this](TF_Web&) { return std::make_unique<pruebas::NavegadorAnotador>(&paginas); };
        ProgramaMenus::SetUp();
        // The weekend runs on the test's clock: nothing here answers in real time.
        plat::SetClock(&clock);
        // Leaving the game and restarting the weekend: yes; every other
        // question: its last button.
        jugador.respuestas[Mensaje("m14")] = 1;
        jugador.respuestas[Mensaje("m29")] = 1;
    }
    void TearDown() override {
        ProgramaMenus::TearDown();
        TF_Web::Fabrica() = nullptr;
    }
    // The quick race from the menu: the sample circuit, three bots, the
    // fewest laps (or, with `contrareloj`, a time trial), all chosen with
    // clicks and keys.
    void CarreraRapidaAMano() {
        Pulsar("l_CarreraRapida");
        ASSERT_TRUE(EsperarModal("F_CarreraRapida"));
        TF_CarreraRapida& d = *F_CarreraRapida;
        ElegirCircuitoConTeclas(d);
        if (contrareloj) {
            Pulsar(*d.cb_tipo);
            for (int i = 0; i < 5 && d.cb_tipo->ItemIndex() != 0; ++i) Tecla(plat::VK_UP);
            if (d.cb_tipo->DroppedDown()) Tecla(plat::VK_RETURN);
            EXPECT_EQ(d.cb_tipo->ItemIndex(), 0) << "the time trial";
        }
        Deslizar(*d.tb_NumBots, bots);
        if (!contrareloj) Deslizar(*d.tb_VueltasCarrera, 3);
        Pulsar(*d.sb_Jugar);
    }
    bool contrareloj = false;
    int bots = 3;
    // A slider set from the keyboard once a click has given it the focus.
    void Deslizar(plat::TTrackBar& t, int valor) {
        Pulsar(t);
        Tecla(plat::VK_HOME);
        while (t.Position() < valor && t.Position() < t.Max()) Tecla(plat::VK_RIGHT);
        EXPECT_EQ(t.Position(), valor) << t.Name();
    }
    // "jugar" in the garage; the strategy dialog, when it asks, accepted as
    // proposed: with the keys, first turned down with Esc (the player stays
    // in the garage), asked again and taken with Enter; or with a click.
    void Jugar(bool conTeclas = true) {
        Pulsar("sb_jugar");
        if (!jugador.EnEspera() || jugador.EnEspera() != F_Estrategia) return;
        ++estrategias;
        if (!conTeclas) {
            PulsarEn("F_Estrategia", "sb_aceptar");
            return;
        }
        Tecla(plat::VK_ESCAPE);
        EXPECT_EQ(jugador.EnEspera(), nullptr) << "Esc closes the strategy dialog";
        EXPECT_EQ(Pagina(), "ts_Box");
        Pulsar("sb_jugar");
        ASSERT_EQ(jugador.EnEspera(), F_Estrategia);
        Tecla(plat::VK_RETURN);
        EXPECT_EQ(jugador.EnEspera(), nullptr) << "Enter takes the strategy";
    }

    SesionPrincipal& S() { return *f().SesionJuego; }
    TCoche& Yo() {
        for (TCoche* c : S().ListaCoches)
            if (c->Nombre == "PILOTO") return *c;
        ADD_FAILURE() << "no PILOTO";
        return *S().ListaCoches.front();
    }
    // One frame of the program: the time passes, the frame tick runs with it,
    // then the window layer's queue.
    void Fotograma(int ms = kPaso, int lag = kPaso) {
        clock.Advance(static_cast<uint32_t>(ms));
        f().DXTimer.OnTimer(f().DXTimer, lag);
        plat::Application->ProcessMessages();
    }
    // A key as the keyboard sends it: only its changes are events.
    void Teclear(uint16_t vk, bool abajo) {
        if (teclas[vk] == abajo) return;
        teclas[vk] = abajo;
        plat::TInputEvent e;
        e.kind = abajo ? plat::TInputEvent::KeyDown : plat::TInputEvent::KeyUp;
        e.key = vk;
        // A key that types carries its character, as SDL's key events do.
        if (abajo && vk >= 'A' && vk <= 'Z') e.ch = static_cast<char>(vk - 'A' + 'a');
        if (abajo && (vk == plat::VK_SPACE || vk == plat::VK_RETURN || vk == plat::VK_ESCAPE)) e.ch = vk == plat::VK_RETURN ? '\r' : static_cast<char>(vk);
        plat::Application->PostEvent(e);
    }
    void SoltarTeclas() {
        for (auto& [vk, abajo] : teclas)
            if (abajo) Teclear(vk, false);
        plat::Application->ProcessMessages();
    }
    // The scripted driver on the player's car while the race page shows,
    // until `listo` or the frame budget is spent. Before the lights go out
    // it keeps its feet off the pedals.
    template <class Listo>
    bool Conducir(pruebas::PilotoGuion& piloto, int fotogramas, Listo listo) {
        piloto.Teclear = [this](uint16_t vk, bool abajo) { Teclear(vk, abajo); };
        for (int i = 0; i < fotogramas && !listo(); ++i) {
            if (Pagina() == "ts_pista" && S().FaseCarrera == FaseConduciendo)
                piloto.Conducir(Yo());
            else
                for (auto& [vk, abajo] : teclas)
                    if (abajo) Teclear(vk, false);
            plat::Application->ProcessMessages();
            // In the pit lane the driver stops at its crew: the shorter frames
            // of a faster machine.
            const int paso = Pagina() == "ts_pista" && Yo().EnBoxes ? 30 : kPaso;
            Fotograma(paso, paso);
        }
        SoltarTeclas();
        return listo();
    }
    template <class Listo>
    bool Esperar(int fotogramas, Listo listo, int ms = kPaso) {
        for (int i = 0; i < fotogramas && !listo(); ++i) Fotograma(ms);
        return listo();
    }
    // No car was penalised or shown a flag of Race Control.
    void SinPenalizaciones(const char* sesion) {
        for (const TCoche* c : S().ListaCoches) {
            EXPECT_EQ(c->Penalizaciones, 0) << c->Nombre << " in " << sesion;
            EXPECT_FALSE(c->Retirado) << c->Nombre << " in " << sesion;
        }
    }
    // The quick race's practice from the menu, the player's car on the track.
    void AlaPista() {
        Pulsar("i_FondoIntro");
        CarreraRapidaAMano();
        ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
        Jugar();
        ASSERT_EQ(Pagina(), "ts_pista");
        for (int i = 0; i < 10; ++i) Fotograma();
    }
    // The quick race with shorter sessions set on the circuits page:
    // practice and qualifying of two laps and four minutes, a two-lap race.
    // The garage shows practice.
    void SesionesCortas() {
        Pulsar("i_FondoIntro");
        ASSERT_EQ(Pagina(), "ts_Menu");
        CarreraRapidaAMano();
        ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
        ASSERT_EQ(S().ListaCoches.size(), 4u);
        Pulsar("sb_circuitos");
        ASSERT_EQ(Pagina(), "ts_Circuitos");
        for (const auto& [nombre, valor] : std::vector<std::pair<const char*, int>>{
                 {"tb_VueltasPractica", 2}, {"tb_TiempoPractica", 4}, {"tb_VueltasClasificacion", 2},
                 {"tb_TiempoClasificacion", 4}, {"tb_VueltasCarrera", 2}, {"tb_TiempoCarrera", 1}})
            Deslizar(*f().Find<plat::TTrackBar>(nombre), valor);
        Pulsar("sb_SiguienteCircuitos");
        ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
        ASSERT_EQ(S().TipoSesion, SesionPracticas);
        // Each session's laps are the page's: practice and qualifying end a
        // driver's run after them as the race does.
        EXPECT_EQ(S().VueltasPractica, 2);
        EXPECT_EQ(S().VueltasClasificacion, 2);
        EXPECT_EQ(S().VueltasCarrera, 2);
    }
    // What the player's car is doing, for a failure's message.
    std::string Estado() {
        const TCoche& c = Yo();
        return Pagina() + " state " + std::to_string(c.EstadoRedCoche) + " at " + std::to_string(c.X) + "," +
               std::to_string(c.Y) + " speed " + std::to_string(c.Velocidad) + " throttle " + std::to_string(c.Acelerador) +
               " laps " + std::to_string(c.Vueltas) + " sector " + std::to_string(c.TramoActual) + " phase " +
               std::to_string(S().FaseCarrera) + " session " + std::to_string(S().TipoSesion);
    }

    std::vector<std::string> paginas;
    std::map<uint16_t, bool> teclas;
    int estrategias = 0;
};

}  // namespace pruebas
