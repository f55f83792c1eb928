#pragma once
// Input as the window layer gets it from SDL: events posted to the
// application's queue, then dispatched by its own loop (the modal loop when
// a dialog is open), with the focus, key preview, hit testing and the
// blocked, visible and enabled checks of real input.
#include <string>

#include "platform/forms/application.h"
#include "platform/forms/driver.h"
#include "platform/input/vk.h"

namespace pruebas::publicada {

inline void Tecla(uint16_t vk, char ch = 0) {
    plat::TInputEvent abajo;
    abajo.kind = plat::TInputEvent::KeyDown;
    abajo.key = vk;
    abajo.ch = ch;
    plat::Application->PostEvent(abajo);
    plat::TInputEvent arriba;
    arriba.kind = plat::TInputEvent::KeyUp;
    arriba.key = vk;
    plat::Application->PostEvent(arriba);
}

// Each character as the keyboard types it: letters (lower case), digits,
// blanks and Enter with their keys, anything else as a character alone.
inline void Escribir(const std::string& texto) {
    for (char c : texto) {
        if (c >= 'a' && c <= 'z') Tecla(static_cast<uint16_t>(c - 'a' + 'A'), c);
        else if (c >= '0' && c <= '9') Tecla(static_cast<uint16_t>(c), c);
        else if (c == ' ') Tecla(plat::VK_SPACE, ' ');
        else if (c == '\r') Tecla(plat::VK_RETURN, '\r');
        else Tecla(0, c);
    }
}

// A left click at a point of the screen: the mouse moves there, presses, releases.
inline void ClicEn(int x, int y) {
    plat::TInputEvent e;
    e.x = x;
    e.y = y;
    e.kind = plat::TInputEvent::MouseMove;
    plat::Application->PostEvent(e);
    e.kind = plat::TInputEvent::MouseDown;
    plat::Application->PostEvent(e);
    e.kind = plat::TInputEvent::MouseUp;
    plat::Application->PostEvent(e);
}

// A click in the middle of a control, where it stands on the screen.
inline void Clic(const plat::TControl& c) {
    const plat::TPoint p = plat::drive::CenterOf(c);
    ClicEn(p.X, p.Y);
}

// What waits in the queue is dispatched (a dialog it opens runs its own loop).
inline void Atender() { plat::Application->ProcessMessages(); }

}  // namespace pruebas::publicada
