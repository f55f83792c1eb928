#pragma once
// Loading a language file into the program (CargarLenguaje), writing the
// current texts back into it (GrabarLenguaje) and the options page's change
// of language between them. The forms are found by name on the screen; a
// form or control that is not built is skipped.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/paths.h"
#include "platform/core/hook_list.h"

// What the language subsystem takes from the program around it.
struct TEntornoIdioma {
    plat::BaseFolder Base;
    std::vector<std::string> ListaLenguajes;  // TF_Principal.ListaLenguajes
    int32_t IndiceLenguaje = 0;                // TF_Principal.IndiceLenguaje
    bool Arrancando = false;                   // TF_Principal.Arrancando
    int32_t ModoJuego = 1;                     // 0: time trial
    // [Volumen] Voces of the configuration (default 90).
    std::function<int32_t()> VolumenVoces;
    // The players page's four choosers (l_j_mop, l_j_moa, l_j_mod, l_j_moc), 0 to 20.
    std::array<int32_t, 4> ValoresElectores{0, 0, 0, 0};
    // TF_Principal.CargarSonido(cue, file, default file, volume, looped).
    std::function<void(const std::string&, const std::string&, const std::string&, int32_t, bool)> CargarSonido;
    // Ends the program with the text (SalirConError).
    std::function<void(const std::string&)> SalirConError;
    // The wait box with a text, and hiding it; a message box with b1.
    std::function<void(const std::string&)> MostrarEspera;
    std::function<void()> OcultarEspera;
    std::function<void(const std::string&)> MostrarMensaje;

    // The current language's name ("" when the list is empty).
    std::string Lenguaje() const;
};

#define GANCHOS_ENTORNO_IDIOMA(X) \
    X(VolumenVoces) \
    X(CargarSonido) \
    X(SalirConError) \
    X(MostrarEspera) \
    X(OcultarEspera) \
    X(MostrarMensaje)
HOOK_LIST_OF(TEntornoIdioma, GANCHOS_ENTORNO_IDIOMA);

// Reads the file of the current language and applies it. Returns false
// when the program was stopped for a missing fallback flag.
bool CargarLenguaje(const TEntornoIdioma& entorno);
// Stores the texts the program holds into the current language's file;
// false (the file untouched) when it cannot be written.
bool GrabarLenguaje(const TEntornoIdioma& entorno);
// The options page's arrows: the wait box with m177, the write-back, one
// step right (+1) or left (-1) round the list, the load. A failed write
// keeps the language, closes the wait box and tells the player.
bool CambiarLenguaje(TEntornoIdioma& entorno, int paso);

// A page made after the last load (the menus build some pages when first
// shown) takes the captions and hints that load applied, from the same
// file; after a Spanish start, which keeps the designed texts, nothing.
void AplicarIdiomaACreados();

// Text of a players-page chooser for a value: b8, b9 or "b10 n b11".
std::string TextoElector(int32_t valor);
