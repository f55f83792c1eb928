// The playback panel driven as a player would: play, reverse, the speed
// ladder, pause, skips held at the ends, stop, leave, and its drag.
#include "menus/panel_repeticion.h"

#include "engine/vueltas/repeticion.h"
#include "shell/principal.h"
#include "tests/menus/dialogo_fixture.h"

namespace {

using namespace plat;

// Puts the panel on a small main form with a replay loaded, so that the tests can press its real
// buttons. Leaving the game is replaced with a counter.
class PanelRepeticion : public DialogosMenusTest {
protected:
    void SetUp() override {
        DialogosMenusTest::SetUp();
        f = new TF_Principal(nullptr);
        f->SetBounds(0, 0, 440, 90);
        f->Acciones.AbandonarPartida = [this](int) { ++abandonos; };
        CrearPanelRepeticion(*f);
        RepeticionActual = std::make_unique<TRepeticiones>();
        // 101 lines give the positions 0 to 100, matching the range of the bar set next.
        RepeticionActual->Lineas.assign(101, "linea*");
        barra()->SetParams(0, 0, 100);
        panel()->SetVisible(true);
    }
    void TearDown() override {
        // The current replay is a global, so it is dropped here to keep it from the next test.
        RepeticionActual.reset();
        DialogosMenusTest::TearDown();
    }
    template <class T>
    T* Control(const char* n) { return dynamic_cast<T*>(f->FindComponent(n)); }
    TTrackBar* barra() { return Control<TTrackBar>("rxs_repposicion"); }
    TControl* panel() { return Control<TControl>("p_Repeticion"); }
    // Presses a button and returns the speed label as it stands afterwards.
    std::string Pulsar(const char* boton) {
        Control<TSpeedButton>(boton)->Click();
        return Control<TLabel>("l_velrep")->Caption();
    }
    TF_Principal* f = nullptr;
    int abandonos = 0;
};

TEST_F(PanelRepeticion, EveryButtonOfThePanel) {
    struct Paso {
        const char* boton;
        std::string etiqueta;
        double velocidad;
        bool atras;
        int posicion;
    };
    // The steps are one continuous run, each starting where the last one ended. The speeds climb
    // 1, 1.5, 2, 5 and stay at 5. Pausing keeps the direction and blocks the faster button, and
    // play then starts again forwards at 1. A skip moves 20 places and is held at 100 and at 0.
    const Paso pasos[] = {
        {"sb_repplay", "x 1", 1, false, 0},       {"sb_repmas", "x 1.5", 1.5, false, 0},
        {"sb_repmas", "x 2", 2, false, 0},        {"sb_repmas", "x 5", 5, false, 0},
        {"sb_repmas", "x 5", 5, false, 0},        {"sb_repmenos", "x 2", 2, false, 0},
        {"sb_repplayatras", "x 2", 2, true, 0},   {"sb_reppause", "pause", 0, true, 0},
        {"sb_repmas", "pause", 0, true, 0},       {"sb_repplay", "x 1", 1, false, 0},
        {"sb_repadelantar", "x 1", 1, false, 20}, {"sb_repadelantar", "x 1", 1, false, 40},
        {"sb_repadelantar", "x 1", 1, false, 60}, {"sb_repadelantar", "x 1", 1, false, 80},
        {"sb_repadelantar", "x 1", 1, false, 100}, {"sb_repadelantar", "x 1", 1, false, 100},
        {"sb_reprev", "x 1", 1, false, 80},       {"sb_repstop", "stop", 0, false, 0},
        {"sb_reprev", "stop", 0, false, 0},
    };
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.boton);
        EXPECT_EQ(Pulsar(p.boton), p.etiqueta);
        EXPECT_DOUBLE_EQ(RepeticionActual->VelocidadReproduccion, p.velocidad);
        EXPECT_EQ(RepeticionActual->HaciaAtras, p.atras);
        EXPECT_EQ(barra()->Position(), p.posicion);
    }
    Pulsar("sb_repplay");
    Capturar(*f, "panel_repeticion");
    Pulsar("sb_repsalir");
    // Leaving marks the replay as stopped and also abandons the game, exactly once.
    EXPECT_TRUE(RepeticionActual->Detenida);
    EXPECT_EQ(abandonos, 1);
}

TEST_F(PanelRepeticion, WithoutAReplayTheButtonsDoNothingAndTheLabelsDragThePanel) {
    // The panel stays on screen with no replay behind it, so its buttons must cope with the
    // missing object.
    RepeticionActual.reset();
    for (const char* b : {"sb_repplay", "sb_repstop", "sb_repsalir", "sb_repadelantar"}) Pulsar(b);
    EXPECT_EQ(abandonos, 0);
    auto* l = Control<TLabel>("l_velrep");
    const int x = panel()->Left(), y = panel()->Top();
    // The panel moves by the distance from the point where it was grabbed: 25 - 5 = 20 across and
    // 15 - 5 = 10 down.
    l->OnMouseDown(l, mbLeft, {}, 5, 5);
    l->OnMouseMove(l, {}, 25, 15);
    l->OnMouseUp(l, mbLeft, {}, 25, 15);
    l->OnMouseMove(l, {}, 60, 60);  // released: no more dragging
    EXPECT_EQ(panel()->Left(), x + 20);
    EXPECT_EQ(panel()->Top(), y + 10);
}

}  // namespace
