// What the host's judge refused of a peer's car, told to the operator: a
// line naming the car and the reason, so that he can tell why a lap
// vanished or a car stood seen through. A peer that keeps breaking a rule
// does not fill the log: one line a car and reason every kRegistroMs of
// the host's clock, the next one counting the ones kept quiet meanwhile.
#include <algorithm>
#include <string>
#include <vector>

#include "net/juego/partida_red.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"

namespace {

const char* TextoQueja(PartidaRed::Queja queja, int detalle) {
    switch (queja) {
        case PartidaRed::Queja::Paso:
            switch (detalle) {
                case PartidaRed::PasoVelocidad: return "impossible step: further than its top speed takes it";
                case PartidaRed::PasoAceleracion: return "impossible step: faster than its engine gets it from the speed it had";
                case PartidaRed::PasoMuro: return "impossible step: through a wall or off the circuit";
                case PartidaRed::PasoSuelo: return "impossible step: over grass, sand or bollards faster than they let a car";
                case PartidaRed::PasoAgarre: return "impossible step: a turn sharper than its grip allows";
                case PartidaRed::PasoFrenada: return "impossible step: stopped shorter than its brakes can";
                case PartidaRed::PasoLimitador: return "impossible step: faster in the pit lane than its limiter lets a car";
                default: return "impossible step";
            }
        case PartidaRed::Queja::Retenida: return "position not taken: held where its path allowed";
        case PartidaRed::Queja::Vuelta:
            switch (detalle) {
                case 0: return "lap claim refused";
                case 1: return "split 1 claim refused";
                case 2: return "split 2 claim refused";
                case 3: return "start-line claim refused";
                default: return "time claim refused";
            }
        case PartidaRed::Queja::Colocacion: return "placement refused";
    }
    return "refused";
}

}  // namespace

void PartidaRed::Quejarse(const TCoche& coche, Queja queja, int detalle) {
    const double ahora = plat::Now();
    const int motivo = static_cast<int>(queja) * 16 + (queja == Queja::Retenida || queja == Queja::Colocacion ? 0 : detalle);
    auto& [ultima, calladas] = quejas_[{coche.IDCoche, motivo}];
    if (ultima != 0 && (ahora - ultima) * rtl::MSecsPerDay < kRegistroMs) {
        ++calladas;
        return;
    }
    std::string linea = "judge: car " + std::to_string(coche.IDCoche) + " " + coche.Nombre + ": " + TextoQueja(queja, detalle);
    if (calladas > 0) linea += " (" + std::to_string(calladas) + " more since the last line)";
    ultima = ahora;
    calladas = 0;
    Registro.push_back(std::move(linea));
    ++RegistroAnadidas;
    while (Registro.size() > kLineasRegistro) Registro.pop_front();
}

std::vector<std::string> PartidaRed::RegistroNuevo(uint64_t& vistas) const {
    if (vistas > RegistroAnadidas) vistas = 0;
    const auto nuevas = static_cast<size_t>(std::min<uint64_t>(RegistroAnadidas - vistas, Registro.size()));
    vistas = RegistroAnadidas;
    return {Registro.end() - static_cast<long>(nuevas), Registro.end()};
}
