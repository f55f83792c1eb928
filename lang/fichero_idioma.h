#pragma once
// A language file open for one load or one write. Values are read at most
// 2047 characters long, section and key names case-blind; each section is
// read from the file once, as a load asks for about a thousand keys.
#include <map>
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
    using Seccion = std::map<std::string, std::string>;
    const Seccion& SeccionLeida(std::string_view seccion) const;

    plat::IniFile ini_;
    mutable std::map<std::string, Seccion> leidas_;
};
