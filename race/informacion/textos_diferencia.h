#pragma once
// The short gap texts of the standings: against the leader (compact list and
// results report), the garage grid table's time column, the gap to the car
// ahead (ticker) and the gap to a chosen car (comparison board). Each caller
// relies on its own small differences (prefixes, singular or plural, which
// lap number the leader shows), so the four stay separate.
#include <string>
#include <vector>

class TCoche;

// What the texts read of the session. `Coches` is the race order.
struct SesionTextos {
    int TipoSesion = 0;
    double InicioCarrera = 0;
    int VueltasPractica = 0, VueltasClasificacion = 0, VueltasCarrera = 0;
    const std::vector<TCoche*>* Coches = nullptr;
};

// Progress in thirds of a lap: the finish line, the first and the second
// split count 0, 1 and 2 within a lap.
int ProgresoTercios(const TCoche& coche);
// The car's crossing moment of a timing line (0 finish, 1 split 1, 2 split 2)
// on its current lap.
double TiempoEnLinea(const TCoche& coche, int linea);
// The reference car's time at the line `coche` crossed last.
double TiempoMismaLinea(const TCoche& referencia, const TCoche& coche);

// `posicion` is the car's 1-based place in the race order.
std::string TextoDiferenciaLider(const SesionTextos& s, const TCoche& coche, int posicion);
std::string TextoTiempoParrilla(const SesionTextos& s, const TCoche& coche, int posicion);
std::string TextoDiferenciaAnterior(const SesionTextos& s, const TCoche& coche, int posicion);
// Without sign: the caller adds it.
std::string TextoDiferenciaCoche(const SesionTextos& s, const TCoche& coche, int posicion, int indiceReferencia);
