#pragma once
// The race screen's information layers hung on the renderer's places, and
// what they draw with filled from the main form's loaded skin.
#include "race/informacion/recursos_informacion.h"

class PintorCarrera;
class SesionPrincipal;
class TF_Principal;

// The skin's pictures, fonts and layout at a screen of ancho × alto, the
// form's gears, physics and fuel slider. The form must outlive the result.
RecursosInformacion RecursosDeSkin(TF_Principal& principal, int ancho, int alto);

// Each layer at its place of `pintor`'s frame (the dashboard, the TV area,
// the clock, the towers, the compact display, the debug layer, the timers).
// `sesion` and `r` must outlive the painter's use of them.
void ConectarInformacionCarrera(PintorCarrera& pintor, SesionPrincipal& sesion, const RecursosInformacion& r);
