#pragma once
// The sample languages: Lenguajes/español.lng with every built-in Spanish
// text and Lenguajes/english.lng with every text translated, both written
// through the game's own language writer with the screen texts of the
// forms beside (so that a change of language writes back what each file
// already holds), and the flags Paises/es.gif and Paises/en.gif beside the
// neutral one.
#include <span>
#include <string>

#include "platform/core/paths.h"
#include "platform/draw/surface.h"

namespace generador {

struct TTextoMuestra {
    const char* Seccion;
    const char* Clave;
    const char* Texto;  // as stored, without the end mark
};

// Every global key in English.
std::span<const TTextoMuestra> TextosIngles();

struct TTextoPantallaMuestra {
    const char* Seccion;
    const char* Clave;
    const char* Espanol;  // as stored, without the end mark
    const char* Ingles;
};
// Every caption and hint the writer writes from the forms, in both languages.
std::span<const TTextoPantallaMuestra> TextosPantallaMuestra();

// The flag of a language code ("es", "en"), 22 x 18.
plat::Surface PintarBanderaIdioma(const std::string& codigo);

// Writes both languages and both flags; false with the reason.
bool GenerarIdiomas(const plat::BaseFolder& base, std::string& error);

}  // namespace generador
