#pragma once
// A scripted human driver for tests on the sample circuit. Every step it
// looks at what a player sees (its car, the pit crew, the fuel gauge) and at
// the circuit's AI lines as its idea of where to drive and how fast, and
// holds or releases keys on the keyboard, like a player at the keys.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/coche/coche.h"
#include "engine/vueltas/datos_ia.h"
#include "engine/coche/teclas_conduccion.h"

namespace pruebas {

// One of the AI lap's lines as the driver reads it: the centres of the
// frames and the speeds recorded there.
struct Ruta {
    std::vector<double> X, Y, V, S;  // S: arc length from the first frame
    bool Cerrada = true;
    size_t Size() const { return X.size(); }
    // Moves to the next frame; false at the end of a line that does not close.
    bool Siguiente(size_t& i) const;
    double Distancia(size_t i, size_t j) const;
};
Ruta LeerRuta(const TListaFotogramas& linea, int32_t velocidadTope, bool cerrada);

class PilotoGuion {
public:
    enum class Fase { Pista, Boxes, Parado, Salida };

    PilotoGuion(const TDatosIA& ia, const TeclasConduccion& teclas = {});

    // After split 2 of this lap (the car's lap count) it takes the pit line
    // and stops at its crew for fuel and tyres; 0 never.
    int VueltaBoxes = 0;
    // Off: it drives the pit lane through at the lane's speed without
    // stopping at its crew (a lap that records the pit line).
    bool PararEnBoxes = true;
    // In the pit lane it holds the throttle down all the way, the brake
    // only to stop at its crew: the lane's limiter alone holds it back.
    bool AFondoEnCarril = false;
    // The share of the recorded speeds it drives at.
    double Ritmo = 0.92;
    // The braking it counts on, in speed units per 30 ms step.
    double Frenada = 60;
    // Where its keys go: by default straight onto the keyboard's state; a
    // program-level test sends them through the window layer instead.
    std::function<void(uint16_t vk, bool abajo)> Teclear;

    // Looks at the car and holds the keys for its next step.
    void Conducir(const TCoche& c);

    Fase Estado() const { return fase_; }
    double Objetivo() const { return objetivo_; }

private:
    const Ruta& Actual() const { return fase_ == Fase::Pista ? pista_ : boxes_; }
    size_t Cercano(const Ruta& r, double x, double y) const;
    size_t Seguir(const Ruta& r, size_t i, double x, double y) const;
    double VelocidadObjetivo(const TCoche& c) const;
    void Tecla(uint16_t vk, bool abajo);

    Ruta pista_, boxes_;
    TeclasConduccion teclas_;
    Fase fase_ = Fase::Pista;
    size_t indice_ = 0;
    bool situado_ = false, paradaHecha_ = false;
    double objetivo_ = 0;
    // The centre of the crew it stops at.
    double crewX_ = 0, crewY_ = 0;
};

}  // namespace pruebas
