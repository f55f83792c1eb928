/*
 * Ties the TEnlaceServidor interface to one TF_Principal, which the object borrows and does not
 * own. The choice of circuit is held here as a bare index: ElegirCircuito records it and
 * CircuitoElegido hands it back, while CargarCircuitoSeleccionado is a separate call. Code that
 * changes the choice must therefore not expect a circuit to be loaded by that alone.
 */
#pragma once
// The console's link bound to the main form and the game-creation dialog.
#include <string>

#include "shell/enlace_servidor.h"

class TF_Principal;

class TEnlaceServidorPrincipal : public TEnlaceServidor {
public:
    // Only a reference is kept, so the form has to outlive this link.
    explicit TEnlaceServidorPrincipal(TF_Principal& principal) : f_(principal) {}

    std::string Titulo() const override;
    std::vector<std::string> NombresCircuitos() const override;
    int CircuitoElegido() const override { return elegido_; }
    void ElegirCircuito(int indice) override { elegido_ = indice; }
    TAjustesServidor LeerAjustes() const override;
    void AplicarAjustes(const TAjustesServidor& a) override;
    std::string PuertoExterno() const override;
    void GuardarPuerto(int puerto) override;
    void GuardarServidorDedicado(bool si) override;
    bool SesionAbierta() const override;
    std::string IconoConexion(bool hospedando) const override;
    void CrearPartidaOnline() override;
    void AbandonarPartida() override;
    void CargarCircuitoSeleccionado() override;
    void EnviarOpcionesPartida() override;
    void IrABox() override;
    void IrAConexion() override;
    void PulsarBoton(const std::string& nombre) override;
    void Esperar(int ms) override;
    void CerrarPrincipal() override;
    void Avisar(const std::string& texto) override;
    bool Preguntar(const std::string& texto) override;
    std::string Texto(const std::string& clave, const std::string& porDefecto) const override;
    void MostrarPrevision() override;
    void MostrarResultados() override;
    void AbrirLog() override;

private:
    TF_Principal& f_;
    // CircuitoElegido answers 0, the first position, until ElegirCircuito is called.
    int elegido_ = 0;
    // KERS has no field of its own on the cars' surroundings yet.
    int16_t bloqueoKers_ = BloqueoLibre;
};
