#pragma once
// Small text helpers of the catalogues.
#include <string>
#include <string_view>
#include <vector>

// The lines of a text (CR LF or LF), the last one kept when not empty.
std::vector<std::string> Lineas(std::string_view texto);
// A trimmed decimal number; 0 for anything else.
int NumeroDecimal(const std::string& texto);
std::string Mayusculas(std::string_view s);
std::string Minusculas(std::string_view s);
// The name without its last extension.
std::string SinExtension(const std::string& nombre);
// Position in the list, -1 when absent.
int Indice(const std::vector<std::string>& lista, const std::string& valor);
