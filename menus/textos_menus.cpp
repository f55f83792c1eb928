/*
 * Keeps one set of menu texts in step with the loaded language. TextosMenus compares the language
 * version with the one last taken and refills the set when they differ, so callers need not
 * announce a language change. An empty message leaves its field as it was.
 */
#include "menus/textos_menus.h"

#include "lang/textos_idioma.h"
#include "platform/core/rtl_strings.h"

namespace {

// Starts at the largest unsigned value, so that the first use finds a difference and takes the
// texts.
unsigned& Tomados() {
    static unsigned v = ~0u;
    return v;
}

}  // namespace

// The same object is returned each time and refilled in place, so a reference kept by a caller
// sees the new texts.
TTextosMenus& TextosMenus() {
    static TTextosMenus textos;
    if (Tomados() != VersionTextosIdioma()) TomarTextosMenus();
    return textos;
}

void TomarTextosMenus() {
    // The version must be noted before TextosMenus is called: otherwise that call would find it
    // outdated and come back here without end.
    Tomados() = VersionTextosIdioma();
    TTextosMenus& t = TextosMenus();
    struct Texto {
        std::string TTextosMenus::*campo;
        const char* clave;
    };
    static const Texto mensajes[] = {
        {&TTextosMenus::ErrorGrabandoPerfil, "m3"}, {&TTextosMenus::ErrorLeyendoPerfil, "m4"},
        {&TTextosMenus::CircuitoCambiado, "m5a"},   {&TTextosMenus::SeBorraTiempo, "m5b"},
        {&TTextosMenus::SeHaEncontrado, "m9a"},     {&TTextosMenus::CochesNoValidos, "m9b"},
        {&TTextosMenus::DeseaBorrarlos, "m9c"},     {&TTextosMenus::MecanicosNoValidos, "m9d"},
        {&TTextosMenus::FantasmasNoValidos, "m9e"}, {&TTextosMenus::NoSeEncuentra, "m97"},
        {&TTextosMenus::NoHayCircuitos, "m100"},    {&TTextosMenus::CocheIncorrecto, "m238"},
        {&TTextosMenus::SinEspacios, "m35"},        {&TTextosMenus::NombreCorto, "m339"},
        {&TTextosMenus::Comprobando, "m156"},       {&TTextosMenus::SinRespuesta, "m22a"},
        {&TTextosMenus::MasTarde, "m22b"},          {&TTextosMenus::YaExiste, "m337"},
        {&TTextosMenus::Disponible, "m338"},        {&TTextosMenus::DeseaRegistrar, "m340"},
        {&TTextosMenus::NoPuedeUsar, "m36"},        {&TTextosMenus::ComprobarNombre, "m341"},
    };
    // Not taken: m17b in the language files is the closing notice's piece,
    // not the name check's question; the menus keep their own text for it.
    for (const Texto& m : mensajes)
        if (const std::string& s = Mensaje(m.clave); !s.empty()) t.*m.campo = rtl::AnsiLowerCase(s);
    // Button captions are looked up by number, not by key, hence a table of their own.
    static const std::pair<std::string TTextosMenus::*, int> botones[] = {
        {&TTextosMenus::Aceptar, 1}, {&TTextosMenus::Si, 3}, {&TTextosMenus::No, 4}, {&TTextosMenus::Privado, 12}};
    for (const auto& [campo, n] : botones)
        if (const std::string& s = Boton(n); !s.empty()) t.*campo = rtl::AnsiLowerCase(s);
}
