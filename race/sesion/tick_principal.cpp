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
    DXTimer.OnTimer = [this](TCustomDXTimer&, int lagCount) { DXTimerTimer(lagCount); };
}
