#pragma once
// The marshal pictures, drawn by code: a marshal waving a flag of each
// colour ("Comisario..."), and a light panel of each colour ("Pantalla...").
// Eight facings across; rows of animation frames down (eight for flags, two
// for panels, six for the chequered panel).
#include <vector>

#include "tools/graficos_efectos.h"

namespace generador {

inline constexpr int AnchoComisario = 24, AltoComisario = 26;

std::vector<GraficoGenerado> GraficosComisarios();

}  // namespace generador
