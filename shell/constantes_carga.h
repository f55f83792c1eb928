#pragma once
// Reading the physics constants of [Fisica] and the lag constants of
// [Conexiones] / [Configuracion] from the configuration file.
#include <cstdint>
#include <span>
#include <variant>

#include "engine/coche/constantes_fisica.h"
#include "platform/core/ini_file.h"

class TAvisos;

using MiembroLag = std::variant<int16_t ConstantesLag::*, int32_t ConstantesLag::*, bool ConstantesLag::*,
                                double ConstantesLag::*>;

struct ClaveLag {
    const char* Seccion;
    const char* Clave;
    double Defecto;  // 0 / 1 for the switches
    MiembroLag Miembro;
    int32_t Tope;    // the value is lowered to this; 0: no bound
};

// Every lag key in reading order.
std::span<const ClaveLag> ClavesLag();

// Reads every [Fisica] key in order into `fisica`. A value that does not
// convert takes its default and the others are still read; false when the
// file could not be read or any value did not convert.
bool LeerFisica(const plat::IniFile& ini, ConstantesFisica& fisica);
// Reads the lag keys in order, then applies the upper bounds; as LeerFisica.
bool LeerConstantesLag(const plat::IniFile& ini, ConstantesLag& lag);

// The loaders as the main form runs them: every key is read, and a failure
// then shows the configuration read error (when `avisos` is given) and gives
// false.
bool CargarFisica(const plat::IniFile& ini, ConstantesFisica& fisica, TAvisos* avisos);
bool CargarConstantesLag(const plat::IniFile& ini, ConstantesLag& lag, TAvisos* avisos);
