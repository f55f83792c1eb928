#pragma once
// A language file open for one load or one write. Values are read at most
// 2047 characters long, section and key names case-blind; a key is found
// through the file's own index, so a load of about a thousand keys holds no
// copy of them.
#include <string>
#include <string_view>

#include "platform/core/ini_file.h"

class TFicheroIdioma {
public:
    TFicheroIdioma(const plat::BaseFolder& base, std::string_view lenguaje);

    // The value as read (the default for a missing key).
    std::string Leer(std::string_view seccion, std::string_view clave, const std::string& defecto) const;
    // Writes go to the file text; nothing reaches the disk before Grabar.
    void Escribir(std::string_view seccion, std::string_view clave, std::string_view valor);
    // Writes the file whole beside the old one and renames it; false (the
    // old file intact) when it cannot, or when the old file could not be read.
    bool Grabar() { return ini_.UpdateFile(); }
    const plat::IniFile& Ini() const { return ini_; }

private:
    plat::IniFile ini_;
};
