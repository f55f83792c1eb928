#pragma once
// The players page's key edits and joystick-button choosers of the profile
// on display: a key edit takes the next key pressed and hands the focus on;
// a pair of arrows steps a button number round its range.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/coche/teclas_conduccion.h"
#include "shell/teclas_atajo.h"

class TCoche;
namespace plat {
class TComponent;
}

struct EditTecla {
    const char* Edit;
    uint16_t TeclasConduccion::*Tecla;
    const char* Siguiente;  // the edit the focus goes to next
    const char* Titulo;     // the label that names the action
};
// In the order the focus moves; the last hands it to the hidden "e_SetFocus".
extern const std::array<EditTecla, 9> EditsTeclas;

struct SelectorBoton {
    const char* Etiqueta;
    const char* Izquierda;
    const char* Derecha;
    int16_t TCoche::*Boton;
    int Maximo;  // 18 for accelerate and brake (17 stick up, 18 stick down), else 16
};
extern const std::array<SelectorBoton, 7> SelectoresBoton;

// Stores the key in the profile's controls (marked changed); returns the
// key's name as the edit shows it.
std::string TomarTecla(TCoche& coche, const EditTecla& edit, uint16_t tecla);
// One step (+1 right, -1 left) round 1..maximo; marks the controls changed.
void PasoBoton(TCoche& coche, const SelectorBoton& s, int paso);
// "boton n" for 1..16, "arriba" 17, "abajo" 18 (in the player's language);
// any other value leaves `actual`.
std::string TextoSelector(int boton, const std::string& actual);
// "boton n" in the player's language.
std::string NombreBoton(int boton);

// Wires the nine key edits and fourteen arrows found by name on the page to
// the car the page shows (none: nothing happens). A key taken that anything
// else already uses (another of the car's actions, a function of
// `programa`, another driver of `pilotos`) is kept, and the player is told
// through `avisar` what else it does.
void EnlazarTeclasJugador(plat::TComponent& pagina, std::function<TCoche*()> cocheMostrado,
                          std::function<void(const std::string&)> avisar, std::function<TeclasAtajo()> programa,
                          std::function<std::vector<const TCoche*>()> pilotos);
// The lines of the car's keys that do more than one thing (see
// LineasTeclasRepetidas); empty when none does.
std::string TeclasRepetidasPiloto(const TCoche& coche, const TeclasAtajo& programa,
                                  const std::vector<const TCoche*>& pilotos);
// The seven captions from the car's buttons; with no car "boton 1" .. "boton 7".
void RotularBotones(plat::TComponent& pagina, const TCoche* coche);
