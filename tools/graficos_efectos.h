#pragma once
// The effect pictures of the race screen, drawn by code into Graficos/: the
// rain drop, the three smoke puffs, sparks, rain spray and the four terrain
// overlays that ride on every car. Each is a BMP whose bottom-left pixel of
// the first cell is the transparent colour.
#include <string>
#include <vector>

#include "platform/core/paths.h"
#include "platform/draw/surface.h"

namespace generador {

// One generated picture: its file name in Graficos/ and its cells.
struct GraficoGenerado {
    std::string Fichero;
    plat::Surface Imagen;
    int AnchoCelda = 0, AltoCelda = 0;
};

// The transparent colour of the generated pictures.
inline constexpr plat::Color ColorTransparente = 0xFF00FF;

// A picture of the size filled with the transparent colour.
plat::Surface LienzoTransparente(int ancho, int alto);

std::vector<GraficoGenerado> GraficosEfectos();

// Writes pictures (BMP, or JPEG for a ".jpg" name) into a folder of the base folder ("Graficos", a circuit's
// folder); false with the reason in `error` when one cannot be written.
bool EscribirGraficos(const plat::BaseFolder& base, const std::string& carpeta,
                      const std::vector<GraficoGenerado>& graficos, std::string& error);

}  // namespace generador
