// The main form's frame tick: the first tick's start-up work, then the
// session's tick while a weekend runs.
#include "race/sesion/sesion_principal.h"
#include "shell/principal.h"

void TF_Principal::DXTimerTimer(int& LagCount) {
    // A program started without its configuration file opens on the options page.
    if (Arrancando) {
        if (!ConfiguracionExistia && Acciones.MostrarOpciones) Acciones.MostrarOpciones();
        Arrancando = 0;
    }
    if (SesionJuego) SesionJuego->DXTimerTimer(LagCount);
}

void TF_Principal::ConectarTickSesion() {
    DXTimer.OnTimer = [this](TCustomDXTimer&, int lagCount) { DXTimerTimer(lagCount); };
}
