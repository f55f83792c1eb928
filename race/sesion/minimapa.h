#pragma once
// The minimap of a circuit, built from its ground grid (one minimap pixel
// per b x b cells), where the cars' dots go on it, and the racing-line trail
// ahead of a car: the nearest point of the line and each mark's opacity.
#include <functional>

#include "engine/circuito/circuito.h"
#include "platform/draw/surface.h"

// Colours of the minimap (red in the low byte).
namespace colores_minimapa {
inline constexpr plat::Color Transparente = 0xFF00FF;  // the picture's colour key
inline constexpr plat::Color Pista = 0xFFFFFF;
inline constexpr plat::Color Boxes = 0xC0C0C0;
inline constexpr plat::Color Meta = 0x000000;
inline constexpr plat::Color Parcial = 0x808080;
inline constexpr plat::Color DeteccionDRS = 0xFF0000;
inline constexpr plat::Color ZonaDRS = 0x00FFFF;
}  // namespace colores_minimapa

// Grid cells per minimap pixel for a picture `ancho` pixels wide.
int CeldasPorPixelMinimapa(int ancho, int tamanyoMiniMapa);
// The minimap picture (16 colours' worth, on a 32-bit surface); its pixel at
// (0, height - 1) is the colour key.
plat::Surface CrearMinimapa(const TCircuito& circuito);
// Minimap width / circuit picture width.
double EscalaMinimapa(const TCircuito& circuito, const plat::Surface& mapa);
// Where a dot of `ancho` x `alto` goes for a car at (x, y) of the circuit.
void PosicionPuntoMinimapa(double x, double y, double escala, int mapaX, int mapaY, int ancho, int alto, int& px,
                           int& py);

// The index of the racing line nearest to the car, searched from `punto`
// (the last one found) along the line, at most 300 points either way;
// `distancia` gives the car's distance to point i of the n points.
int BuscarPuntoTrazada(int punto, int n, const std::function<double(int)>& distancia);
// The opacity of trail mark i (0..30).
int AlphaMarcaTrazada(int i);
// The tint of a trail mark: the speed difference to the racing line's, as an
// index of the green-yellow-red ramp (0..255).
int IndiceColorTrazada(double velocidadCoche, double velocidadObjetivo);
