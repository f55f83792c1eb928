/*
 * Ties a peer's optional sender thread to its ring, and on destruction drops that thread before
 * voiding the link.
 */
#include "net/qnb_equipo.h"

TQNBEquipo::TQNBEquipo(AnillosEnvio* anillos, int16_t id) : Id(id) {
    if (anillos) Hilo = std::make_unique<HiloEnvio>(*anillos, id);
}

TQNBEquipo::~TQNBEquipo() {
    Hilo.reset();
    if (Socket) Socket->Anular();
}

void TQNBEquipo::ServirAnillo(AnillosEnvio& anillos, int16_t id) {
    if (!Hilo) return;
    Hilo.reset();
    Hilo = std::make_unique<HiloEnvio>(anillos, id);
}
