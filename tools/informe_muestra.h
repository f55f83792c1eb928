#pragma once
// What the results report shows beside its text: the pictures under
// Resultados/images, the silent sound beside the report and a short
// anthem per sample country under Himnos.
#include <string>
#include <vector>

#include "platform/core/paths.h"

namespace generador {

// A one-track MIDI file playing the notes (MIDI numbers) one after another,
// `pulsos` ticks each (96 ticks a beat); no notes gives a silent file.
std::string ArchivoMidi(const std::vector<int>& notas, int pulsos);

bool GenerarInformeMuestra(const plat::BaseFolder& base, std::string& error);

}  // namespace generador
