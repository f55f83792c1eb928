#pragma once
// The transport as the game protocol uses it: the roles, the own and the
// host's ids, and the two ways of sending (a message now, or a sub-frame
// into the turn batch). The real one sits on TQNBOnline; tests record.
#include <cstdint>
#include <string>

class CanalJuego {
public:
    virtual ~CanalJuego() = default;
    virtual bool Activo() const = 0;
    virtual bool EsServidor() const = 0;
    virtual int IdPropio() const = 0;
    virtual int IdServidor() const = 0;  // 0 when there is no host entry
    virtual int PingServidor() const { return 0; }
    virtual int EquipoMaster() const = 0;
    virtual void PonerEquipoMaster(int id) = 0;
    // A whole message to a team (0: every peer).
    virtual void Enviar(int equipo, const std::string& texto, bool descartable) = 0;
    // A sub-frame into the current batch (or every slot's).
    virtual void AcumularSubTrama(bool cuatroTurnos, const std::string& texto, bool descartable) = 0;
    // The host took a car of that team: the team plays, its slot is its own.
    virtual void AnotarCoche(int equipo) = 0;
    // The host refused a car of that team (no room for it): its slot is not kept for it.
    virtual void SinSitio(int equipo) { (void)equipo; }
    // The message being handled came by datagram (only what may be lost comes so).
    virtual bool PorDatagrama() const { return false; }
    // ... in a turn's batch, whose elapsed time is the sender's since its
    // last batch here; and how many of its sender's datagrams were lost
    // right before it.
    virtual bool EnLote() const { return false; }
    virtual int DatagramasPerdidos() const { return 0; }
    // Host: the address a team's link comes from ("" when unknown); whether
    // that team's program is gone (its link closed from its end, or the
    // team no longer in the session); and the team whose rejoin secret a
    // team showed when it came (0: none).
    virtual std::string DireccionEquipo(int equipo) const { return (void)equipo, std::string(); }
    virtual bool EnlaceCaido(int equipo) const { return (void)equipo, false; }
    virtual int Sucede(int equipo) const { return (void)equipo, 0; }
    // Host: the digest of the rejoin secret a team's welcome gave it, and
    // of the one it showed in its hello ("" when none).
    virtual std::string HuellaEquipo(int equipo) const { return (void)equipo, std::string(); }
    virtual std::string HuellaMostrada(int equipo) const { return (void)equipo, std::string(); }
};

class TQNBOnline;

class CanalJuegoQNB : public CanalJuego {
public:
    explicit CanalJuegoQNB(TQNBOnline& red) : red_(red) {}
    bool Activo() const override;
    bool EsServidor() const override;
    int IdPropio() const override;
    int IdServidor() const override;
    int PingServidor() const override;
    int EquipoMaster() const override;
    void PonerEquipoMaster(int id) override;
    void Enviar(int equipo, const std::string& texto, bool descartable) override;
    void AcumularSubTrama(bool cuatroTurnos, const std::string& texto, bool descartable) override;
    void AnotarCoche(int equipo) override;
    void SinSitio(int equipo) override;
    bool PorDatagrama() const override;
    bool EnLote() const override;
    int DatagramasPerdidos() const override;
    std::string DireccionEquipo(int equipo) const override;
    bool EnlaceCaido(int equipo) const override;
    int Sucede(int equipo) const override;
    std::string HuellaEquipo(int equipo) const override;
    std::string HuellaMostrada(int equipo) const override;

private:
    TQNBOnline& red_;
};
