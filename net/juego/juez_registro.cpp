// What the host's judge refused of a peer's car, told to the operator: a
// line naming the car and the reason, so that he can tell why a lap
// vanished or a car stood seen through. A peer that keeps breaking a rule
// does not fill the log: one line a car and reason every kRegistroMs of
// the host's clock, the next one counting the ones kept quiet meanwhile,
// and a budget of bytes a second for each car and for all.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "net/juego/juez_partida.h"
#include "net/juego/subtramas_juego.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"

namespace {

// The reasons the host gives, one text each; a reason's index keys the
// rate limit.
struct MotivoQueja {
    JuezPartida::Queja queja;
    int detalle;
    const char* texto;
};
constexpr MotivoQueja kMotivosQueja[] = {
    {JuezPartida::Queja::Paso, JuezPartida::PasoVelocidad, "impossible step: further than its top speed takes it"},
    {JuezPartida::Queja::Paso, JuezPartida::PasoAceleracion,
     "impossible step: faster than its engine gets it from the speed it had"},
    {JuezPartida::Queja::Paso, JuezPartida::PasoMuro, "impossible step: through a wall or off the circuit"},
    {JuezPartida::Queja::Paso, JuezPartida::PasoSuelo,
     "impossible step: over grass, sand or bollards faster than they let a car"},
    {JuezPartida::Queja::Paso, JuezPartida::PasoAgarre, "impossible step: a turn sharper than its grip allows"},
    {JuezPartida::Queja::Paso, JuezPartida::PasoFrenada, "impossible step: stopped shorter than its brakes can"},
    {JuezPartida::Queja::Paso, JuezPartida::PasoLimitador,
     "impossible step: faster in the pit lane than its limiter lets a car"},
    {JuezPartida::Queja::Paso, -1, "impossible step"},
    {JuezPartida::Queja::Retenida, -1, "position not taken: held where its path allowed"},
    {JuezPartida::Queja::Vuelta, 0, "lap claim refused"},
    {JuezPartida::Queja::Vuelta, 1, "split 1 claim refused"},
    {JuezPartida::Queja::Vuelta, 2, "split 2 claim refused"},
    {JuezPartida::Queja::Vuelta, 3, "start-line claim refused"},
    {JuezPartida::Queja::Vuelta, -1, "time claim refused"},
    {JuezPartida::Queja::Colocacion, -1, "placement refused"},
};

// The reason of a complaint: its own when the detail names one, else its
// kind's general one (-1).
int IndiceMotivo(JuezPartida::Queja queja, int detalle) {
    int general = 0;
    for (int i = 0; i < static_cast<int>(std::size(kMotivosQueja)); ++i) {
        if (kMotivosQueja[i].queja != queja) continue;
        if (kMotivosQueja[i].detalle == detalle) return i;
        if (kMotivosQueja[i].detalle == -1) general = i;
    }
    return general;
}

}  // namespace

void JuezPartida::Quejarse(const TCoche& coche, Queja queja, int detalle) {
    const double ahora = plat::Now();
    const int motivo = IndiceMotivo(queja, detalle);
    auto& [ultima, calladas] = quejas_[{coche.IDCoche, motivo}];
    if (ultima != 0 && (ahora - ultima) * rtl::MSecsPerDay < kRegistroMs) {
        ++calladas;
        return;
    }
    // The name as notices show it, read from its head only: a long name
    // costs no more than a short one.
    const std::string nombre = NombreDePar(std::string_view(coche.Nombre).substr(0, 16 * kMaxNombrePar));
    std::string linea = "judge: car " + std::to_string(coche.IDCoche) + " " + nombre + ": " + kMotivosQueja[motivo].texto;
    if (calladas > 0) linea += " (" + std::to_string(calladas) + " more since the last line)";
    if (linea.size() > kLineaRegistro) linea.resize(kLineaRegistro);
    // The second's budgets: the car's own, and the log's.
    const auto segundo = static_cast<int64_t>(std::floor(ahora * rtl::SecsPerDay));
    if (segundo != segundoRegistro_) {
        segundoRegistro_ = segundo;
        bytesRegistro_ = 0;
        bytesCocheRegistro_.clear();
    }
    size_t& delCoche = bytesCocheRegistro_[coche.IDCoche];
    if (delCoche + linea.size() > kBytesCocheRegistro || bytesRegistro_ + linea.size() > kBytesRegistro) {
        ++calladas;
        return;
    }
    delCoche += linea.size();
    bytesRegistro_ += linea.size();
    ultima = ahora;
    calladas = 0;
    Registro.push_back(std::move(linea));
    ++RegistroAnadidas;
    while (Registro.size() > kLineasRegistro) Registro.pop_front();
}

std::vector<std::string> JuezPartida::RegistroNuevo(uint64_t& vistas) const {
    if (vistas > RegistroAnadidas) vistas = 0;
    const auto nuevas = static_cast<size_t>(std::min<uint64_t>(RegistroAnadidas - vistas, Registro.size()));
    vistas = RegistroAnadidas;
    return {Registro.end() - static_cast<long>(nuevas), Registro.end()};
}
