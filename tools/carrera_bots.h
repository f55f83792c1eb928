#pragma once
// A race of bots with no screen, no sound and no network: the cars are made
// in their own sprite engine, placed on their grid slots and stepped by the
// engine's move pass. By default they are released at once and drawn as
// plain squares (to try the AI lap of a circuit); as a real race they carry
// the sample car's picture (so they touch), wait on the grid for the start
// lights, count their laps to the flag and are classified, dry or wet. A
// local human car may join behind the bots, driven by whatever its controls
// read.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/circuito/circuito.h"
#include "engine/circuito/circuito_carrera.h"
#include "engine/coche/coche.h"
#include "platform/core/clock.h"
#include "platform/sprites/image_list.h"

namespace generador {

// How the race is run.
struct ModoCarrera {
    bool Carrera = false;  // pictures, grid, start lights, laps to the flag
    bool Mojado = false;   // rain, and water on every cell that keeps it
};

// One line of the classification, with what happened to the car.
struct Clasificado {
    const TCoche* Coche = nullptr;
    bool Terminado = false;       // took the flag
    int Vueltas = 0;              // laps completed
    double Tiempo = 0;            // race time at the flag (day fraction), or at its last lap
    // The best lap that counts, as the game keeps records: not one helped
    // past the limit by a slipstream, nor one with a penalty pending.
    double MejorVuelta = SinTiempo;
    int VueltasInvalidas = 0;     // timed laps that do not count
    int Paradas = 0, Muros = 0, Trompos = 0, Penalizaciones = 0, ExcesosBoxes = 0;
    // Touching episodes with other cars: a pair of cars that touch again
    // within the time the game holds one contact's effects back
    // ([Fisica] w_TiempoEntreColisiones) is still in the same episode.
    int Contactos = 0;
    int DRS = 0;                  // times it opened the flap
    bool Retirado = false;        // out of the race before the flag
};

class SesionBots;

class CarreraBots {
    // First of all: Sesion may refer to it.
    std::unique_ptr<SesionBots> sesionPropia_;

public:
    // `bots` cars (1..99) on `circuito`, which must outlive the race, in a
    // race of `vueltas` laps. A bot that cannot be placed (no AI lap of this
    // circuit) stays off the track. The race runs its own session unless one
    // is given (which must outlive the race).
    CarreraBots(const TCircuito& circuito, int bots, int vueltas, uint32_t semilla = 2026,
                SesionCarrera* sesion = nullptr, ModoCarrera modo = {});
    ~CarreraBots();
    CarreraBots(const CarreraBots&) = delete;
    CarreraBots& operator=(const CarreraBots&) = delete;

    // One frame of `lag` ms for every car, on the race's own clock: the start
    // lights, then the cars; then each car's finish-line count.
    void Paso(int lag = 30);
    // Every car has taken the flag or is out of the race (a real race only).
    bool Terminada() const;
    // The finishing order, then the cars still running or out by laps done.
    std::vector<Clasificado> Clasificacion() const;
    std::string TextoClasificacion() const;
    // Touching episodes between two cars so far.
    int Contactos() const { return episodios_; }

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
    void Semaforo(int lag);
    void Observar(size_t i);
    void ContarContactos();

    ModoCarrera modo_;
    plat::ImageList imagenes_;
    MotorSprites motor_;
    EntornoCoche entorno_;
    std::vector<TCoche*> coches_;
    std::vector<int> cruces_;
    std::vector<bool> enMeta_;
    std::vector<Clasificado> datos_;
    // What each car showed in the last step, to count what starts.
    struct Antes {
        bool pared = false, trompo = false, exceso = false, drs = false;
    };
    std::vector<Antes> antes_;
    int tiempoFase_ = 0;
    // Race time in ms, and when each pair of cars (by number, lower first) last touched.
    int64_t ms_ = 0;
    std::map<std::pair<int, int>, int64_t> ultimoContacto_;
    int episodios_ = 0;
};

}  // namespace generador
