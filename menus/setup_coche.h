#pragma once
// A stored set-up taken from a car and given back to one: what the garage's
// save and load buttons carry between the car and the set-up dialog.
#include <string>

#include "engine/coche/coche.h"
#include "engine/coche/entorno_coche.h"
#include "menus/setup_fichero.h"

// The car's set-up, its best lap with it, and where it was made.
TSetUp SetUpDeCoche(const TCoche& coche, const std::string& carpetaCircuito, const std::string& nombreCircuito);

// Loads a stored set-up into the car. Items the session imposes (limits of
// 200 or less) keep the car's value; fuel per lap is unknown afterwards; the
// set-up's best lap is kept only when the same driver made it.
void CargarSetUpEnCoche(const TSetUp& s, TCoche& coche, const OpcionesCarrera& limites);
