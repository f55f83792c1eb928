#pragma once
// The race screen's information layers in the renderer's order: with the
// head-up display the dashboard, the TV area, the clock box, then the race
// tower with the ticker and the lap box, or the time tower; without it the
// compact clock and list and the compact KERS indicator. Then the timers of
// the board, the ticker and the 8-second cycle.
#include "race/informacion/recursos_informacion.h"

class SesionPrincipal;

void DibujarInformacionCarrera(plat::Surface& s, SesionPrincipal& sesion, const RecursosInformacion& r, int lag);
// The board countdown, the ticker clock (modulo its pages) and the cycle.
void AvanzarRelojesInformacion(SesionPrincipal& sesion, int lag);
