#pragma once
// One human car on a loaded circuit, as a race steps it: put at any
// place with a heading and a speed, driven by the input states of a keyboard
// (throttle, brake, left, right) and moved by the sprite engine on the
// world's clock. For tests that drive a car over the real ground grid.
#include <cstdint>
#include <vector>

#include "tools/mundo_carrera.h"

namespace generador {

// The keys the driver holds during a step.
struct Mandos {
    bool Acelerar = false, Frenar = false, Izquierda = false, Derecha = false;
};

class CocheEnCircuito : public MundoCarrera {
public:
    // The car is number 1 of `sesion` (which must outlive it), placed on its
    // grid slot and released.
    CocheEnCircuito(const TCircuito& circuito, SesionCarrera& sesion, uint32_t semilla = 2026);

    TCoche& Coche() const { return *coche_; }
    // The car with its centre at (x, y), heading `rumbo` degrees (0 along +x,
    // clockwise) at `velocidad`, the driver's pedals and steering at rest.
    void Poner(double x, double y, double rumbo, double velocidad) { PonerCoche(*coche_, x, y, rumbo, velocidad); }
    // The same for any car of the world.
    static void PonerCoche(TCoche& c, double x, double y, double rumbo, double velocidad);
    // Another car of the session, number `id`, placed and released with
    // nobody driving it: it rolls on where it is put.
    TCoche& OtroCoche(int id);
    // One frame of `lag` ms with these keys held.
    void Paso(const Mandos& mandos = {}, int lag = 30);

    // The sound slots the cars of this world started, in order.
    std::vector<int> Sonidos;

private:
    TCoche* coche_ = nullptr;
};

}  // namespace generador
