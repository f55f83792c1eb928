#pragma once
// The sample skin's look: one palette, one typeface (DejaVu Sans), rounded
// panels, and text drawn with a hard edge over the transparent colour (its
// soft edge blends into a dark rim, never into the key colour).
#include <functional>
#include <optional>
#include <string>

#include "platform/draw/surface.h"
#include "tools/graficos_efectos.h"
#include "tools/lienzo.h"

namespace generador::estilo {

inline constexpr plat::Color Noche = plat::MakeColor(11, 15, 23);       // backgrounds
inline constexpr plat::Color Pizarra = plat::MakeColor(26, 33, 48);     // panels
inline constexpr plat::Color PizarraClara = plat::MakeColor(44, 56, 80);  // panel rims, rows
inline constexpr plat::Color Rojo = plat::MakeColor(225, 12, 36);       // the accent
inline constexpr plat::Color Turquesa = plat::MakeColor(0, 194, 209);   // second accent
inline constexpr plat::Color Ambar = plat::MakeColor(255, 180, 0);
inline constexpr plat::Color Verde = plat::MakeColor(46, 204, 113);
inline constexpr plat::Color Blanco = plat::MakeColor(242, 244, 248);
inline constexpr plat::Color Gris = plat::MakeColor(138, 148, 166);
inline constexpr plat::Color Borde = plat::MakeColor(6, 8, 12);         // text rims
inline constexpr plat::Color PanelMenu = plat::MakeColor(20, 27, 40);    // the menu pages' panels
inline constexpr plat::Color PlacaBoton = plat::MakeColor(36, 48, 70);   // the plate under a page's button

// A picture filled with the colour (the transparent colour by default).
plat::Surface Lienzo(int w, int h, plat::Color fondo = ColorTransparente);

// A rounded panel with a one-pixel rim.
void Panel(plat::Surface& s, double x0, double y0, double x1, double y1, double radio, plat::Color relleno,
           plat::Color borde, bool sobreClave = true);

struct Letra {
    int alto = 12;  // pixel height of the face
    bool negrita = true;
    plat::Color color = Blanco;
    // The rim drawn one pixel around the glyphs; none leaves them bare.
    std::optional<plat::Color> contorno = Borde;
};

// The text's advance in pixels.
int Ancho(const std::string& texto, const Letra& l);
// Draws the text (Windows-1252) with its top-left corner at (x, y).
void Texto(plat::Surface& s, int x, int y, const std::string& texto, const Letra& l);
// Draws the text centred in the box.
void TextoCentrado(plat::Surface& s, plat::Rect caja, const std::string& texto, const Letra& l);

// A picture that is one whole cell.
GraficoGenerado Entero(const std::string& fichero, plat::Surface s);
// A picture of n cells of w x h stacked down (Pila) or side by side (Fila),
// each drawn by fn(picture, the cell's box, its index).
using PintarCelda = std::function<void(plat::Surface&, plat::Rect, int)>;
GraficoGenerado Pila(const std::string& fichero, int w, int h, int n, const PintarCelda& fn);
GraficoGenerado Fila(const std::string& fichero, int w, int h, int n, const PintarCelda& fn);

}  // namespace generador::estilo
