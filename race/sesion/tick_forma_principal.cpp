/*
 * Does the main form's part of a session tick: it polls the joystick, turns its buttons into hot
 * keys, and off the track moves the mouse pointer with it and refreshes clocks, search labels and
 * blinking buttons. LeerJoystick() has to run earlier in the tick than FueraDePista(), because the
 * pointer code compares the current and previous states which that poll left in joystick_.
 * Controls are looked up by name, and one that is not found is skipped.
 */
#include "race/sesion/tick_forma_principal.h"

#include <cstring>

#include "engine/comun/nombres_teclas.h"
#include "platform/core/clock.h"
#include "platform/core/rtl_strings.h"
#include "platform/forms/application.h"
#include "platform/forms/stdctrls.h"
#include "shell/f_server.h"
#include "shell/mensaje.h"
#include "shell/principal.h"

using namespace plat;

namespace {

constexpr uint32_t kBorrarBusquedaMs = 3000;
constexpr double kVelocidadMaxima = 15;
constexpr double kAceleracionCursor = 0.018;

void Rotulo(TF_Principal& f, const char* nombre, const std::string& texto) {
    if (auto* l = f.Find<TLabel>(nombre)) l->SetCaption(texto);
}

// The colour is written straight into the font, so the control is invalidated to be drawn with it.
void ColorBoton(TF_Principal& f, const char* nombre, TColor color) {
    if (auto* b = f.Find<TControl>(nombre)) {
        b->Font().Color = color;
        b->Invalidate();
    }
}

bool PaginaActiva(const TF_Principal& f, const TTabSheet* pagina) {
    return pagina && f.PageControl && f.PageControl->ActivePage() == pagina;
}

// A personal record of the circuit that was never uploaded.
bool RecordSinSubir(const TCoche* c) {
    // An empty slot, an unnamed car or a bot has no personal record to offer.
    if (!c || c->Nombre.empty() || c->Bot) return false;
    const double t = c->Perfil.Circuito.RecordMejor.Tiempo;
    // A time of zero, or one not below LimiteTiempoValido, counts as no record.
    return t > 6e-9 && t < LimiteTiempoValido && !c->Perfil.Circuito.SubidoAInternet;
}

}  // namespace

TColor ColorParpadeo(int reloj) {
    if (reloj < 200) return clWhite;
    if (reloj < 400) return clYellow;
    return clMaroon;
}

std::string TextoTiempoRestante(int tipoSesion, double tiempoRestante) {
    if (tipoSesion == SesionNinguna || tipoSesion == SesionContrareloj) return "--:--";
    // The time is a fraction of a day: 90 seconds is 90 / 86400 and reads "01:30".
    return rtl::FormatDateTime("nn:ss", tiempoRestante);
}

bool TickPrincipal::JoystickActivo() const { return f_.IndiceJoystick >= 0; }

bool TickPrincipal::ChatConFoco() const { return f_.te_Chat && f_.te_Chat->Visible() && f_.te_Chat->Focused(); }

void TickPrincipal::LeerJoystick() {
    if (!JoystickActivo()) return;
    joystick_.KeyboardEnabled = false;
    joystick_.MouseEnabled = false;
    joystick_.JoystickEnabled = true;
    // Set again at each poll, so a newly chosen joystick is used from the next tick on.
    joystick_.JoystickID = f_.IndiceJoystick;
    joystick_.Update();
    for (const char* atajo : AtajosJoystick) {
        size_t i = 0;
        while (i < FuncionesAtajo.size() && std::strcmp(FuncionesAtajo[i].Nombre, atajo) != 0) ++i;
        // Skips a hot key missing from the table, or one with no button assigned (0).
        if (i == FuncionesAtajo.size() || f_.Teclas.Boton[i] == 0) continue;
        // A press fires once, however long the button is held.
        if (joystick_.Edge(EstadoBotonJoystick(static_cast<int16_t>(f_.Teclas.Boton[i])))) {
            uint16_t tecla = f_.Teclas.Tecla[i];
            f_.FormKeyDown(nullptr, tecla, {});
        }
    }
}

void TickPrincipal::AtenderRespuestasWeb() {
    if (f_.Acciones.AtenderRespuestasWeb) f_.Acciones.AtenderRespuestasWeb();
}

