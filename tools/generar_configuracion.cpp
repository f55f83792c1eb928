/*
 * Writes a few starting values to Brakkon.ini, and reports success without touching anything when
 * the file already exists, so running it again is harmless to the player's settings.
 */
#include "tools/generar_configuracion.h"

#include "platform/core/ini_file.h"
#include "tools/muestra_perfiles.h"

namespace generador {

bool GenerarConfiguracion(const plat::BaseFolder& base, std::string& error) {
    if (base.FileExists("Brakkon.ini")) return true;
    plat::IniFile ini(base, "Brakkon.ini");
    ini.WriteBool("Pantalla", "PantallaCompleta", false);
    ini.WriteString("Configuracion", "Skin", "f1");
    ini.WriteString("Perfil", "NombreJugador", JugadorMuestra);
    ini.WriteString("Perfil", "CategoriaBots", CategoriaBotsMuestra);
    if (!ini.UpdateFile()) {
        error = "cannot write Brakkon.ini";
        return false;
    }
    return true;
}

}  // namespace generador
