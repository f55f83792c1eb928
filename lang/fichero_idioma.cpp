/*
 * Thin layer over the INI file of one language; an empty language name opens the Spanish file.
 */
#include "lang/fichero_idioma.h"

#include "lang/lista_lenguajes.h"

namespace {

constexpr size_t kLargoMaximo = 2047;

}  // namespace

TFicheroIdioma::TFicheroIdioma(const plat::BaseFolder& base, std::string_view lenguaje)
    : ini_(base, FicheroLenguaje(lenguaje.empty() ? std::string_view(LenguajeEspanol) : lenguaje)) {}

std::string TFicheroIdioma::Leer(std::string_view seccion, std::string_view clave, const std::string& defecto) const {
    std::string valor = ini_.ReadString(seccion, clave, defecto);
    // Size is tested first, so the key is looked up only for long values; a default over the limit
    // comes back uncut.
    if (valor.size() > kLargoMaximo && ini_.ValueExists(seccion, clave)) valor.resize(kLargoMaximo);
    return valor;
}

void TFicheroIdioma::Escribir(std::string_view seccion, std::string_view clave, std::string_view valor) {
    ini_.WriteString(seccion, clave, valor);
}
