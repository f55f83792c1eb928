#pragma once
// Where a menu dialog stands so that it hides none of the captions of the
// page it is shown over: the free part of the page nearest its centre.
#include <optional>
#include <vector>

#include "platform/forms/form.h"

namespace dialogo {

// The top-left corner, inside `area`, of an `ancho` x `alto` box that keeps
// `margen` pixels away from every rectangle of `ocupados`, nearest the
// area's centre; none when no such place exists.
std::optional<plat::TPoint> HuecoLibre(const plat::TRect& area, const std::vector<plat::TRect>& ocupados, int ancho,
                                       int alto, int margen = 8);

// The screen rectangles of what the main form's shown page displays over
// its background: its visible controls, the page-sized backgrounds left out.
std::vector<plat::TRect> RotulosPagina();

// The dialog over the free part of the main form's shown page; false (and
// the dialog where it was) when the page leaves no room for it.
bool ColocarSobreHueco(plat::TForm& form);

}  // namespace dialogo
