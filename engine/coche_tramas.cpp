// The sub-frames the step and the placement hand to the transport. Their
// payloads are built with the rest of the car's network frames.
#include "engine/coche.h"

namespace {
constexpr int kSubTramaEstado = 5;
constexpr int kSubTramaFisica = 9;
}  // namespace

std::string TCoche::CrearTramaEstado() {
    if (IsDead() || EstadoRedCoche == RedFuera) return {};
    return provisional::CodificarByte(kSubTramaEstado) + provisional::CodificarByte(IDCoche);
}

std::string TCoche::ResumenFisica() const { return {}; }

std::string TCoche::CrearTramaFisica() {
    return provisional::CodificarByte(kSubTramaFisica) + provisional::CodificarByte(IDCoche);
}
