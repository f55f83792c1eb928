#pragma once
// The fuel a car plans on per lap. A consumption measured on the circuit is
// used as it is; before any was measured, a bot plans on what the circuit's
// AI lap burns, the throttle of its recorded frames over their interval (a
// fixed guess of 3 litres ran a bot dry within a short race on a circuit of
// over a minute a lap); without an AI lap, the guess of 3 litres.
class TCoche;
struct TDatosIA;

// Litres the recorded racing line of an AI lap burns at a throttle of t
// (0..128) for a 30 ms step of t / 52000 litres; 0 without frames.
double ConsumoVueltaIA(const TDatosIA& ia);

double ConsumoPorVuelta(const TCoche& coche);
