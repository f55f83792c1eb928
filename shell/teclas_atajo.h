#pragma once
// The hot-key bindings of sections [Teclas] and [Joystick]: for each
// function a virtual-key code and a joystick button number.
#include <array>
#include <cstdint>

struct FuncionAtajo {
    const char* Nombre;     // the keys are "Tecla" + Nombre and "Boton" + Nombre
    uint16_t Tecla;         // default virtual key
    uint16_t Boton;         // default joystick button (0: none)
};

inline constexpr std::array<FuncionAtajo, 14> FuncionesAtajo = {{
    {"Pause", 117, 0},            // F6
    {"Salir", 27, 8},             // Esc
    {"Chat", 116, 0},             // F5
    {"VerFrames", 122, 0},        // F11
    // F12, not F9: F9 is every driver's restart key (his profile's
    // default), and one key would do two things on the track.
    {"VerInfo", 123, 0},          // F12
    {"VerOSD", 121, 0},           // F10
    {"JugadorSiguiente", 34, 0},  // Page Down
    {"JugadorAnterior", 33, 0},   // Page Up
    {"Ayuda", 112, 0},            // F1
    {"Nombres", 113, 0},          // F2
    {"VerChat", 114, 0},          // F3
    {"Fantasma", 115, 0},         // F4
    {"Trazada", 118, 0},          // F7
    {"Captura", 119, 0},          // F8
}};

// The bindings in force, in the order of FuncionesAtajo.
struct TeclasAtajo {
    std::array<uint16_t, 14> Tecla{};
    std::array<uint16_t, 14> Boton{};
    TeclasAtajo() {
        for (size_t i = 0; i < FuncionesAtajo.size(); ++i) {
            Tecla[i] = FuncionesAtajo[i].Tecla;
            Boton[i] = FuncionesAtajo[i].Boton;
        }
    }
};
