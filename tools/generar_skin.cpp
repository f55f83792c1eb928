#include "tools/generar_skin.h"

#include "platform/core/ini_file.h"

namespace generador {

bool GenerarSkin(const plat::BaseFolder& base, const OpcionesSkin& opciones, std::string& error) {
    const std::string ruta = "Skins/" + opciones.Fichero + ".ini";
    if (!base.CreateFolder("Skins")) {
        error = "cannot create Skins";
        return false;
    }
    plat::IniFile ini(base, ruta);
    ini.WriteInteger("Datos", "Version", 2);
    ini.WriteString("Datos", "Nombre", opciones.Nombre);
    ini.WriteString("Datos", "Autor", opciones.Autor);
    ini.WriteString("Sombra", "Color", "000000");
    ini.WriteInteger("Sombra", "Desplazamiento", 2);
    ini.WriteInteger("Sombra", "Alpha", 64);
    ini.WriteInteger("Marchas", "DivVelocidad", 25);
    ini.WriteInteger("Marchas", "NumeroMarchas", 7);
    ini.WriteInteger("Marchas", "TopeRevoluciones", 20000);
    ini.WriteInteger("Marchas", "MinRevoluciones", 6500);
    ini.WriteInteger("Marchas", "RevolucionesMarchas", 18500);
    ini.WriteInteger("Marchas", "TiempoPuntoMuerto", 150);
    ini.WriteInteger("Marchas", "RevPuntoMuerto", 700);
    if (!ini.UpdateFile()) {
        error = "cannot write " + ruta;
        return false;
    }
    return true;
}

}  // namespace generador
