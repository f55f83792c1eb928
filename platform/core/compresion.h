#pragma once
// Deflate and inflate of byte strings (zlib), for data that must travel small.
#include <cstddef>
#include <string>
#include <string_view>

namespace plat {

std::string Comprimir(std::string_view datos);
// False when `datos` is not a deflated stream or inflates to more than
// `maximo` bytes; the output is then left empty.
bool Descomprimir(std::string_view datos, size_t maximo, std::string& salida);

}  // namespace plat
