#pragma once
// The world of a headless race on a loaded circuit: the car's view of the
// circuit, the settings with their defaults, a silent transport, a random
// generator, a clock that runs with the steps and the sprite engine the cars
// move in. The session is the caller's: a plain one, or one that records
// boards and keeps a water grid. No screen, no sound, no network.
#include <cstdint>
#include <string>

#include "engine/circuito.h"
#include "engine/circuito_carrera.h"
#include "engine/coche.h"
#include "platform/core/clock.h"

namespace generador {

class MundoCarrera {
public:
    // `circuito` and `sesion` must outlive the world; the session is only
    // referred to here, so a holder may pass a member it has yet to build.
    MundoCarrera(const TCircuito& circuito, SesionCarrera& sesion, uint32_t semilla);
    ~MundoCarrera();
    MundoCarrera(const MundoCarrera&) = delete;
    MundoCarrera& operator=(const MundoCarrera&) = delete;

    // A local car (a bot, or a human one driven through its input fields),
    // added to the session's race order; the engine owns it.
    TCoche* CrearCoche(int id, const std::string& nombre, bool bot);
    // One frame of `lag` ms for every car, on the world's clock, which then
    // moves on by the same time.
    void MoverCoches(int lag);
    // The ground code under a pixel.
    char Codigo(double x, double y) const;

    CircuitoCarrera Pista;
    ConstantesFisica Fisica;
    ConstantesLag Lag;
    ValoresMarchas Marchas;
    OpcionesCarrera Opciones;
    TransporteCoche Red;
    rtl::Generator Azar;
    // Race time runs with the steps, not with the wall clock: a pit stop
    // lasts its seconds however fast the race is stepped.
    plat::FakeClock Reloj;

protected:
    EntornoCoche entorno_;

private:
    MotorSprites motor_;
};

}  // namespace generador
