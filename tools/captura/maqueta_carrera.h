#pragma once
// A still of the race screen for captures, until the race renderer draws
// it: the sample circuit under a car, and every head-up-display piece of
// the current skin at the place its layout gives, with sample values.
#include "platform/draw/surface.h"

class TF_Principal;

namespace captura {

// Draws the still at the size (the layout is read for that surface).
plat::Surface MaquetaCarrera(TF_Principal& principal, int ancho, int alto);

}  // namespace captura
