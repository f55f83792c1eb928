#pragma once
// A set-up turned into the values the car step reads every frame: top speeds,
// grip and steering rate per drivable surface, once with the normal wing and
// once with the DRS flap open, plus the engine and brake values.
#include <array>
#include <cstdint>
#include <string>

#include "engine/coche/constantes_fisica.h"

// The circuit's per-surface values, in the group order Asfalto1, Asfalto2,
// Asfalto3, Asfalto4, Nieve, Agua, Barro, Boxes, Hierba, Arena.
struct FisicaSuperficies {
    std::array<int16_t, 10> Derrape{2, 2, 2, 2, 12, 12, 8, 2, 8, 12};
    std::array<int16_t, 10> Velocidad{64, 64, 64, 64, 48, 16, 32, 64, 48, 32};
    std::array<int16_t, 10> Frenado{64, 64, 64, 64, 16, 48, 32, 64, 48, 32};
};

// Indexes of AgarreSuperficie: codes a, b, c, d, x, y, z, grass, sand.
enum IndiceAgarre { AgarreA, AgarreB, AgarreC, AgarreD, AgarreX, AgarreY, AgarreZ, AgarreHierba, AgarreArena };

struct BloqueParametros {
    int16_t VelocidadGiro = 0;                   // slow-steer speed, 128ths of VelocidadMaxima
    std::array<double, 9> AgarreSuperficie{};    // slide factors, IndiceAgarre order
    std::array<int16_t, 7> VelocidadesTope{};    // top speeds for the codes a, b, c, d, x, y, z
};

// The AI level times a bot's own tuning; all 1 for a human driver.
struct FactoresBot {
    double fV = 1, fA = 1, fF = 1, fG = 1;
};

struct SetUpCoche {
    int Relacion = 50;   // gear ratio 0..100
    int Direccion = 32;  // steering 1..64
    int Traccion = 32;   // traction 1..64
    int ABS = 32;        // 1..64
};

struct ResultadoBloques {
    BloqueParametros Normal, DRS;
    int16_t Aceleracion = 0;
    int16_t Deceleracion = 0;
    double FactorFrenada = 1;
    double FactorRelacion = 1;
    int16_t FactorTraccion = 0;
    double FactorABS = 1;
    int16_t VelocidadReferencia = 0;
    std::array<int16_t, 4> VelocidadesTemperatura{};
    int16_t VelocidadTope = 0;
    int16_t PasoMarcha = 0;
};

// numeroMarchas: the skin's gear count.
ResultadoBloques CalcularBloques(const SetUpCoche& s, const FactoresBot& f, const FisicaSuperficies& sup,
                                 const ConstantesFisica& c, int numeroMarchas);

// The set-up as four "000% " texts: gear ratio, then steering, ABS and
// traction as percentages of their 1..64 travel.
std::string TextoResumenSetUp(const SetUpCoche& s);
