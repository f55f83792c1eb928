#pragma once
// Lag compensation of remote cars: while a car's frames keep coming it drifts
// at the velocity they bring; when they stop, the drift decays, then the car
// follows the circuit's reference ghost (its racing line) at the pace it had
// been keeping, and at last it is hidden. The same motion moves a local
// car's prediction sprite, which shows where the other instances see it.
#include <cstdint>
#include <string>

class TCoche;
struct TDatosFantasma;
struct ConstantesLag;

enum : uint8_t { LagDeriva = 0, LagFrenando = 1, LagTrazada = 2, LagOculto = 3 };

// A car's lag-compensation state; the game-frame parser resets it with
// every placement or movement it receives (Recibido).
struct SeguimientoLAG {
    uint8_t EstadoLAG = LagDeriva;
    int32_t IndiceFantasmaLAG = 0;
    int32_t AcumFantasmaLAG = 0;
    double RitmoFantasmaLAG = 1;
    uint32_t TickFantasmaLAG = 0;
    double VelocidadRedX = 0, VelocidadRedY = 0;  // px per ms, as received
    double FrenadaX = 0, FrenadaY = 0;            // the received drift while it decays
    double DerivaLAGX = 0, DerivaLAGY = 0;        // px per ms along the line
    int32_t LapsoRed = 0;                         // elapsed ms of the batch of the last movement
    // A placement or movement arrived with this drift.
    void Recibido(double vx, double vy, int32_t lapso);
};

// The reference line usable for the motion: frames and an interval above 0.
// A ghost file with a zero interval has no line (the pace divides by it).
bool HayLineaLAG(const TDatosFantasma* linea);

// Keeps the car's nearest point on the line up to date, walking at most 300
// points from the last one; a new point moves the prediction sprite onto it
// and updates the pace. `tick` is the system tick in ms.
void BuscarPuntoFantasmaLAG(TCoche& coche, SeguimientoLAG& g, const TDatosFantasma* linea, uint32_t tick);

// The displacement of this frame by the state, and the state's next step.
void MoverFantasmaLAG(TCoche& coche, SeguimientoLAG& g, const TDatosFantasma* linea, const ConstantesLag& k,
                      int lag, double& dx, double& dy);
