#pragma once
// Display modes: which modes the program offers, the desktop's aspect
// class, and the size of the race surface inside the chosen mode.
#include <cstdint>
#include <vector>

#include "platform/draw/display.h"

// One display mode.
class TResoluciones {
public:
    TResoluciones() = default;
    TResoluciones(int16_t w, int16_t h) : width(w), height(h) {}
    int16_t width = 0;
    int16_t height = 0;
    bool operator==(const TResoluciones&) const = default;
};

// Modes of at least 1024 x 600, each size once whatever its depths, in the
// order reported.
std::vector<TResoluciones> FiltrarModos(const std::vector<plat::DisplayMode>& modos);

// The desktop's aspect class and the normal mode's defaults for it.
struct ClasePantallaEscritorio {
    int16_t Clase = 0;
    int32_t AnchoPorDefecto = 1024;
    int32_t AnchoPorDefecto2 = 1024;
    int32_t AltoPorDefecto = 768;
    // Client size of the main form on the menu pages.
    int AnchoMenus = 1024, AltoMenus = 768;
};
// A desktop without a size counts as 1024 x 768.
ClasePantallaEscritorio ClaseDeEscritorio(int ancho, int alto);

// The race surface and where the display control shows it in the mode.
struct GeometriaCarrera {
    int AnchoSuperficie = 0, AltoSuperficie = 0;
    int Left = 0, Top = 0, Width = 0, Height = 0;  // the display control
};

// w0 x h0: the normal mode of the configuration; a: the wanted width
// (clamped here to 640..4096); cw x ch: the circuit picture; mw x mh: the mode.
// A wanted width below the circuit's takes the mode's shape (no taller than
// the circuit); otherwise the surface is the circuit. The control is then
// letter- or pillar-boxed into the mode to keep the surface's shape. Sizes
// that cannot be divided by give the mode's size for both.
GeometriaCarrera CalcularSuperficie(int w0, int h0, int a, int cw, int ch, int mw, int mh);
