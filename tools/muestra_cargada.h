#pragma once
// The sample circuit as a race loads it: generated into a base folder (the
// picture left plain for speed), read back as a circuit, with its AI lap.
// For tests and benchmarks that drive cars on it.
#include <memory>
#include <string>

#include "engine/circuito/circuito.h"
#include "platform/core/paths.h"

namespace generador {

// Null with the reason in `error` when a file cannot be written or read.
std::unique_ptr<TCircuito> CargarMuestra(const plat::BaseFolder& base, std::string& error);
// The sample circuit already in a base folder (as brakkon-datos writes it),
// read as a race reads it; null with the reason in `error`.
std::unique_ptr<TCircuito> LeerMuestra(const plat::BaseFolder& base, std::string& error);

}  // namespace generador
