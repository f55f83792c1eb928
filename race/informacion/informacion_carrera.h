#pragma once
// The race screen's information layers in the renderer's order: with the
// head-up display the dashboard, the TV area, the clock box, then the race
// tower with the ticker and the lap box, or the time tower; without it the
// compact clock and list and the compact KERS indicator. Then the timers of
// the board, the ticker and the 8-second cycle.
#include "race/informacion/recursos_informacion.h"
#include "race/informacion/torres.h"

class SesionPrincipal;

// What the session panels read of the session now.
SesionPaneles PanelesDe(const SesionPrincipal& sesion);

void DibujarInformacionCarrera(plat::Surface& s, SesionPrincipal& sesion, const RecursosInformacion& r, int lag);
// The same layers one place at a time, for a renderer that calls each at its
// own place under its own conditions (none is checked here).
void DibujarCapaSalpicadero(plat::Surface& s, SesionPrincipal& sesion, const RecursosInformacion& r, int lag);
void DibujarCapaAreaTV(plat::Surface& s, SesionPrincipal& sesion, const RecursosInformacion& r, int lag);
void DibujarCapaReloj(plat::Surface& s, SesionPrincipal& sesion, const RecursosInformacion& r);
void DibujarCapaTorreCarrera(plat::Surface& s, SesionPrincipal& sesion, const RecursosInformacion& r);
void DibujarCapaTorreTiempos(plat::Surface& s, SesionPrincipal& sesion, const RecursosInformacion& r);
void DibujarCapaCompacta(plat::Surface& s, SesionPrincipal& sesion, const RecursosInformacion& r);
// The debug layer: the classic needles (classic style only), the copies of
// the lap board and of the lap box.
void DibujarCapaDepuracion(plat::Surface& s, SesionPrincipal& sesion, const RecursosInformacion& r);
// The board countdown, the ticker clock (modulo its pages) and the cycle.
void AvanzarRelojesInformacion(SesionPrincipal& sesion, int lag);
