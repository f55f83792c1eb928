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
    int32_t IdServidor() const override { return red_.EquipoServidor ? red_.EquipoServidor->Id : -1; }
    // The transport keeps 0 for "no master" and "no backup host".
    int32_t IdMaster() const override { return red_.EquipoMaster > 0 ? red_.EquipoMaster : -1; }
    int32_t IdReserva() const override { return red_.IdReserva > 0 ? red_.IdReserva : -1; }

private:
    TQNBOnline& red_;
};
