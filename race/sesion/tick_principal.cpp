// The main form's frame tick: the first tick's start-up work, the intro
// page's scroll, then the session's tick while a weekend runs.
#include <algorithm>

#include "platform/forms/comctrls.h"
#include "platform/forms/stdctrls.h"
#include "race/sesion/sesion_principal.h"
#include "race/sesion/tick_forma_principal.h"
#include "shell/principal.h"

namespace {

constexpr double kMsPorPixelIntro = 16;
constexpr double kFinIntro = 800;

// The intro picture is revealed from its top, one pixel per 16 ms, centred
// on the background; once it has scrolled far enough the menu follows.
void DesplazarIntro(TF_Principal& f, int lag) {
    f.DesplazamientoIntro += lag / kMsPorPixelIntro;
    auto* fondo = f.Find<plat::TImage>("i_FondoIntro");
    auto* intro = f.Find<plat::TImage>("i_intro");
    if (fondo && intro && !intro->Picture().Empty()) {
        const int ancho = intro->Picture().Width(), alto = intro->Picture().Height();
        const int x = fondo->Width() / 2 - ancho / 2, y = fondo->Height() / 2 - alto / 2;
        const int h = std::clamp(static_cast<int>(f.DesplazamientoIntro), 0, alto);
        if (h > 0)
            fondo->Canvas().CopyRect({x, y, x + ancho, y + h}, intro->Picture().Surface(), {0, 0, ancho, h});
    }
    if (f.DesplazamientoIntro > kFinIntro) {
        if (f.Acciones.IrAMenu) f.Acciones.IrAMenu();
        if (fondo) {
            fondo->Canvas().FillRect({0, 0, fondo->Picture().Width(), fondo->Picture().Height()});
        }
    }
}

}  // namespace

void TF_Principal::DXTimerTimer(int& LagCount) {
    // A program started without its configuration file opens on the options page.
    if (Arrancando) {
        if (!ConfiguracionExistia && Acciones.MostrarOpciones) Acciones.MostrarOpciones();
        Arrancando = 0;
    }
    // Nothing but the intro runs while it shows, not even the network.
    if (PageControl && ts_intro && PageControl->ActivePage() == ts_intro) {
        DesplazarIntro(*this, LagCount);
        return;
    }
    if (SesionJuego) {
        SesionJuego->PrecisionRepeticion = PrecisionRepeticion;
        if (!SesionJuego->Forma) SesionJuego->Forma = std::make_unique<TickPrincipal>(*this);
        SesionJuego->DXTimerTimer(LagCount);
    }
}

void TF_Principal::ConectarTickSesion() {
    // The session made later ticks through the same handler: hooking it
    // again would run every tick twice.
    if (TickSesionConectado) return;
    TickSesionConectado = true;
    // Whatever already listens to the timer (the music's per-frame poll)
    // keeps its call, after the game's tick.
    auto previo = DXTimer.OnTimer;
    DXTimer.OnTimer = [this, previo](TCustomDXTimer& t, int lagCount) {
        DXTimerTimer(lagCount);
        if (previo) previo(t, lagCount);
    };
}
