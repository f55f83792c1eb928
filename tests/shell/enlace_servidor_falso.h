/*
 * Plays the main form's side of the console link in memory. A test sets plain fields before it
 * creates the console, drives the console, then reads the fields back. Several commands append a
 * text to one shared log, which keeps their order, while settings, circuit, port and messages land
 * in fields of their own. The session is a single flag that creating a game sets and leaving it
 * clears, and a test can flip it by hand to imitate a lost connection.
 */
#pragma once
// A link for the console that records what it asks of the main form.
#include <string>
#include <vector>

#include "shell/enlace_servidor.h"

struct EnlaceServidorFalso : TEnlaceServidor {
    std::vector<std::string> circuitos{"Monza", "Spa", "Suzuka"};
    int elegido = 0;
    // Both source and target: the console reads this copy, and each apply overwrites it whole, so
    // a test sees the result in the same place.
    TAjustesServidor ajustes;
    int aplicados = 0;
    bool sesion = false;
    // Hosting opens the session unless a test says the transport fails.
    bool crearAbre = true;
    std::vector<std::string> llamadas;
    std::vector<int> cargas;  // the chosen index at each load
    int puertoGuardado = 0;
    std::vector<std::string> avisos;
    bool respuesta = false;

    std::string Titulo() const override { return "Brakkon 01"; }
    std::vector<std::string> NombresCircuitos() const override { return circuitos; }
    int CircuitoElegido() const override { return elegido; }
    void ElegirCircuito(int i) override { elegido = i; }
    TAjustesServidor LeerAjustes() const override { return ajustes; }
    void AplicarAjustes(const TAjustesServidor& a) override {
        ajustes = a;
        ++aplicados;
    }
    std::string PuertoExterno() const override { return ""; }
    void GuardarPuerto(int p) override { puertoGuardado = p; }
    void GuardarServidorDedicado(bool si) override { llamadas.push_back(si ? "dedicado=1" : "dedicado=0"); }
    bool SesionAbierta() const override { return sesion; }
    // The pictures the skin would name (tests point them at files they make).
    std::string iconoServidor, iconoSinPartida;
    std::string IconoConexion(bool hospedando) const override { return hospedando ? iconoServidor : iconoSinPartida; }
    void CrearPartidaOnline() override {
        llamadas.push_back("crear");
        sesion = crearAbre;
    }
    void AbandonarPartida() override {
        llamadas.push_back("abandonar");
        sesion = false;
    }
    // Notes the index held at this moment, so a new choice must reach ElegirCircuito before the
    // load.
    void CargarCircuitoSeleccionado() override {
        llamadas.push_back("cargar");
        cargas.push_back(elegido);
    }
    void EnviarOpcionesPartida() override { llamadas.push_back("103"); }
    void IrABox() override { llamadas.push_back("box"); }
    void IrAConexion() override { llamadas.push_back("conexion"); }
    void PulsarBoton(const std::string& nombre) override { llamadas.push_back(nombre); }
    void Esperar(int ms) override { llamadas.push_back("esperar " + std::to_string(ms)); }
    void CerrarPrincipal() override { llamadas.push_back("cerrar"); }
    void Avisar(const std::string& texto) override { avisos.push_back(texto); }
    // Questions share the list with plain notices, so its size counts both.
    bool Preguntar(const std::string& texto) override {
        avisos.push_back(texto);
        return respuesta;
    }
    std::string Texto(const std::string&, const std::string& porDefecto) const override { return porDefecto; }
    void MostrarPrevision() override { llamadas.push_back("prevision"); }
    void MostrarResultados() override { llamadas.push_back("resultados"); }
    void AbrirLog() override { llamadas.push_back("log"); }
};
