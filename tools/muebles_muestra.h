#pragma once
// The sample circuit's furniture: a marshal at the finish line and one at
// the chicane, an extra start light half-way down the grid, flags and a
// crowd that move, and a gantry over the straight that turns see-through as
// the camera car passes under it. Its pictures are drawn by code into the
// circuit's folder.
#include <string>
#include <vector>

#include "engine/circuito/circuito.h"
#include "tools/circuito_muestra.h"
#include "tools/graficos_efectos.h"

namespace generador {

// Fills the circuit's furniture lists; Info.ini gets them when it is written.
void AmueblarCircuito(TCircuito& circuito, const CircuitoMuestra& muestra);

// The pictures the furniture names, by file name.
std::vector<GraficoGenerado> GraficosMuebles();

}  // namespace generador
