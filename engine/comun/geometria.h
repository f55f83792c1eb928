#pragma once
// Distances, angles and the car headings: index 0..59 in steps of 6 degrees,
// index 15 at 0 degrees.
#include <cstdint>

double Distancia(double x1, double y1, double x2, double y2);
// The shortest signed turn in whole degrees from `desde` to `hasta` (angles
// 0..360); exactly half a turn takes the wrapped sign: (0, 180) is -180.
int DiferenciaAngulo(double desde, double hasta);

// Remainders take the sign of the dividend, so results may be negative.
double RumboAGrados(double rumbo);
double GradosARumbo(double grados);

// `valor` held to -mitad..mitad, plus mitad.
double AcotarCentrado(int16_t valor, int16_t mitad);
