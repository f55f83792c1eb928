#pragma once
// The pit-strategy dialog's fuel check before a car goes out for the race.
#include <vector>

class TCoche;

// Laps still to run: the race laps, less the leader's lap counter plus one
// (the counter includes the lap in progress); all of them with no car.
int VueltasRestantes(int vueltasCarrera, const std::vector<TCoche*>& ordenCarrera);

// The player must be asked whether the fuel load is enough: only in the
// race, without refuelling, with fuel counted and a known consumption.
bool PreguntarGasolina(int tipoSesion, bool repostar, bool gasolina, double consumo, int litros, int vueltasRestantes);
