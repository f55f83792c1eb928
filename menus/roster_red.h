#pragma once
// The roster's side of an online game around the players page's next
// button: an out remote car whose name is ticked again is taken over by
// this instance, and the peers hear of the cars the press took off, kept
// or made.
#include <string>
#include <vector>

class TCoche;

// What a taken-over car gets of this instance.
struct IdentidadInstancia {
    std::string Version = "1.12C";
    std::string FirmaDigital, DigestoPrograma;
};

// A remote car that left the game (state 4) made this instance's: lap
// counter one lower (never below 0), out-of-race flag cleared, local with
// this instance's version and digests, its own input, empty ghost records
// and new sound slots. It stays in state 4 so that the roster's name pass
// revives it as one of its own.
void TomarCocheRemoto(TCoche& coche, const IdentidadInstancia& propia);

// The cars of a roster press, before and after: what the peers are told.
struct FotoRoster {
    std::vector<int> Numeros;          // race numbers of the local cars
    std::vector<std::string> Nombres;  // their drivers, in the same order
};
struct CambiosRoster {
    std::vector<int> Quitados;  // local cars gone (their numbers)
    bool Cambiado = false;      // a car went or came
};
CambiosRoster CompararRoster(const FotoRoster& antes, const FotoRoster& despues);
