#pragma once
// Stateless text helpers: replacing, counting, capitalising, hex digits and
// the parts of a picture file name "type-make-model-author.ext".
#include <cstdint>
#include <string>
#include <string_view>

// Every occurrence of `buscado` in `texto` replaced by `reemplazo`, in one
// pass from left to right over non-overlapping matches; the replaced text is
// not searched again. An empty `buscado` leaves the text as it is.
std::string ReemplazarTodo(std::string_view buscado, std::string_view reemplazo, std::string_view texto);
// How many characters of `texto` equal the one character of `caracter`; 0
// when `caracter` is not exactly one character.
int ContarApariciones(std::string_view caracter, std::string_view texto);
// First character upper case, the next 49 lower case (A-Z only), the rest
// dropped, then blanks and control characters trimmed.
std::string Capitalizar(std::string_view texto);

// ---- Picture file names: type-make-model-author.ext ----
// A part whose closing "-" is missing is empty.
std::string ParteTipo(std::string_view nombre);
std::string ParteMarca(std::string_view nombre);
std::string ParteModelo(std::string_view nombre);
// After the third "-", up to the first ".".
std::string ParteAutor(std::string_view nombre);

// ---- Hex digits ----
// 10..15 for "A".."F" (either case); 0 for any other character.
int ValorLetraHex(char letra);
// Two hex digits, high first, as a byte.
uint8_t ParHexAByte(char alto, char bajo);