void TickPrincipal::JoystickComoRaton(int lag) {
    if (!JoystickActivo()) return;
    const TPoint p = Application->CursorPos();
    const struct {
        int boton;
        TMouseButton raton;
    } botones[] = {{1, mbLeft}, {2, mbRight}};
    for (const auto& b : botones) {
        const int e = isButton(b.boton);
        // Only a change since the last poll posts an event, so a held button gives one MouseDown
        // and, on release, one MouseUp.
        if (joystick_.States[e] != joystick_.Previous[e]) {
            TInputEvent ev;
            ev.kind = joystick_.States[e] ? TInputEvent::MouseDown : TInputEvent::MouseUp;
            ev.button = b.raton;
            ev.x = p.X, ev.y = p.Y;
            Application->PostEvent(ev);
        }
    }
    // Whole pixels only: with 16 ms ticks the speed grows by 0.288, so a held direction first
    // moves the pointer on the fifth tick, at 1.152.
    const int paso = static_cast<int>(VelocidadCursorJoystick);
    int x = p.X, y = p.Y;
    if (joystick_.States[isDown]) y += paso;
    if (joystick_.States[isUp]) y -= paso;
    if (joystick_.States[isLeft]) x -= paso;
    if (joystick_.States[isRight]) x += paso;
    const bool algunaDireccion =
        joystick_.States[isDown] || joystick_.States[isUp] || joystick_.States[isLeft] || joystick_.States[isRight];
    if (!algunaDireccion) {
        // Letting go drops the speed to zero, so the next push starts slowly again.
        VelocidadCursorJoystick = 0;
        return;
    }
    // Unchanged when the step is still 0 or opposite directions cancel out; no move is posted
    // then.
    if (x != p.X || y != p.Y) {
        Application->SetCursorPos(x, y);
        TInputEvent ev;
        ev.kind = TInputEvent::MouseMove;
        ev.x = x, ev.y = y;
        Application->PostEvent(ev);
    }
    // The limit is tested before adding, so the speed can end slightly above 15.
    if (VelocidadCursorJoystick < kVelocidadMaxima) VelocidadCursorJoystick += lag * kAceleracionCursor;
}

void TickPrincipal::Relojes(const SesionPrincipal& s) {
    const std::string hora = rtl::FormatDateTime("hh:nn", Now());
    for (const char* n : {"l_Hora", "l_HoraJ", "l_HoraO", "l_HoraC"}) Rotulo(f_, n, hora);
    const std::string tiempo = TextoTiempoRestante(s.TipoSesion, s.TiempoRestante);
    for (const char* n : {"l_Tiempo", "l_TiempoJ", "l_tiempoO", "l_TiempoC"}) Rotulo(f_, n, tiempo);
}

void TickPrincipal::Parpadeo(const SesionPrincipal& s) {
    const TColor color = ColorParpadeo(s.RelojParpadeo);
    // Buttons are repainted only when the colour changes, not on each tick.
    if (color == colorParpadeo_) return;
    colorParpadeo_ = color;
    ColorBoton(f_, "sb_BuscarPartidas", color);
    if (RecordSinSubir(f_.CocheJugador)) {
        // Only the button on the page being shown blinks for a record not yet uploaded.
        if (PaginaActiva(f_, f_.ts_Jugadores)) ColorBoton(f_, "sb_SubirTiempos", color);
        else if (PaginaActiva(f_, f_.ts_Box)) ColorBoton(f_, "sb_Jugadore", color);
    }
}

void TickPrincipal::FueraDePista(SesionPrincipal& s, int lag) {
    // Dialogs stay in front of the pages.
    CajaOPaginaAlFrente();
    // A dedicated server updates just its own window's clock; the pointer, labels and blinking are
    // skipped.
    if (s.EsServidorDedicado) {
        if (F_Server) F_Server->l_Tiempo->SetCaption(TextoTiempoRestante(s.TipoSesion, s.TiempoRestante));
        return;
    }
    JoystickComoRaton(lag);
    // Zero means no search is being timed; otherwise both labels are emptied once 3000 ms have
    // passed since the mark.
    if (f_.TickBusqueda != 0 && GetTicks() - f_.TickBusqueda >= kBorrarBusquedaMs) {
        Rotulo(f_, "l_buscar_circuito", "");
        Rotulo(f_, "l_buscar_coche", "");
    }
    Relojes(s);
    Parpadeo(s);
}
