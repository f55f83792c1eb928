/*
 * Reads one display switch from the settings file anew at each call, keeping no copy.
 */
#include "shell/estado_programa.h"

#include "platform/core/ini_file.h"
#include "platform/core/paths.h"

bool VentanasTransparentes() {
    if (!plat::Base().FileExists("Brakkon.ini")) return false;
    plat::IniFile ini(plat::Base(), "Brakkon.ini");
    return ini.ReadBool("Pantalla", "VentanasTransparentes", true);
}
