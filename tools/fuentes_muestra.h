#pragma once
// The glyph sheets of the sample skin's bitmap fonts, rendered from DejaVu
// Sans: the alphabet left to right in rows of cells, once per colour, with
// each glyph at the left of its cell; and the width text that narrows the
// pen's step to each glyph.
#include <string>
#include <vector>

#include "platform/draw/surface.h"
#include "tools/graficos_efectos.h"

namespace generador {

struct HojaFuente {
    GraficoGenerado Grafico;
    // One digit per character: the cell width less the glyph's advance.
    std::string Anchos;
};

struct PedidoFuente {
    std::string Fichero;
    std::string Alfabeto;  // Windows-1252
    int Columnas = 26;
    int Filas = 1;         // rows of the whole sheet (at least the alphabet's rows x colours)
    int AltoLetra = 12;
    bool Negrita = true;
    std::vector<plat::Color> Colores;  // one copy of the alphabet per colour
    int AnchoCelda = 0;                // 0: the widest glyph's advance
    int AltoCelda = 0;                 // 0: the face's line height
};

HojaFuente PintarHojaFuente(const PedidoFuente& p);

// Every font sheet of the sample skin, with the width texts for the skin file.
struct FuentesSkin {
    std::vector<GraficoGenerado> Graficos;
    std::string AnchosPeques, AnchosGrandes, AnchosOSD;
};
FuentesSkin FuentesMuestra();

}  // namespace generador
