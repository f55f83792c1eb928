#pragma once
// A race of bots with no screen, no sound and no network: the cars are made
// in their own sprite engine, placed on their grid slots, released at once
// and stepped by the engine's move pass. Used to try the AI lap of a circuit
// and to time the simulation. A local human car may join behind the bots,
// driven by whatever its controls read.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/circuito/circuito.h"
#include "engine/circuito/circuito_carrera.h"
#include "engine/coche/coche.h"
#include "platform/core/clock.h"

namespace generador {

class CarreraBots {
public:
    // `bots` cars (1..99) on `circuito`, which must outlive the race, in a
    // race of `vueltas` laps. A bot that cannot be placed (no AI lap of this
    // circuit) stays off the track. The race runs its own session unless one
    // is given (which must outlive the race).
    CarreraBots(const TCircuito& circuito, int bots, int vueltas, uint32_t semilla = 2026,
                SesionCarrera* sesion = nullptr);
    ~CarreraBots();
    CarreraBots(const CarreraBots&) = delete;
    CarreraBots& operator=(const CarreraBots&) = delete;

    // One frame of `lag` ms for every car, on the race's own clock; then each
    // car's finish-line count.
    void Paso(int lag = 30);

    // A local human car on the next grid slot, released like the bots; its
    // profile switches and input reader are the caller's to set.
    TCoche& AgregarHumano(const std::string& nombre);
    // Cars made from now on get their sound lists from `crear`; silent ones
    // otherwise.
    void UsarSonidos(std::function<std::unique_ptr<SonidosCoche>()> crear) { entorno_.CrearSonidos = std::move(crear); }

    const std::vector<TCoche*>& Coches() const { return coches_; }
    // Times car i (0-based) has driven onto the finish line: the first time
    // is the start, each later one a lap done.
    int CrucesMeta(size_t i) const { return cruces_[i]; }
    // The ground code under a pixel.
    char Codigo(double x, double y) const;

    CircuitoCarrera Pista;
    ConstantesFisica Fisica;
    ConstantesLag Lag;
    ValoresMarchas Marchas;
    OpcionesCarrera Opciones;
    SesionCarrera& Sesion;
    TransporteCoche Red;
    rtl::Generator Azar;
    // Race time runs with the steps, not with the wall clock: a pit stop
    // lasts its seconds however fast the race is stepped.
    plat::FakeClock Reloj;

private:
    void Colocar(TCoche& c);

    SesionCarrera sesionPropia_;
    MotorSprites motor_;
    EntornoCoche entorno_;
    std::vector<TCoche*> coches_;
    std::vector<int> cruces_;
    std::vector<bool> enMeta_;
};

}  // namespace generador
