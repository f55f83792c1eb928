#pragma once
// The playback panel's buttons over the replay holder: speed ladder,
// direction, pause, skips of a fifth, and where the view starts.
#include <optional>
#include <string>

#include "engine/vueltas/repeticion.h"

// The speed ladder 0.1, 0.2, 0.5, 1, 1.5, 2, 5; its ends and 0 (stopped)
// stay where they are.
double VelocidadMas(double velocidad);
double VelocidadMenos(double velocidad);
// "x 1.5", "x 0.2"...
std::string TextoVelocidadRepeticion(double velocidad);

// Play forwards or backwards: a stopped replay starts at speed 1.
void ReproducirRepeticion(TRepeticiones& r, bool haciaAtras, TMandosRepeticion& mandos);
void PausarRepeticion(TRepeticiones& r, TMandosRepeticion& mandos);
void CambiarVelocidad(TRepeticiones& r, bool mas, TMandosRepeticion& mandos);
// A fifth of the replay forwards or backwards, held at the ends.
void SaltarRepeticion(TMandosRepeticion& mandos, bool adelante);

// Where the view starts along one axis so pit box 1 shows: nullopt when the
// display and the circuit picture have the same size in that axis (the
// view is left alone).
std::optional<int> InicioCamara(int superficie, int imagen, int box, int motor);
