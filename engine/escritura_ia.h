#pragma once
// Writing an AI lap: the racing line and the pit line, with the racing-line
// frames where the pit line leaves and rejoins it, in the current ("vi1.1")
// layout of the AI-lap file.
#include <string>
#include <string_view>

#include "engine/datos_ia.h"

// Index of the first racing-line frame nearest to the frame's position; 0
// when none lies within 32000 pixels.
int16_t IndiceTrazadaMasCercana(const TListaFotogramas& trazada, std::string_view fotograma);

// Sets the pit indices from the first and last frames of the pit line.
void CalcularIndicesBoxes(TDatosIA& datos);

// The plain (unscrambled) file image of the record; empty when the racing
// line has more frames than the header can count.
std::string ImagenVueltaIA(const TDatosIA& datos);
