// The main form's frame tick: the first tick's start-up work, then the
// session's tick while a weekend runs.
#include "race/sesion/sesion_principal.h"
#include "shell/principal.h"

void TF_Principal::DXTimerTimer(int& LagCount) {
    // The options page shown on a first start comes with the menus.
    if (Arrancando) Arrancando = 0;
    if (SesionJuego) {
        SesionJuego->PrecisionRepeticion = PrecisionRepeticion;
        SesionJuego->DXTimerTimer(LagCount);
    }
}

void TF_Principal::ConectarTickSesion() {
    // Whatever already listens to the timer (the music's per-frame poll)
    // keeps its call, after the game's tick.
    auto previo = DXTimer.OnTimer;
    DXTimer.OnTimer = [this, previo](TCustomDXTimer& t, int lagCount) {
        DXTimerTimer(lagCount);
        if (previo) previo(t, lagCount);
    };
}
