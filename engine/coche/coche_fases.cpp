// Phases of the step that belong to the tyres, surfaces, controls, timing,
// pit lane, traffic, collisions, outputs, sounds and the AI driver. The step
// calls each at its place; each is filled in where it is built.
#include "engine/coche/coche.h"

// The AI driver; false when it took the car off the track in this call.
bool TCoche::ConducirIA(int lag) {
    const TDatosIA* ia = Entorno.Circuito ? Entorno.Circuito->DatosIA() : nullptr;
    return ia ? ::ConducirIA(*this, IA, *ia, lag) : true;
}
