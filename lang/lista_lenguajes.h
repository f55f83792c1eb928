#pragma once
// The languages: one per file "*.lng" in the folder Lenguajes, named by the
// file name without ".lng" in lower case (names on disk are UTF-8, here
// Windows-1252). No file gives the single language "español".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/paths.h"

// "español" in Windows-1252.
inline constexpr const char* LenguajeEspanol = "espa\xF1ol";

std::vector<std::string> ListarLenguajes(const plat::BaseFolder& base);
// The index of the configured name (key Idioma), 0 when it is not listed.
int32_t IndiceDeLenguaje(const std::vector<std::string>& lista, std::string_view nombre);
// The data path of a language's file: "Lenguajes/<nombre>.lng".
std::string FicheroLenguaje(std::string_view nombre);
