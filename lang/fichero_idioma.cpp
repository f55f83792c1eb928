#include "lang/fichero_idioma.h"

#include "lang/lista_lenguajes.h"
#include "platform/core/rtl_strings.h"

namespace {

constexpr size_t kLargoMaximo = 2047;

}  // namespace

TFicheroIdioma::TFicheroIdioma(const plat::BaseFolder& base, std::string_view lenguaje)
    : ini_(base, FicheroLenguaje(lenguaje.empty() ? std::string_view(LenguajeEspanol) : lenguaje)) {}

const TFicheroIdioma::Seccion& TFicheroIdioma::SeccionLeida(std::string_view seccion) const {
    const std::string nombre = rtl::LowerCase(seccion);
    auto it = leidas_.find(nombre);
    if (it != leidas_.end()) return it->second;
    Seccion& s = leidas_[nombre];
    for (const std::string& linea : ini_.ReadSectionValues(seccion)) {
        const size_t igual = linea.find('=');
        s.emplace(rtl::LowerCase(linea.substr(0, igual)), linea.substr(igual + 1));
    }
    return s;
}

std::string TFicheroIdioma::Leer(std::string_view seccion, std::string_view clave, const std::string& defecto) const {
    const Seccion& s = SeccionLeida(seccion);
    auto it = s.find(rtl::LowerCase(clave));
    if (it == s.end()) return defecto;
    return it->second.substr(0, kLargoMaximo);
}

void TFicheroIdioma::Escribir(std::string_view seccion, std::string_view clave, std::string_view valor) {
    ini_.WriteString(seccion, clave, valor);
    leidas_.erase(rtl::LowerCase(seccion));
}
