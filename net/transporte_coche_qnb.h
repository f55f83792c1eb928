#pragma once
// The transport as a car sees it: the car step appends its sub-frames to the
// current turn slot and reads the slot's age, the role and peers' pings.
#include "engine/coche/entorno_coche.h"
#include "net/qnb_online.h"

class TransporteCocheQNB : public TransporteCoche {
public:
    explicit TransporteCocheQNB(TQNBOnline& red) : red_(red) {}
    bool Activo() const override { return red_.Activo; }
    bool EsServidor() const override { return red_.EsServidor; }
    bool HayEquipos() const override { return red_.Equipos().size() > 1; }
    int EdadSlot() const override;
    void AcumularSubTrama(bool todos, const std::string& texto, bool descartable) override {
        red_.AcumularSubTrama(todos, texto, descartable);
    }
    void Enviar(int equipo, const std::string& texto, bool descartable) override {
        red_.Enviar(static_cast<int16_t>(equipo), texto, descartable);
    }
    int SlotActual() const override { return red_.Turno; }
    int PingEquipo(int32_t equipo) const override;

private:
    TQNBOnline& red_;
};
