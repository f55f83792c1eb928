#pragma once
// The debug layer's text copies of the lap board and of the followed car's
// lap box, drawn with the system font on plain coloured boxes.
#include "platform/draw/surface.h"

struct PanelTVCarrera;
struct SesionPaneles;

// The lap board (kind 6) while the TV area shows; with the area hidden a
// pit-stop board (kind 8) only has its lines cleared.
void DibujarCopiaPanelVuelta(plat::Surface& s, PanelTVCarrera& tv, bool areaVisible, double escalaX, double escalaY);
// The lap box during and after the race, for a followed car with a time.
void DibujarCopiaCajaVuelta(plat::Surface& s, const SesionPaneles& p);
