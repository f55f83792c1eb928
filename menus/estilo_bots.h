#pragma once
// The bot style sliders of the players page: their ranges, what a position
// stores in the profile and what its value label shows.
#include <array>
#include <string>

class TCoche;

enum class DeslizadorBot { Brusco, Regular, Agresivo, Defensivo, Nivel, Velocidad, Aceleracion, Frenado, Giro };

struct ReglaDeslizadorBot {
    DeslizadorBot Tipo;
    const char* Deslizador;  // the slider's name on the form
    const char* Valor;       // its value label
    const char* Titulo;      // the caption beside it
    int Minimo, Maximo, Defecto;
};
extern const std::array<ReglaDeslizadorBot, 9> DeslizadoresBot;
const ReglaDeslizadorBot& ReglaBot(DeslizadorBot d);

// The profile value a slider position stores (regularity runs the other way).
int ValorPerfilBot(DeslizadorBot d, int posicion);
// The position that shows a profile value, held to the slider's range.
int PosicionDeslizadorBot(DeslizadorBot d, int valor);
// The value label: "0 %" of the share the position stands for.
std::string TextoDeslizadorBot(DeslizadorBot d, int posicion);

// The car's field behind a profile slider (the level has none: false).
bool LeerValorBot(const TCoche& c, DeslizadorBot d, int& valor);
void PonerValorBot(TCoche& c, DeslizadorBot d, int valor);
