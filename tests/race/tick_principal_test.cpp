// The main form's frame timer drives the session.
#include <gtest/gtest.h>

#include "shell/principal.h"
#include "tests/race/sesion_muestra.h"

namespace pruebas {
namespace {

TEST(TickPrincipal, TheFrameTimerRunsTheSessionAndTheFirstTickEndsTheStart) {
    TF_Principal forma(nullptr);
    auto sesion = std::make_shared<SesionPrueba>(0);
    forma.SesionJuego = sesion;
    forma.ConectarTickSesion();
    sesion->TipoSesion = SesionPracticas;
    // The time is up from the start, so the first tick already finds practice over and, as the
    // test transport is a host by default, moves on to qualifying.
    sesion->FinSesion = sesion->reloj.Now();
    ASSERT_TRUE(forma.DXTimer.OnTimer);
    forma.DXTimer.OnTimer(forma.DXTimer, 200);
    EXPECT_EQ(forma.Arrancando, 0);
    EXPECT_EQ(sesion->TipoSesion, SesionClasificacion) << "the clock at 0 on the host advanced practice";
    // DXTimerTimer takes the lag by reference and writes back the capped value. Without a session
    // there is no cap, so the second call leaves 200 as it was.
    int lag = 200;
    forma.DXTimerTimer(lag);
    EXPECT_EQ(lag, 66);
    forma.SesionJuego.reset();
    lag = 200;
    forma.DXTimerTimer(lag);
    EXPECT_EQ(lag, 200);
}

TEST(TickPrincipal, HookingTheSessionKeepsWhatTheTimerAlreadyCalled) {
    TF_Principal forma(nullptr);
    std::vector<int> llamadas;
    // Installed before the session is hooked, so ConectarTickSesion has to keep this handler and
    // call it after the tick has lowered the lag from 200 to 66.
    forma.DXTimer.OnTimer = [&](TCustomDXTimer&, int lag) { llamadas.push_back(lag); };
    auto sesion = std::make_shared<SesionPrueba>(0);
    forma.SesionJuego = sesion;
    sesion->TipoSesion = SesionPracticas;
    sesion->FinSesion = sesion->reloj.Now() + 1;
    forma.ConectarTickSesion();
    forma.DXTimer.OnTimer(forma.DXTimer, 200);
    ASSERT_EQ(llamadas.size(), 1u) << "the earlier handler (the music poll) still runs each frame";
    EXPECT_EQ(llamadas[0], 66) << "it sees the lag as the tick capped it";
}

TEST(TickPrincipal, AFirstStartWithoutConfigurationOpensTheOptionsPage) {
    for (const bool existia : {false, true}) {
        TF_Principal forma(nullptr);
        int veces = 0;
        forma.Acciones.MostrarOpciones = [&] { ++veces; };
        forma.ConfiguracionExistia = existia;
        // Two ticks are run so that a count of 1 proves the page opens on the first tick only,
        // while an existing configuration gives 0.
        int lag = 15;
        forma.DXTimerTimer(lag);
        forma.DXTimerTimer(lag);
        EXPECT_EQ(veces, existia ? 0 : 1) << existia;
        EXPECT_EQ(forma.Arrancando, 0);
    }
}

}  // namespace
}  // namespace pruebas
