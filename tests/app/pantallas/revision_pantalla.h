#pragma once
// What a player can read on a composed screen: no pixel of the pictures'
// key colour, captions that stand out from what lies under them (contrast
// ratio of the relative luminances, at least 4.5:1), no two controls on one
// another unless one is meant to lie on the other, and text fields of a
// translucent dialog that nothing behind shows through.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/forms/forms.h"

namespace revision {

// The screen as 0xRRGGBB values, row by row.
struct Imagen {
    int ancho = 0, alto = 0;
    std::vector<uint32_t> px;
    uint32_t En(int x, int y) const { return px[static_cast<size_t>(y) * ancho + x]; }
};
// The composited screen after a full repaint.
Imagen Componer();

double Luminancia(uint32_t rgb);
double Contraste(uint32_t a, uint32_t b);

// The controls of a view that a player sees: every visible control under
// the root (the active page, or a dialog), each with its visible part on
// the screen.
struct Visible {
    plat::TControl* control;
    plat::TRect rect;  // screen coordinates, clipped by its parents
    plat::TRect tinta;  // the part it paints: a transparent label's text, else the rect
};
std::vector<Visible> ControlesVisibles(plat::TWinControl& raiz);

// Pixels of the key colour (magenta), as "n at x,y" of the first one.
std::string ColorClave(const Imagen& i);

// Each caption whose text colour stands out from the background around its
// letters by less than 4.5:1 (or that the page covers), as "name: worst ratio".
std::vector<std::string> CaptionsIlegibles(const std::vector<Visible>& vistos);

// Each pair of controls that lie on one another, unless the pair is listed
// as meant to (names with '#' for a run of digits and '*' for anything,
// in either order).
std::vector<std::string> Solapes(const std::vector<Visible>& vistos,
                                 const std::vector<std::pair<std::string, std::string>>& permitidos);

// The controls of a page that stand off the page's picture (its "i_Fondo"
// image), unless listed as anchored elsewhere (names as above).
std::vector<std::string> FueraDelFondo(const std::vector<Visible>& vistos, const std::vector<std::string>& anclados);

// Text controls of a translucent form through which the screen behind shows.
std::vector<std::string> CamposTranslucidos(plat::TForm& dialogo, const std::vector<Visible>& vistos);

}  // namespace revision
