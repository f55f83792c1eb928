#pragma once
// Reads the configuration file key by key: a missing or empty key gives its
// default, and so does a value that is there and does not convert, which is
// also noted, so that one bad value costs only itself (every other key is
// still read) and the caller can say that the file holds an error.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ini_file.h"

class LectorOpciones {
public:
    explicit LectorOpciones(const plat::IniFile& ini) : ini_(ini) {}

    // Decimal (or hex as the INI reader takes it).
    int32_t Entero(std::string_view seccion, std::string_view clave, int32_t defecto) const;
    // A whole number; any other than 0 is true.
    bool Booleano(std::string_view seccion, std::string_view clave, bool defecto) const;
    // "." or "," as the separator.
    double Real(std::string_view seccion, std::string_view clave, double defecto) const;
    std::string Texto(std::string_view seccion, std::string_view clave, std::string_view defecto) const;

    // "[section] key" of each value that did not convert, in reading order.
    const std::vector<std::string>& Errores() const { return errores_; }
    // The file could not be read, or a value did not convert.
    bool Fallo() const { return !ini_.Readable() || !errores_.empty(); }

private:
    // The key holds something other than blanks.
    bool TieneValor(std::string_view seccion, std::string_view clave) const;
    void Anotar(std::string_view seccion, std::string_view clave) const;
    const plat::IniFile& ini_;
    mutable std::vector<std::string> errores_;
};
