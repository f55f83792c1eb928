#pragma once
// The hot-key bindings of sections [Teclas] and [Joystick]: for each
// function a virtual-key code and a joystick button number.
#include <array>
#include <cstdint>
#include <utility>

#include "engine/coche/teclas_conduccion.h"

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

// Each function with the help message that names it, in the help's order
// (VerFrames and Trazada included, though the options page edits neither).
inline constexpr std::pair<const char*, const char*> AyudaAtajos[] = {
    {"Ayuda", "m18b"},    {"Nombres", "m18c"},         {"VerChat", "m18d"},         {"Fantasma", "m18e"},
    {"Trazada", "m18p"},  {"Chat", "m18f"},            {"Pause", "m18m"},           {"Captura", "m18n"},
    {"VerOSD", "m18g"},   {"VerInfo", "m18o"},         {"VerFrames", "m18h"},       {"Salir", "m18i"},
    {"JugadorAnterior", "m18j"}, {"JugadorSiguiente", "m18k"},
};

// A driver's keys, each with the message that names it.
inline constexpr std::pair<uint16_t TeclasConduccion::*, const char*> AyudaConduccion[] = {
    {&TeclasConduccion::TeclaAcelerar, "tecla_acelerar"},   {&TeclasConduccion::TeclaFrenar, "tecla_frenar"},
    {&TeclasConduccion::TeclaIzquierda, "tecla_izquierda"}, {&TeclasConduccion::TeclaDerecha, "tecla_derecha"},
    {&TeclasConduccion::TeclaReiniciar, "tecla_reiniciar"}, {&TeclasConduccion::TeclaInfo, "tecla_info"},
    {&TeclasConduccion::TeclaBox, "tecla_box"},             {&TeclasConduccion::TeclaKers, "tecla_kers"},
    {&TeclasConduccion::TeclaDRS, "tecla_drs"},
};

// The index of a function in FuncionesAtajo; -1 for none.
inline int IndiceAtajo(const char* funcion) {
    for (size_t i = 0; i < FuncionesAtajo.size(); ++i) {
        const char* a = FuncionesAtajo[i].Nombre;
        const char* b = funcion;
        while (*a && *a == *b) ++a, ++b;
        if (*a == *b) return static_cast<int>(i);
    }
    return -1;
}
