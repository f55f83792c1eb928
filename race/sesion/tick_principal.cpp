// The main form's frame tick: the first tick's start-up work, the intro
// page's scroll, then the session's tick while a weekend runs.
#include <algorithm>

#include "platform/forms/application.h"
#include "platform/forms/comctrls.h"
#include "platform/forms/stdctrls.h"
#include "race/sesion/sesion_principal.h"
#include "race/sesion/tick_forma_principal.h"
#include "shell/estado_programa.h"
#include "shell/principal.h"

namespace {

constexpr double kMsPorPixelIntro = 16;
constexpr double kFinIntro = 800;

// The intro picture is revealed from its top, one pixel per 16 ms, centred
// on the background; once it has scrolled far enough the menu follows. Each
// frame copies only the rows it reveals, and puts only them on the screen
// when nothing else changed (the whole form is not painted again for them).
void DesplazarIntro(TF_Principal& f, int lag) {
    const double antes = f.DesplazamientoIntro;
    f.DesplazamientoIntro += lag / kMsPorPixelIntro;
    auto* fondo = f.Find<plat::TImage>("i_FondoIntro");
    auto* intro = f.Find<plat::TImage>("i_intro");
    if (fondo && intro && !intro->Picture().Empty() && !fondo->Picture().Empty()) {
        const int ancho = intro->Picture().Width(), alto = intro->Picture().Height();
        const int x = fondo->Width() / 2 - ancho / 2, y = fondo->Height() / 2 - alto / 2;
        const int h0 = std::clamp(static_cast<int>(antes), 0, alto);
        const int h = std::clamp(static_cast<int>(f.DesplazamientoIntro), 0, alto);
        if (h > h0) {
            SDL_Rect desde{0, static_cast<Sint16>(h0), static_cast<Uint16>(ancho), static_cast<Uint16>(h - h0)};
            SDL_Rect hasta{static_cast<Sint16>(x), static_cast<Sint16>(y + h0), 0, 0};
            SDL_Surface* origen = intro->Picture().Surface();
            const Uint32 flags = origen->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA);
            const Uint32 clave = origen->format->colorkey;
            const Uint8 alfa = origen->format->alpha;
            // A plain copy of the rows, as the canvas copies.
            SDL_SetColorKey(origen, 0, 0);
            SDL_SetAlpha(origen, 0, 255);
            SDL_BlitSurface(origen, &desde, fondo->Picture().WritableSurface(), &hasta);
            if (flags & SDL_SRCCOLORKEY) SDL_SetColorKey(origen, SDL_SRCCOLORKEY, clave);
            if (flags & SDL_SRCALPHA) SDL_SetAlpha(origen, SDL_SRCALPHA, alfa);
            const bool alCuadro = fondo->DestRect() == plat::MakeRect(0, 0, fondo->Width(), fondo->Height());
            if (!alCuadro || !plat::Application->PaintControlPicture(*fondo, fondo->Picture().Surface(),
                                                                     plat::MakeRect(x, y + h0, x + ancho, y + h)))
                fondo->Invalidate();
        }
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

bool TF_Principal::FotogramasNecesarios() const {
    if (Arrancando || IndiceJoystick >= 0) return true;
    if (PageControl && ts_intro && PageControl->ActivePage() == ts_intro) return true;
    const SesionPrincipal* s = SesionJuego.get();
    if (ConexionRed && ConexionRed->Activa()) {
        // A dedicated server that hosts nobody waits on its input: the idle
        // ticks still run its clock and take in whoever comes.
        return !EsServidorDedicado || ConexionRed->ConPares() || (s && !s->ListaCoches.empty());
    }
    return s && (s->TipoSesion != SesionNinguna || s->ModoJuego == 3 || s->Red->Activo());
}

void TF_Principal::ConectarTickSesion() {
    // The session made later ticks through the same handler: hooking it
    // again would run every tick twice.
    if (TickSesionConectado) return;
    TickSesionConectado = true;
    // Frames only while something moves: the menus' pages wait on input.
    DXTimer.FotogramasNecesarios = [this] { return FotogramasNecesarios(); };
    // Whatever already listens to the timer (the music's per-frame poll)
    // keeps its call, after the game's tick.
    auto previo = DXTimer.OnTimer;
    DXTimer.OnTimer = [this, previo](TCustomDXTimer& t, int lagCount) {
        DXTimerTimer(lagCount);
        if (previo) previo(t, lagCount);
    };
}
