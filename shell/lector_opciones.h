#pragma once
// Reads the configuration file strictly: a missing or empty key gives its
// default, but a value that is there and does not convert is an error that
// stops the loader where it happened (the values read before it stay).
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/core/ini_file.h"

// A key whose value does not convert to its type.
class ErrorLecturaOpciones : public std::runtime_error {
public:
    ErrorLecturaOpciones(std::string_view seccion, std::string_view clave);
    const std::string& Seccion() const { return seccion_; }
    const std::string& Clave() const { return clave_; }

private:
    std::string seccion_, clave_;
};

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

private:
    // The key holds something other than blanks.
    bool TieneValor(std::string_view seccion, std::string_view clave) const;
    const plat::IniFile& ini_;
};
