/*
 * Gives a car the current turn slot's age, at least 1, and a peer's ping, 0 for an unknown peer.
 */
#include "net/transporte_coche_qnb.h"

#include <algorithm>

int TransporteCocheQNB::EdadSlot() const {
    const auto turno = static_cast<size_t>(std::clamp<int>(red_.Turno, 0, 3));
    return static_cast<int>(std::max<uint32_t>(red_.RelojTurno[turno], 1));
}

int TransporteCocheQNB::PingEquipo(int32_t equipo) const {
    TQNBEquipo* e = red_.Equipo(static_cast<int16_t>(equipo));
    return e ? e->Ping : 0;
}
