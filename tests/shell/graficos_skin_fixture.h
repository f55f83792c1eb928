#pragma once
// A base folder with a skin whose every picture key names a plain picture
// in Graficos/ of the same size, so a test can take one away or give one
// another size.
#include <string>

#include "platform/core/ini_file.h"
#include "platform/core/paths.h"
#include "platform/draw/surface.h"
#include "tests/support/support.h"

namespace pruebas {

// Writes a picture of the size: its bottom-left pixel magenta (the key),
// the rest a colour of the name's own.
void EscribirGrafico(const plat::BaseFolder& base, const std::string& fichero, int ancho, int alto);

// Every race and menu picture a skin names by default, at 104 x 96.
void EscribirGraficosSkin(const plat::BaseFolder& base);

struct CarpetaSkin {
    testsupport::TempDir dir;
    plat::BaseFolder base{dir.path()};
    // Every race and menu picture at 104 x 96; `extra` lines go into the
    // skin file as they are.
    explicit CarpetaSkin(const std::string& extra = "");
    plat::IniFile Skin() const { return plat::IniFile(base, "Skins/f1.ini"); }
    void Quitar(const std::string& fichero) const;
};

}  // namespace pruebas
