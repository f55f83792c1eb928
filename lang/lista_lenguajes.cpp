/*
 * Turns the language files on disk into a list of lower-case names, finds a configured name in it
 * and builds the data path that belongs to a name.
 */
#include "lang/lista_lenguajes.h"

#include "platform/core/rtl_strings.h"

std::vector<std::string> ListarLenguajes(const plat::BaseFolder& base) {
    std::vector<std::string> lista;
    for (const std::string& fichero : base.ListFiles("Lenguajes", "*.lng")) {
        // A name that only "*.lng" matches through its case still counts; the
        // extension goes whatever its case.
        if (fichero.size() <= 4) continue;
        lista.push_back(rtl::LowerCase(fichero.substr(0, fichero.size() - 4)));
    }
    // Keeps the list from being empty, so index 0, which IndiceDeLenguaje also gives for an
    // unknown name, can be used on it.
    if (lista.empty()) lista.push_back(LenguajeEspanol);
    return lista;
}

int32_t IndiceDeLenguaje(const std::vector<std::string>& lista, std::string_view nombre) {
    const std::string buscado = rtl::LowerCase(nombre);
    for (size_t i = 0; i < lista.size(); ++i)
        if (lista[i] == buscado) return static_cast<int32_t>(i);
    return 0;
}

std::string FicheroLenguaje(std::string_view nombre) { return "Lenguajes/" + std::string(nombre) + ".lng"; }
