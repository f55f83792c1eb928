/*
 * Without an override, both AI lines are one shared empty object.
 */
#include "engine/circuito/circuito_coche.h"

const LineaIA& CircuitoCoche::TrazadaIA(bool) const {
    static const LineaIA vacia;
    return vacia;
}
