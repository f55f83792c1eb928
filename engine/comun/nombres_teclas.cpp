/*
 * Maps key codes and joystick button numbers to display texts and state indexes by fixed rules,
 * keeping no state.
 */
#include "engine/comun/nombres_teclas.h"

std::string NombreTecla(uint16_t tecla) {
    switch (tecla) {
        case 8: return "back space";
        case 9: return "tab";
        case 12: return "clear";
        case 13: return "enter";
        case 16: return "shift";
        case 17: return "control";
        case 18: return "alt";
        case 20: return "caps lock";
        case 27: return "esc";
        case 32: return "space";
        case 33: return "page up";
        case 34: return "page down";
        case 35: return "end";
        case 36: return "home";
        case 37: return "left";
        case 38: return "up";
        case 39: return "right";
        case 40: return "down";
        case 45: return "insert";
        case 46: return "delete";
        default: break;
    }
    // Codes 112 to 123 are the function keys: 112 gives f1 and 123 gives f12.
    if (tecla >= 112 && tecla <= 123) return "f" + std::to_string(tecla - 111);
    // Letter and digit keys have the code of their own character, so 65 gives "A".
    return std::string(1, static_cast<char>(tecla & 0xFF));
}

// Button 2 gives 5 and button 32 gives 35.
int EstadoBotonJoystick(int16_t boton) { return boton >= 2 && boton <= 32 ? boton + 3 : 4; }

std::string TextoBotonJoystick(int16_t boton) { return boton > 0 ? "boton " + std::to_string(boton) : "-----"; }
