/*
 * Keeps one shared set of message and button texts and fills it from the loaded language. Callers
 * go through TextosWeb, which compares the language's version number with the one last taken and
 * runs Tomar only when they differ, so most calls cost a comparison.
 */
#include "web/textos_web.h"

#include "lang/textos_idioma.h"

namespace {

// Each text from its key of the loaded language; a key the table does not
// hold keeps the built-in text.
void Tomar(TTextosWeb& t) {
    // Ties a field, as a pointer to member, to its key, so that one loop can fill fields of
    // different names.
    struct Texto {
        std::string TTextosWeb::*campo;
        const char* clave;
    };
    // A new message needs its field in TTextosWeb and a row here; without the row it keeps its
    // built-in text in every language.
    static const Texto mensajes[] = {
        {&TTextosWeb::m22a, "m22a"},   {&TTextosWeb::m22b, "m22b"},   {&TTextosWeb::m37, "m37"},
        {&TTextosWeb::m38, "m38"},     {&TTextosWeb::m39, "m39"},     {&TTextosWeb::m40, "m40"},
        {&TTextosWeb::m41a, "m41a"},   {&TTextosWeb::m41b, "m41b"},   {&TTextosWeb::m41c, "m41c"},
        {&TTextosWeb::m41d, "m41d"},   {&TTextosWeb::m42, "m42"},     {&TTextosWeb::m65, "m65"},
        {&TTextosWeb::m68, "m68"},     {&TTextosWeb::m69, "m69"},     {&TTextosWeb::m129, "m129"},
        {&TTextosWeb::m143, "m143"},   {&TTextosWeb::m144, "m144"},   {&TTextosWeb::m147, "m147"},
        {&TTextosWeb::m148, "m148"},   {&TTextosWeb::m162, "m162"},   {&TTextosWeb::m164, "m164"},
        {&TTextosWeb::m165, "m165"},   {&TTextosWeb::m166, "m166"},   {&TTextosWeb::m167, "m167"},
        {&TTextosWeb::m170a, "m170a"}, {&TTextosWeb::m170b, "m170b"}, {&TTextosWeb::m171, "m171"},
        {&TTextosWeb::m172, "m172"},   {&TTextosWeb::m271, "m271"},   {&TTextosWeb::m31a, "m31a"},
        {&TTextosWeb::m31b, "m31b"},   {&TTextosWeb::m31c, "m31c"},   {&TTextosWeb::m32, "m32"},
        {&TTextosWeb::m43, "m43"},     {&TTextosWeb::m44, "m44"},     {&TTextosWeb::m45, "m45"},
        {&TTextosWeb::m46, "m46"},     {&TTextosWeb::m47a, "m47a"},   {&TTextosWeb::m47b, "m47b"},
        {&TTextosWeb::m48, "m48"},     {&TTextosWeb::m49, "m49"},     {&TTextosWeb::m50, "m50"},
        {&TTextosWeb::m63, "m63"},     {&TTextosWeb::m64, "m64"},     {&TTextosWeb::m66, "m66"},
        {&TTextosWeb::m124, "m124"},   {&TTextosWeb::m130a, "m130a"}, {&TTextosWeb::m130b, "m130b"},
        {&TTextosWeb::m156, "m156"},   {&TTextosWeb::m178, "m178"},   {&TTextosWeb::m179, "m179"},
        {&TTextosWeb::m316, "m316"},   {&TTextosWeb::m330, "m330"},   {&TTextosWeb::m331, "m331"},
        {&TTextosWeb::m332, "m332"},   {&TTextosWeb::m313, "m313"},
    };
    // An empty answer counts as a missing key and leaves the field as it stands.
    for (const Texto& m : mensajes)
        if (const std::string& s = Mensaje(m.clave); !s.empty()) t.*m.campo = s;
    // Buttons are looked up by number instead of by key: b1 to b5 take 1 to 5.
    static const std::pair<std::string TTextosWeb::*, int> botones[] = {
        {&TTextosWeb::b1, 1}, {&TTextosWeb::b2, 2}, {&TTextosWeb::b3, 3}, {&TTextosWeb::b4, 4}, {&TTextosWeb::b5, 5}};
    for (const auto& [campo, n] : botones)
        if (const std::string& s = Boton(n); !s.empty()) t.*campo = s;
}

}  // namespace

TTextosWeb& TextosWeb() {
    static TTextosWeb textos;
    // Taken again after every load of a language (the first use included).
    static unsigned tomados = ~0u;
    // The first call finds 4294967295 here, so even a version of 0 differs and the texts are
    // taken.
    if (tomados != VersionTextosIdioma()) {
        tomados = VersionTextosIdioma();
        Tomar(textos);
    }
    return textos;
}

// Joined anew on each call, so it follows a change of language.
std::string TextoSinRespuesta() { return TextosWeb().m22a + "\r\r" + TextosWeb().m22b; }
