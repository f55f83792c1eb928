#pragma once
// A lap of a circuit as the car really drives it: one bot follows the
// circuit's AI lap through the car's own step, and its second lap (a flying
// one) is kept frame by frame with its split times. Sample laps recorded this
// way ask only for what the car can do, and their time is one it drove.
#include <cstdint>

#include "engine/circuito/circuito.h"
#include "engine/vueltas/datos_fantasma.h"

namespace generador {

struct VueltaConducida {
    bool Valida = false;  // the bot completed the lap on time
    TListaFotogramas Fotogramas;
    // Then a drive-through on the pit line, as it drove it: empty when the
    // bot never took it.
    TListaFotogramas Boxes;
    double Tiempo = 0, Parcial1 = 0, Parcial2 = 0;  // day fractions
    double VelocidadMaxima = 0;
    int32_t VelocidadTope = 0;  // the car's, which the frames are scaled by
};

// Drives `circuito` (with its AI lap in DatosIA) until its second lap is
// done, then once more along the pit line.
VueltaConducida ConducirVuelta(const TCircuito& circuito);

}  // namespace generador
