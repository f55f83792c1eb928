#pragma once
// A race of bots with no screen, no sound and no network: the cars are made
// in their own sprite engine, placed on their grid slots, released at once
// and stepped by the engine's move pass. Used to try the AI lap of a circuit
// and to time the simulation.
#include <vector>

#include "tools/mundo_carrera.h"

namespace generador {

class CarreraBots : public MundoCarrera {
public:
    // `bots` cars (1..99) on `circuito`, which must outlive the race, in a
    // race of `vueltas` laps. A bot that cannot be placed (no AI lap of this
    // circuit) stays off the track.
    CarreraBots(const TCircuito& circuito, int bots, int vueltas, uint32_t semilla = 2026);

    // One frame of `lag` ms for every car, on the race's own clock; then each
    // car's finish-line count.
    void Paso(int lag = 30);

    const std::vector<TCoche*>& Coches() const { return coches_; }
    // Times car i (0-based) has driven onto the finish line: the first time
    // is the start, each later one a lap done.
    int CrucesMeta(size_t i) const { return cruces_[i]; }

    SesionCarrera Sesion;

private:
    std::vector<TCoche*> coches_;
    std::vector<int> cruces_;
    std::vector<bool> enMeta_;
};

}  // namespace generador
