#pragma once
// The identifier of this machine that the web service and the records keep.
#include <cstdint>
#include <string>
#include <string_view>

// The key mixed into the machine identifier; a setting with this default.
inline constexpr uint16_t ClaveIdentificadorPredeterminada = 47213;
// Ten upper-case hex digits identifying this machine: four scrambled bytes
// and their sum modulo 256.
std::string IdentificadorVolumen(uint16_t clave = ClaveIdentificadorPredeterminada);
// The same, from a given volume serial.
std::string IdentificadorDeSerie(uint32_t serie, uint16_t clave = ClaveIdentificadorPredeterminada);
// Adds the decimal digits of `clave` cyclically (from its second digit) to
// the character codes of `texto`, modulo 256.
std::string SumarClaveDigitos(std::string_view texto, uint16_t clave);
