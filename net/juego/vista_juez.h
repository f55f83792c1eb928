#pragma once
// What the host's judge sees of the game's session, and all it sees: the
// circuit and its ground and weather, the physics and the race's options,
// the cars, and which session runs and since when. Read only: the judge
// decides what a peer's car may do; it never starts, ends nor changes a
// session, and the rest of the session (its screens, sounds, replay, the
// network) is out of its reach. The cars are the session's: the judge
// marks one seen through (its lag state) or holds it where its path
// allowed, nothing more.
#include <vector>

#include "engine/circuito/circuito.h"
#include "engine/circuito/circuito_carrera.h"
#include "engine/coche/coche.h"
#include "engine/coche/constantes_fisica.h"
#include "engine/coche/entorno_coche.h"
#include "race/sesion/tipos_sesion.h"

class SesionPrincipal;

class VistaJuez {
public:
    explicit VistaJuez(const SesionPrincipal& sesion);

    // The circuit in play and its places: a game may load another, so each
    // is read afresh at every call.
    const TCircuito& CircuitoActual() const;
    const CircuitoCarrera& Pista() const;
    // The best lap the circuit brought as installed (the floor of a lap).
    double MejorVueltaTomada() const;
    // The water on one of the circuit's cells.
    int AguaCelda(int columna, int fila) const;
    // The car under a race number, as the game holds it now (nullptr: none).
    TCoche* CochePorID(int id) const;

    const ConstantesFisica& Fisica;
    const OpcionesCarrera& Opciones;
    // The cars in race order.
    const std::vector<TCoche*>& ListaCoches;
    const int& TipoSesion;
    const double& InicioCarrera;
    const int& Lluvia;
    const int& NivelAgua;

private:
    const SesionPrincipal& sesion_;
};
