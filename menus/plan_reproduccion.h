#pragma once
// What playing a replay sets up, worked out from the replay alone: the
// circuit of the catalogue, the recorded session's laps, fastest lap and
// options, and one car per recorded driver with its driver data and
// speeds. The main form applies it (circuit load, cars, camera, panel).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/vueltas/repeticion.h"
#include "engine/vueltas/vuelta.h"

struct TCocheReproduccion {
    int16_t IDCoche = 0;
    std::string Nombre, ImagenCoche, ImagenMecanicos;
    int16_t ClaveOrden = 0;  // the recorded grid order
    // The driver-data sub-frame's body, as a peer sends it: country, number
    // (two digits), initials, tyres, four coded zeros, "==" team, "||" car
    // picture, "$$" crew picture, "@@".
    std::string DatosPiloto;
    int32_t VelocidadTope = 0, VelocidadTopeBase = 0, PasoMarcha = 0;
};

struct TPlanReproduccion {
    int IndiceCircuito = -1;
    int32_t VueltasPractica = 0, VueltasClasificacion = 0, VueltasCarrera = 0;
    // The session's fastest lap with its sectors, and its best sectors.
    TVuelta VueltaRapida;
    bool Gasolina = false, Ruedas = false, Simulacion = false;
    std::vector<TCocheReproduccion> Coches;  // the first is the one the camera follows
};

// The driver-data body of a recorded driver.
std::string DatosPilotoReproduccion(const TJugadorRepeticion& j);

// The plan of a replay; nothing when its circuit folder is not in the
// catalogue (`circuitos`, compared without regard to case). Picture names
// that are not bare file names become empty (the defaults).
std::optional<TPlanReproduccion> PlanReproduccion(const TRepeticiones& r, const std::vector<std::string>& circuitos,
                                                  int32_t incVelocidadTope, int32_t numeroMarchas);
