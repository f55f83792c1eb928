#pragma once
// The scrambler of ghost-lap, AI-lap and set-up files: every byte XOR-ed with
// the stream of a linear congruential generator seeded once per file. The
// operation is its own inverse. It runs on its own generator instance, so
// scrambling a file never disturbs the game's random sequence.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/paths.h"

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

// Reads the lap file `rel` of the base folder unscrambled, when it holds no
// more than its header of `cabecera` bytes and `vueltas` laps of frames at
// the precision its header gives (at byte 30, as both lap files keep it): a
// file padded past that is refused without being read.
bool LeerFicheroVuelta(const plat::BaseFolder& base, std::string_view rel, size_t cabecera, size_t vueltas,
                       std::string& imagen);
