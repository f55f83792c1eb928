// A sponsored event put in force on the main form: weather, sessions,
// options and limits locked; the pages' steps asked in order; m312 when the
// event's player profile had to be made.
#include "web/preparar_sulka.h"

#include <gtest/gtest.h>

#include "lang/textos_idioma.h"
#include "platform/core/clock.h"
#include "shell/mensaje.h"
#include "shell/principal.h"
#include "tests/platform/forms/forms_fixture.h"
#include "web/flujo_sulka.h"

namespace {

using namespace plat;

// Holds a main form whose championship hooks only note their calls in pasos, and a sponsored event
// ready to be put in force. A test changes what it needs in p or nuevo and then calls
// PrepararPartidaSulka.
class PrepararSulka : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        f = new TF_Principal(nullptr);
        // The sliders are found by name through FindComponent, so the form must own them under
        // exactly these names. They start at 0 with a range up to 250, and the time trial test
        // relies on that 0 to see that a slider was not touched.
        for (const char* n : {"tb_VueltasPractica", "tb_TiempoPractica", "tb_VueltasClasificacion",
                              "tb_TiempoClasificacion", "tb_VueltasCarrera"}) {
            auto* t = new TTrackBar(f);
            t->SetName(n);
            t->SetParams(0, 0, 250);
        }
        auto& s = f->Campeonatos;
        s.CargarCircuitoSeleccionado = [this](int indice, int primero) {
            pasos.push_back("circuito " + std::to_string(indice) + " " + std::to_string(primero));
        };
        s.MostrarInfoCircuito = [this] { pasos.push_back("info"); };
        s.MostrarModoCarrera = [this] { pasos.push_back("carrera"); };
        s.IniciarContrareloj = [this] { pasos.push_back("contrarreloj"); };
        s.GenerarPrevisionMeteo = [this] { pasos.push_back("prevision"); };
        s.CargarSetUpCircuito = [this](bool b) { pasos.push_back(b ? "setup bloqueado" : "setup libre"); };
        s.PonerBanner = [this](const std::string& d) { pasos.push_back("banner " + d); };
        // The answer says whether the player's profile had to be made, which is what brings up
        // message m312.
        s.ElegirJugadorSulka = [this](const std::string& j, const std::string& n) {
            pasos.push_back("jugador " + j + " " + n);
            return nuevo;
        };
        // Answers message windows in place of a player: it keeps the text and presses button 2.
        // The cast to a reference throws if any other form is shown, so an unexpected window does
        // not go unnoticed.
        Application->SetModalResponder([this](TForm& form) -> TModalResult {
            auto& m = dynamic_cast<TF_Mensaje&>(form);
            mensajes.push_back(m.l_Texto->Caption());
            m.Boton(2)->Click();
            return mrNone;
        });
        ev.Nombre = "Copa";
        ev.Publicidad = "http://sponsor.invalid/b.gif";
        ev.Colisiones = true;
        ev.Gasolina = true;
        // The five values all differ, so a value put on the wrong slider shows.
        ev.VueltasPractica = 4;
        ev.TiempoPractica = 12;
        ev.VueltasClasificacion = 2;
        ev.TiempoClasificacion = 8;
        ev.VueltasCarrera = 15;
        // The game only points at the event, so ev must live as long as p is used. Both are
        // members of the fixture.
        p.Evento = &ev;
        p.IndiceCircuito = 1;
        p.PrimerCircuitoVisible = 9;
        p.Limites = {201, 201, 201, 32, 64, 201, 201};
        p.SetUpsBloqueados = true;
        p.Jugador = "PILOTO";
        p.Nick = "Nick";
    }
    // The name must be one of the five sliders made in SetUp: for any other the cast gives a null
    // pointer.
    int Deslizador(const char* n) { return dynamic_cast<TTrackBar*>(f->FindComponent(n))->Position(); }

    TF_Principal* f = nullptr;
    TCampeonatosSulka ev;
    TPartidaSulka p;
    std::vector<std::string> pasos, mensajes;
    bool nuevo = false;
};

