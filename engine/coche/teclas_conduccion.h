#pragma once
// The driver's keyboard keys, as virtual-key codes the profile stores, and
// their binding to the input states the car's controls read.
#include <cstdint>

#include "platform/input/input_reader.h"

struct TeclasConduccion {
    uint16_t TeclaIzquierda = 37;   // left arrow
    uint16_t TeclaDerecha = 39;     // right arrow
    uint16_t TeclaAcelerar = 38;    // up arrow
    uint16_t TeclaFrenar = 40;      // down arrow
    uint16_t TeclaReiniciar = 120;  // F9
    uint16_t TeclaInfo = 13;        // Enter
    uint16_t TeclaBox = 32;         // space
    uint16_t TeclaKers = 8;         // backspace
    uint16_t TeclaDRS = 9;          // tab
};

// Binds the keys to the reader's states (left, right, buttons 1 to 7 in the
// order above from accelerate on), replacing any keys it had; its keyboard
// part reads them only when the driver drives by keyboard. A code of 0 binds
// nothing.
void AsignarTeclasConduccion(plat::TInputReader& lector, const TeclasConduccion& teclas, bool teclado);
