#pragma once
// The pieces of the main form's creation that decide something on their
// own: the dedicated-server switch, the master volume, the first run of a
// version, the menu offsets and the player signature.
#include <array>
#include <cstdint>
#include <string>

#include "platform/forms/types.h"
#include "shell/digesto_programa.h"

// The program's first command-line argument, as the entry point got it.
inline std::string PrimerArgumentoPrograma;

// The program's version as the configuration and the screens write it.
inline constexpr double VersionPrograma = 1.12;
inline constexpr const char* SubVersionPrograma = "C";

// "-SERVER" as the first argument (any case) or the configuration's switch.
bool PideServidorDedicado(const std::string& primerArgumento, bool claveConfiguracion);
// [Volumen] General limited to 0..100.
int16_t VolumenGeneralAcotado(int valor);
// True when the stored version is older than this one or another sub-version.
bool PrimeraEjecucionVersion(double versionGuardada, const std::string& subVersionGuardada);
// The notice of a version's first run.
std::string AvisoPrimeraEjecucion();
// The menu pages' offsets for a page control of that size (designed for
// 1032 x 797); a height offset below -80 becomes -105 (the compact menu).
plat::TPoint DesplazamientoMenus(int ancho, int alto);
// Offsets at or below this use the compact menu.
inline constexpr int DesplazamientoMenuCompacto = -99;
// The player signature: MD5 of the machine's identifier text; empty with
// [Configuracion] ModoLinux.
std::string CalcularFirmaDigital(bool modoLinux);

