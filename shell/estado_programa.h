#pragma once
// Program-wide state that the shell's boxes read. The main form's creation
// sets the mode flags and the language loader the texts and the character
// set; until then they keep these defaults.
#include <cstdint>
#include <functional>
#include <string>

// The language's font character set (CharSetIdioma; 128: multi-byte, wider
// boxes) comes with the language state.
#include "lang/estado_idioma.h"

// Started with -SERVER or [General] ServidorDedicado: no boxes are shown.
inline bool EsServidorDedicado = false;
// The main form is hidden in the notification area: no boxes are shown.
inline bool MinimizadoEnBandeja = false;
// The race page is the main form's active page (the race screen answers it).
inline std::function<bool()> PaginaCarreraActiva;

// [Pantalla] VentanasTransparentes of Brakkon.ini (default true); false
// when the settings file is missing.
bool VentanasTransparentes();
