#pragma once
// What the main form asks of the network transport. Until the transport
// exists the stand-in below is used: it is never connected.
#include <cstdint>

class TConexionRed {
public:
    virtual ~TConexionRed() = default;
    // A game is hosted or joined.
    virtual bool Activa() const = 0;
    // This instance hosts the game; offline it counts as the host.
    virtual bool EsServidor() const { return !Activa(); }
    // Another instance is in the game or knocking at it.
    virtual bool ConPares() const { return Activa(); }
    // The transport's use of UDP (the options page's switch).
    virtual bool UDPActivo() const { return false; }
    virtual void ActivarUDP(bool activo) { (void)activo; }
};

class TConexionRedInactiva : public TConexionRed {
public:
    TConexionRedInactiva(bool asincrono, bool colaUnica, int32_t maxJugadores)
        : Asincrono(asincrono), ColaUnica(colaUnica), MaxJugadores(maxJugadores) {}
    bool Activa() const override { return false; }
    const bool Asincrono, ColaUnica;
    const int32_t MaxJugadores;
};
