#pragma once
// The arithmetic of the driving forces, apart from the car that uses it.

// Weight of the fuel on board: full below g1 litres, then half, a third and
// a fifth of each further band.
double PesoCombustible(double litros, double g1, double g2, double g3);

// What is left of acceleration (or braking) on water of the given effect:
// 1 on a dry spot.
double FactorAgua(double efectoAgua, double perdida1, double perdida2, double perdida1a2);

// A pedal of 0..128 through a response curve: (pedal / 128) ^ (control / 128).
double CurvaPedal(double pedal, double control);
