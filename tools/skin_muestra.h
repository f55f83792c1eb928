#pragma once
// The pictures of the sample skin, drawn by code in one palette: the race
// screen's (lights, flags, boards, dashboards, weather widget, pit-strategy
// board), the TV boards, and the menus' (page backgrounds, buttons,
// switches, icons). Each has the cell grid its loader cuts it into.
#include <vector>

#include "tools/graficos_efectos.h"

namespace generador {

std::vector<GraficoGenerado> GraficosCarreraMuestra();
std::vector<GraficoGenerado> SalpicaderosMuestra();
std::vector<GraficoGenerado> GraficosOSDMuestra();
std::vector<GraficoGenerado> GraficosMenuMuestra();

// The first dashboard's picture size, its rev lights' places (offsets from
// its corner) and the size of one light, which the skin file repeats.
inline constexpr int AnchoSalpicadero = 300, AltoSalpicadero = 210;
inline constexpr int LadoLed = 13;
struct LedMuestra {
    const char* clave;  // "LedV1" ...
    int x, y;
};
const std::vector<LedMuestra>& LedsMuestra();

}  // namespace generador
