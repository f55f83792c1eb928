#pragma once
// What a car reads of the circuit it drives on: size, the ground code under a
// point, the start spots, the per-surface values and the AI lap. Read-only;
// the loaded circuit implements it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/coche/bloques_setup.h"

struct TDatosFantasma;

struct TDatosIA;

// A grid slot, pit box or time-trial start: top-left corner of the car
// sprite in track pixels and the 60-step heading index.
struct PuntoSalida {
    int X = 0, Y = 0;
    int Rumbo = 15;
};

// One frame of an AI line as the placement reads it.
struct PuntoLineaIA {
    double X = 0, Y = 0;
};

struct LineaIA {
    std::vector<PuntoLineaIA> Puntos;
    size_t LongitudPrimerFotograma = 0;  // length of the first frame's text
};

class CircuitoCoche {
public:
    virtual ~CircuitoCoche() = default;
    // Picture size in pixels.
    virtual int Ancho() const = 0;
    virtual int Alto() const = 0;
    // The ground code of the cell under a pixel; 0 outside the grid.
    virtual char Codigo(int x, int y) const = 0;
    // Grid slots and time-trial starts 1..99, pit boxes 1..8.
    virtual PuntoSalida Parrilla(int n) const = 0;
    virtual PuntoSalida Box(int n) const = 0;
    virtual PuntoSalida Contrareloj(int n) const = 0;
    virtual const FisicaSuperficies& Fisica() const = 0;
    // The circuit's name as AI laps and per-circuit records carry it.
    virtual std::string Identificador() const = 0;
    // The AI lap: the circuit it was recorded on (empty when none is loaded),
    // its set-up text, its racing line and its pit line.
    virtual std::string NombreCircuitoIA() const { return {}; }
    virtual std::string SetUpIA() const { return {}; }
    virtual const LineaIA& TrazadaIA(bool boxes) const;
    // The whole AI lap the bots drive by; none when the circuit has none.
    virtual const TDatosIA* DatosIA() const { return nullptr; }
    // The reference racing line used by the lag compensation exists.
    virtual bool HayTrazadaReferencia() const { return false; }
    // The circuit's reference ghost lap; none when it has none.
    virtual const TDatosFantasma* FantasmaReferencia() const { return nullptr; }
};
