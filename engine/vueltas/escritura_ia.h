#pragma once
// Writing an AI lap: the racing line and the pit line, with the racing-line
// frames where the pit line leaves and rejoins it, in the current ("vi1.1")
// layout of the AI-lap file.
#include <string>
#include <string_view>

#include "engine/vueltas/datos_fantasma.h"
#include "engine/vueltas/datos_ia.h"

// Index of the first racing-line frame nearest to the frame's position; 0
// when none lies within 32000 pixels.
int16_t IndiceTrazadaMasCercana(const TListaFotogramas& trazada, std::string_view fotograma);

// Sets the pit indices from the first and last frames of the pit line.
void CalcularIndicesBoxes(TDatosIA& datos);

// An AI lap made of a ghost lap (the racing line) and the frames of a drive
// through the pit lane (the pit line): the header as the ghost lap holds it,
// its circuit in upper case, and the pit indices found on the racing line.
TDatosIA VueltaIADesdeFantasma(const TDatosFantasma& fantasma, const TListaFotogramas& boxes);

// The plain (unscrambled) file image of the record; empty when the racing
// line has more frames than the header can count.
std::string ImagenVueltaIA(const TDatosIA& datos);

// Writes "Circuitos/<circuito>/<nombre>.iab" in the base folder, scrambled,
// replacing a file of that name. The circuit folder must exist and both
// names be bare file names; true when the file was written.
bool GrabarVueltaIA(std::string_view circuito, std::string_view nombre, const TDatosIA& datos,
                    const plat::BaseFolder& base = plat::Base());
