#pragma once
// Everything one key does in the program: the program's own functions and
// the driving keys of the drivers who share the keyboard. The race screen
// runs every function a key is bound to and every driver whose key it is
// drives with it, so both key pages ask here before a key is kept: the
// player is told on taking the key and asked on saving it.
#include <cstdint>
#include <string>
#include <vector>

#include "shell/teclas_atajo.h"

class TCoche;
class TF_Principal;

struct UsoTecla {
    int Funcion = -1;  // index into FuncionesAtajo; -1 for a driver's key
    const TCoche* Coche = nullptr;
    uint16_t TeclasConduccion::*Tecla = nullptr;
    bool operator==(const UsoTecla&) const = default;
};

// The uses of a key (none for 0): the program's functions in the help's
// order, then each driver's keys in his order.
std::vector<UsoTecla> UsosTecla(uint16_t tecla, const TeclasAtajo& programa, const std::vector<const TCoche*>& pilotos);

// A use as the player reads it: the words of the function or of the
// driving action; a key of a driver other than `propio` ends with his name.
std::string TextoUso(const UsoTecla& uso, const TCoche* propio);

// "That key is already used by: A, B" for the uses of the key other than
// `propia` (a driver's key names its driver unless he is `propia`'s);
// empty when there is none.
std::string AvisoTeclaRepetida(uint16_t tecla, const UsoTecla& propia, const TeclasAtajo& programa,
                               const std::vector<const TCoche*>& pilotos);

// One line "f1: HELP, PAUSE" for each of `teclas` that does more than one
// thing, each key once, in their order; empty when none does.
std::string LineasTeclasRepetidas(const std::vector<uint16_t>& teclas, const TeclasAtajo& programa,
                                  const std::vector<const TCoche*>& pilotos, const TCoche* propio);

// The question a save of such keys asks, its lines between the two texts.
std::string PreguntaTeclasRepetidas(const std::string& lineas);

// The drivers who share this keyboard: the profile the players page shows
// and the session's local human drivers, each once.
std::vector<const TCoche*> PilotosTeclado(TF_Principal& f);

// Leaving the players page: when the keys of the profile shown changed and
// some do more than one thing, the player is asked whether to keep them so;
// false when he would rather mend them (the page stays).
bool TeclasPilotoAceptadas(TF_Principal& f);
