#pragma once
// Program-wide state that the shell's boxes read. The main form's creation
// sets the mode flags and the language loader the texts and the character
// set; until then they keep these defaults.
#include <cstdint>
#include <functional>
#include <string>

// Started with -SERVER or [General] ServidorDedicado: no boxes are shown.
inline bool EsServidorDedicado = false;
// The main form is hidden in the notification area: no boxes are shown.
inline bool MinimizadoEnBandeja = false;
// The font character set of the language (128: multi-byte, wider boxes).
inline uint8_t CharSetIdioma = 1;
// The race page is the main form's active page (the race screen answers it).
inline std::function<bool()> PaginaCarreraActiva;

// The language texts the wait box lets through on the race page, with
// their defaults (the button's "aceptar" is TextosShell().Aceptar).
struct TextosCaja {
    std::string m149 = "Capturando pantalla...";
    std::string m201 = "Finalizando repeticion";
    std::string m270 = "La sesi\xF3n se ha cerrado porque el servidor ha salido o ca\xED" "do.";
};
inline TextosCaja TextosCajas;

// [Pantalla] VentanasTransparentes of Brakkon.ini (default true); false
// when the settings file is missing.
bool VentanasTransparentes();
