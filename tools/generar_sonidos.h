#pragma once
// The sample sounds: each car sound of a profile's defaults in its folder
// (an engine loop that can be pitched up and down, skids, hits, surfaces,
// gear shifts), the shared effect cues and the voice cues in Sonidos/, and
// a few music tracks with Musica/Musicas.ini. Files already there are the
// player's and are left as they are. Sounds are soft and short.
#include <string>
#include <vector>

#include "platform/core/paths.h"

namespace generador {

struct OpcionesSonidos {
    // Speak the voice cues with espeak-ng when it is installed (tones otherwise).
    bool Voces = true;
};

// The data paths of the sounds written, in order.
std::vector<std::string> SonidosMuestra();

bool GenerarSonidos(const plat::BaseFolder& base, const OpcionesSonidos& opciones, std::string& error);

// The music tracks the program plays, and their list.
std::vector<std::string> MusicasMuestra();
bool GenerarMusica(const plat::BaseFolder& base, std::string& error);

}  // namespace generador
