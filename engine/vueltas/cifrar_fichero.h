#pragma once
// The scrambler of ghost-lap, AI-lap and set-up files: every byte XOR-ed with
// the stream of a linear congruential generator seeded once per file. The
// operation is its own inverse. It runs on its own generator instance, so
// scrambling a file never disturbs the game's random sequence.
#include <cstdint>
#include <string>

// The seed every scrambled file of the program shares unless the
// configuration names another one. Files written with one seed read back
// only with the same seed.
inline constexpr uint32_t SemillaCifradoPredeterminada = 0x1A2B3C4Du;

// The seed in force for reading and writing scrambled files.
uint32_t SemillaCifrado();
void FijarSemillaCifrado(uint32_t semilla);

// Scrambles (or unscrambles) the whole image of a file in place.
void CifrarFichero(std::string& datos, uint32_t semilla);
inline void CifrarFichero(std::string& datos) { CifrarFichero(datos, SemillaCifrado()); }
