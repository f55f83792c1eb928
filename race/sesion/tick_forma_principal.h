#pragma once
// The main form's share of the frame tick: the joystick poll that turns
// button presses into hot keys, the joystick as a mouse off the race
// screen, the web replies handed over, and the phase-0 upkeep of the form
// (dialogs in front, the clocks, the search labels, the blinking buttons).
#include <string>

#include "platform/forms/types.h"
#include "platform/input/input_reader.h"
#include "race/sesion/sesion_principal.h"

class TF_Principal;

// The hot keys a joystick button can press, in the order they are looked at.
inline constexpr const char* AtajosJoystick[] = {"Ayuda",   "Nombres", "Chat",   "Fantasma",
                                                 "VerChat", "Pause",   "Captura", "VerOSD",
                                                 "VerInfo", "JugadorAnterior", "JugadorSiguiente", "Salir"};

// White, yellow, maroon by 200 ms steps of the blink clock (0..599).
plat::TColor ColorParpadeo(int reloj);
// "--:--" before there is a session clock (none, time trial), else "nn:ss".
std::string TextoTiempoRestante(int tipoSesion, double tiempoRestante);

class TickPrincipal : public TickForma {
public:
    explicit TickPrincipal(TF_Principal& forma) : f_(forma) {}

    void LeerJoystick() override;
    void AtenderRespuestasWeb() override;
    void FueraDePista(SesionPrincipal& sesion, int lag) override;
    bool ChatConFoco() const override;

    // The joystick's states now and at the poll before (directions, buttons from index 4).
    const plat::TInputStates& EstadoJoystick() const { return joystick_.States; }
    const plat::TInputStates& EstadoJoystickAnterior() const { return joystick_.Previous; }
    // Pixels the joystick moves the mouse pointer per tick (grows while held).
    double VelocidadCursorJoystick = 0;

private:
    bool JoystickActivo() const;
    void JoystickComoRaton(int lag);
    void Relojes(const SesionPrincipal& sesion);
    void Parpadeo(const SesionPrincipal& sesion);

    TF_Principal& f_;
    plat::TInputReader joystick_;
    plat::TColor colorParpadeo_ = 0xFFFFFF;
};
