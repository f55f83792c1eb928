#pragma once
// Names of keys and joystick buttons as the controls pages show them, and the
// input state a joystick button drives.
#include <cstdint>
#include <string>

// The lower-case name of a virtual-key code, or the character of its low byte.
std::string NombreTecla(uint16_t tecla);
// Index of a joystick button's state: up, down, left, right, then buttons
// 1..32; button numbers outside 2..32 give button 1 (4).
int EstadoBotonJoystick(int16_t boton);
// "boton n" for n above 0, "-----" otherwise.
std::string TextoBotonJoystick(int16_t boton);
