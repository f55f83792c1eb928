#pragma once
// The sample circuit's laps. A plan: a lap along its centre line at the
// speeds a driver within the car's grip could hold, and an AI lap made of it
// (that lap as the racing line, and a drive from the second split line
// through the pit lane to the first split line as the pit line). A bot drives
// the plan in the car's own step, and what it drove is written where the game
// looks for it and named in the circuit's Info.ini: the reference ghost, the
// AI lap the bots follow and the circuit record.
#include <cstdint>
#include <string>

#include "engine/circuito/circuito.h"
#include "engine/vueltas/datos_fantasma.h"
#include "engine/vueltas/datos_ia.h"
#include "platform/core/paths.h"
#include "tools/circuito_muestra.h"

namespace generador {

struct OpcionesVuelta {
    std::string Piloto = "BRAKKON";
    // File names without extension: <Nombre>.zip and <Nombre>.iab.
    std::string Nombre = "Brakkon";
    int16_t Precision = 90;
    // The car's top speed in its own units (pixels per 30 ms step x 512).
    int32_t VelocidadTope = 7500;
    // Through the pit lane, below the pit speed limit.
    int32_t VelocidadBoxes = 2400;
};

// The lap along the centre line from the finish line, with its split times,
// as a ghost lap of the circuit in folder `carpeta` whose check value is `crc`.
TDatosFantasma VueltaReferencia(const CircuitoMuestra& muestra, const std::string& carpeta, const std::string& crc,
                                const OpcionesVuelta& opciones = {});

// The AI lap: the reference lap's frames as the racing line and the drive
// through the pit lane as the pit line, with the pit indices.
TDatosIA VueltaIAMuestra(const CircuitoMuestra& muestra, const TDatosFantasma& referencia,
                         const OpcionesVuelta& opciones = {});

// The laps a bot drove in the car's own step on `circuito` (loaded from the
// folder the sample was written to): it follows the planned AI lap for a
// flying lap and a drive-through, and those become the reference ghost, the
// racing line and the pit line, which `circuito` then carries as its AI lap.
// False when the bot did not complete them.
bool VueltasConducidas(const CircuitoMuestra& muestra, TCircuito& circuito, const OpcionesVuelta& opciones,
                       TDatosFantasma& referencia, TDatosIA& ia);

// Writes both driven laps for the circuit already in Circuitos/<carpeta>/
// and names them in its Info.ini with the lap as the circuit record. False
// with the reason in `error` when the bot does not complete them or a file
// cannot be written.
bool GenerarVueltas(const plat::BaseFolder& base, const CircuitoMuestra& muestra, const std::string& carpeta,
                    const OpcionesVuelta& opciones, std::string& error);

}  // namespace generador
