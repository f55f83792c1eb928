/*
 * Draws the coded forecast over a freshly filled black frame, building each bar from horizontal
 * strokes stacked upwards.
 */
#include "menus/grafico_meteo.h"

#include <algorithm>

#include "engine/comun/codigo_numeros.h"
#include "platform/core/rtl.h"

void DibujarPrevision(plat::TCanvas& canvas, std::string_view prevision, int minutoMeteo, const RampaMeteo& colores) {
    canvas.Pen.Color = plat::clBlack;
    canvas.Brush.Color = plat::clBlack;
    canvas.Brush.Style = plat::bsSolid;
    canvas.Rectangle(40, 0, 284, 91);
    const int barras = std::min<int>(61, static_cast<int>(prevision.size()));
    for (int i = 0; i < barras; ++i) {
        // Values come from the network: held to the ramp whatever they are.
        const int v = std::clamp<int>(DecodificarByte(prevision[i]), 5, 127);
        // The value is at most 127, so the index stops at 254, inside the ramp's 256 entries.
        canvas.Pen.Color = i == minutoMeteo ? plat::clWhite : colores[2 * v];
        for (int k = 0; k <= v; ++k) {
            // The divisor fits the bars to the frame: k = 70 gives y = 41, and k = 127 rounds to
            // 91 and gives y = 0.
            const int y = 91 - static_cast<int>(rtl::Round(k / 1.4));
            canvas.MoveTo(4 * i + 40, y);
            canvas.LineTo(4 * i + 43, y);
        }
    }
}
