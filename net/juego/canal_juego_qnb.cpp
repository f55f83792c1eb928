/*
 * Answers the game protocol's questions from the fields and team entries of red_ and passes its
 * orders on to it, keeping no state of its own. Team ids are int on this side and narrowed to 16
 * bits on the way in. A team's entry is looked up anew at each call, so no pointer to it is kept.
 */
#include "net/juego/canal_juego.h"
#include "net/qnb_online.h"

bool CanalJuegoQNB::Activo() const { return red_.Activo; }
bool CanalJuegoQNB::EsServidor() const { return red_.EsServidor; }
// Without an own entry this gives 0, which Enviar takes as every peer, so it must not be used as a
// team's id.
int CanalJuegoQNB::IdPropio() const { return red_.EquipoPropio ? red_.EquipoPropio->Id : 0; }
int CanalJuegoQNB::IdServidor() const { return red_.EquipoServidor ? red_.EquipoServidor->Id : 0; }
int CanalJuegoQNB::PingServidor() const { return red_.EquipoServidor ? red_.EquipoServidor->Ping : 0; }
int CanalJuegoQNB::EquipoMaster() const { return red_.EquipoMaster; }
void CanalJuegoQNB::PonerEquipoMaster(int id) { red_.EquipoMaster = static_cast<int16_t>(id); }
void CanalJuegoQNB::Enviar(int equipo, const std::string& texto, bool descartable) {
    red_.Enviar(static_cast<int16_t>(equipo), texto, descartable);
}
void CanalJuegoQNB::AcumularSubTrama(bool cuatroTurnos, const std::string& texto, bool descartable) {
    red_.AcumularSubTrama(cuatroTurnos, texto, descartable);
}
void CanalJuegoQNB::AnotarCoche(int equipo) { red_.MarcarConCoche(static_cast<int16_t>(equipo)); }
bool CanalJuegoQNB::PorDatagrama() const { return red_.PorDatagrama(); }
bool CanalJuegoQNB::EnLote() const { return red_.EnLote(); }
int CanalJuegoQNB::DatagramasPerdidos() const { return red_.DatagramasPerdidos(); }
std::string CanalJuegoQNB::DireccionEquipo(int equipo) const {
    // Ids of 0 or less are not looked up, and the own team answers as an unknown one does: with an
    // empty string.
    const TQNBEquipo* e = equipo > 0 ? red_.Equipo(static_cast<int16_t>(equipo)) : nullptr;
    return e && !e->Propio ? e->IP : std::string();
}
void CanalJuegoQNB::SinSitio(int equipo) { red_.MarcarSinSitio(static_cast<int16_t>(equipo)); }
// Gone: no entry any more, or its link ended from its own end (a link the
// host closed for silence may be a stopped program that comes back).
bool CanalJuegoQNB::EnlaceCaido(int equipo) const {
    // No team, so nothing is gone: 0 gives false, while a positive id without an entry gives true
    // below.
    if (equipo <= 0) return false;
    const TQNBEquipo* e = red_.Equipo(static_cast<int16_t>(equipo));
    return !e || (e != red_.EquipoPropio && e->EnlaceCerrado);
}
int CanalJuegoQNB::Sucede(int equipo) const {
    const TQNBEquipo* e = equipo > 0 ? red_.Equipo(static_cast<int16_t>(equipo)) : nullptr;
    return e && !e->Propio ? e->Sucede : 0;
}
std::string CanalJuegoQNB::HuellaEquipo(int equipo) const {
    const TQNBEquipo* e = equipo > 0 ? red_.Equipo(static_cast<int16_t>(equipo)) : nullptr;
    return e && !e->Propio ? e->HuellaToken : std::string();
}
std::string CanalJuegoQNB::HuellaMostrada(int equipo) const {
    // Unknown teams and the own one give "" here and in HuellaEquipo, so two equal answers mean a
    // match only when they are not empty.
    const TQNBEquipo* e = equipo > 0 ? red_.Equipo(static_cast<int16_t>(equipo)) : nullptr;
    return e && !e->Propio ? e->HuellaMostrada : std::string();
}