TEST_F(PrepararSulka, ARaceEventLocksTheGame) {
    // Random weather and a value of 90 are set first so that the event has something to undo. With
    // the defaults, the weather checks at the end could pass without anything being done.
    f->bcb_MeteoAleatoria->SetChecked(true);
    f->tb_ValorMeteo->SetPosition(90);
    nuevo = true;
    PrepararPartidaSulka(*f, p);
    // The whole list is compared, so an extra, missing or misplaced step fails. It is not emptied
    // before the call, so steps set off by the two weather settings above would be in it too.
    EXPECT_EQ(pasos, (std::vector<std::string>{"prevision", "circuito 1 9", "info", "carrera", "setup bloqueado", "prevision",
                                               "banner http://sponsor.invalid/b.gif", "jugador PILOTO Nick"}));
    EXPECT_EQ(mensajes, std::vector{Mensaje("m312")});
    EXPECT_EQ(f->ModoJuego, 2);
    EXPECT_TRUE(f->CampeonatoPatrocinado);
    EXPECT_EQ(f->VueltasCarrera, 15);
    EXPECT_EQ(Deslizador("tb_VueltasCarrera"), 15);
    EXPECT_EQ(Deslizador("tb_TiempoPractica"), 12);
    EXPECT_FALSE(dynamic_cast<TTrackBar*>(f->FindComponent("tb_VueltasPractica"))->Enabled());
    EXPECT_EQ(f->LimitesSetUp, p.Limites);
    // Locked setups show as a box that is ticked and that the player cannot change.
    EXPECT_TRUE(f->bcb_setups_bloqueados->Checked());
    EXPECT_FALSE(f->bcb_setups_bloqueados->Enabled());
    // The event's options, each locked.
    EXPECT_TRUE(f->bcb_colisiones->Checked());
    EXPECT_TRUE(f->bcb_gasolina->Checked());
    // The event sets only collisions and fuel. An option it leaves out is off, and is locked just
    // like the others.
    EXPECT_FALSE(f->bcb_ruedas->Checked());
    for (TBitCheckBox* b : {f->bcb_colisiones, f->bcb_simulacion, f->bcb_ruedas, f->bcb_gasolina, f->bcb_repostar,
                            f->bcb_estrategia})
        EXPECT_FALSE(b->Enabled()) << b->Name();
    // The event's weather: no random weather, no manual value, no rain changes.
    EXPECT_FALSE(f->bcb_MeteoAleatoria->Checked());
    EXPECT_FALSE(f->bcb_MeteoAleatoria->Enabled());
    EXPECT_EQ(f->tb_ValorMeteo->Position(), 0);
    EXPECT_FALSE(f->tb_CambiosLluvia->Enabled());
    EXPECT_EQ(f->TendenciaMeteo, 2);
}

TEST_F(PrepararSulka, ATimeTrialEventLeavesTheRaceSlidersAlone) {
    // The end of the session is reckoned from the current time, so the clock is fixed before the
    // event is prepared. Times are in days: 46000.5 is noon, and 1.0 / 24 adds one hour.
    FakeClock reloj(46000.5);
    ScopedClock usar(reloj);
    p.Contrarreloj = true;
    p.SetUpsBloqueados = false;
    PrepararPartidaSulka(*f, p);
    // Only the presence of one step and the absence of the other are checked here; the race test
    // covers the full order.
    EXPECT_NE(std::find(pasos.begin(), pasos.end(), "contrarreloj"), pasos.end());
    EXPECT_EQ(std::find(pasos.begin(), pasos.end(), "carrera"), pasos.end());
    EXPECT_DOUBLE_EQ(f->FinSesion, 46000.5 + 1.0 / 24);
    // The event still carries 15 race laps, but a time trial does not use them: the slider stays
    // at its starting 0 and can still be moved.
    EXPECT_EQ(Deslizador("tb_VueltasCarrera"), 0);
    EXPECT_TRUE(dynamic_cast<TTrackBar*>(f->FindComponent("tb_VueltasCarrera"))->Enabled());
    EXPECT_FALSE(f->bcb_setups_bloqueados->Checked());
    // nuevo is false here, so the profile already existed and no m312 is shown.
    EXPECT_TRUE(mensajes.empty());
}

}  // namespace
