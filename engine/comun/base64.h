#pragma once
// Base64 of raw bytes, as ghost laps and pictures travel in messages and web posts.
#include <cstddef>
#include <string>
#include <string_view>

// Standard base64 in lines of 64 characters, each ended by CR LF.
std::string CodificarBase64(const void* datos, size_t cuenta);
inline std::string CodificarBase64(std::string_view datos) { return CodificarBase64(datos.data(), datos.size()); }
// Appends the decoded bytes to `destino` and returns true; on text that is not
// base64 returns false and writes nothing. Line breaks and a trailing NUL are
// accepted.
bool DecodificarBase64(std::string_view texto, std::string& destino);
