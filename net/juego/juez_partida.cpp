// What the game's session tells the host's judge of its cars beside the
// doors: a car anew, a driver back, a game forgotten, the host's own stall,
// a take-over's gap closed.
#include "net/juego/juez_partida.h"

#include "platform/core/clock.h"

void JuezPartida::OlvidarCoche(int coche) {
    cronos_.erase(coche);
    relojes_.erase(coche);
    // The log's watch of the number too: lines the old car's flood kept
    // quiet are not the new car's, nor may they keep its own quiet.
    std::erase_if(quejas_, [coche](const auto& q) { return q.first.first == coche; });
    bytesCocheRegistro_.erase(coche);
}

void JuezPartida::SigueVueltas(int coche) {
    cronos_.erase(coche);
    cronos_[coche].Sigue = true;
}

void JuezPartida::OlvidarPartida() {
    cronos_.clear();
    quejas_.clear();
    relojes_.clear();
    silencioHasta_ = 0;
}

void JuezPartida::ParadaPropia(double ms) {
    silencioHasta_ = plat::Now();
    paradoPropio_ += ms;
    ultimaParada_ = ms;
}

bool JuezPartida::ConPosicion(int coche) const {
    const auto k = cronos_.find(coche);
    return k != cronos_.end() && k->second.ConPosicion;
}

double JuezPartida::RelojDicho(int coche) const {
    const auto r = relojes_.find(coche);
    return r != relojes_.end() ? r->second.Reloj : 0;
}

std::pair<unsigned, unsigned> JuezPartida::LineasDelCamino(int coche) const {
    const auto k = cronos_.find(coche);
    return k != cronos_.end() ? std::pair{k->second.Metas, k->second.Parciales} : std::pair{0u, 0u};
}

bool JuezPartida::Tomada(int coche, double& x, double& y) const {
    const auto k = cronos_.find(coche);
    if (k == cronos_.end() || !k->second.ConPosicion) return false;
    x = k->second.TomadaX, y = k->second.TomadaY;
    return true;
}

void JuezPartida::CerrarHueco(int coche, double ahora) {
    const auto k = cronos_.find(coche);
    if (k != cronos_.end() && k->second.Hueco && k->second.HuecoFin == 0) k->second.HuecoFin = ahora;
}
