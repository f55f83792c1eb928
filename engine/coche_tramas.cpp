// The sub-frames the step and the placement hand to the transport. Their
// payloads are built with the rest of the car's network frames.
#include "engine/coche.h"
#include "engine/qnb_engine.h"

namespace {
constexpr int kSubTramaEstado = 5;
constexpr int kSubTramaFisica = 9;
}  // namespace

std::string TCoche::CrearTramaEstado() {
    if (IsDead() || EstadoRedCoche == RedFuera) return {};
    return std::string{CodificarByte(kSubTramaEstado), CodificarByte(IDCoche)};
}

std::string TCoche::ResumenFisica() const { return {}; }

std::string TCoche::CrearTramaFisica() {
    return std::string{CodificarByte(kSubTramaFisica), CodificarByte(IDCoche)};
}
