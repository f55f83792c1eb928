/*
 * Sets up car 1 as a keyboard car in the world it inherits, and steps that world with the keys
 * given. PonerCoche can move a car between steps, clearing its pedals, steering and remembered
 * inputs.
 */
#include "tools/coche_en_circuito.h"

#include <cmath>
#include <memory>
#include <string>

#include "platform/core/rtl.h"
#include "platform/input/input_reader.h"

namespace generador {

namespace {

// The car's sound list, heard as the slots it starts.
class Oidos : public SonidosCoche {
public:
    explicit Oidos(std::vector<int>& registro) : registro_(registro) {}
    void Reproducir(int slot) override { registro_.push_back(slot); }

private:
    std::vector<int>& registro_;
};

}  // namespace

CocheEnCircuito::CocheEnCircuito(const TCircuito& circuito, SesionCarrera& sesion, uint32_t semilla)
    : MundoCarrera(circuito, sesion, semilla) {
    // Set before the first car is made so that it can get a list. All lists write to the same
    // Sonidos and must not outlive this object.
    entorno_.CrearSonidos = [this] { return std::make_unique<Oidos>(Sonidos); };
    coche_ = &OtroCoche(1);
    coche_->Teclado = true;
}

TCoche& CocheEnCircuito::OtroCoche(int id) {
    TCoche* c = CrearCoche(id, "PILOTO" + std::to_string(id), false);
    const plat::ScopedClock usarReloj(Reloj);
    c->ColocarEnSalida(false);
    c->EstadoRedCoche = RedConduciendo;
    c->Arrancado = true;
    return *c;
}

void CocheEnCircuito::PonerCoche(TCoche& c, double x, double y, double rumbo, double velocidad) {
    // Position is the picture's corner: centre 1000 with a half width of 20 gives 980. Equal old
    // and new values leave no movement from before.
    c.X = c.XAnterior = x - c.MitadImagen;
    c.Y = c.YAnterior = y - c.MitadImagen;
    c.CentroX = x;
    c.CentroY = y;
    c.Rumbo = c.RumboPreciso = rumbo;
    // The wheels are where the last step's heading put them.
    const double r = static_cast<double>(rtl::Round(rumbo)) * 0.017453292519943295;
    // Travel and heading start equal, so the car isn't sliding.
    c.CosRumbo = c.CosAvance = std::cos(r);
    c.SenRumbo = c.SenAvance = std::sin(r);
    c.Velocidad = velocidad;
    c.Acelerador = c.Freno = c.GiroIzquierda = c.GiroDerecha = 0;
    c.RampaAcelerador = c.RampaFreno = c.RampaIzquierda = c.RampaDerecha = 0;
    c.Entrada.reset();
    c.EstadosAnteriores.reset();
}

void CocheEnCircuito::Paso(const Mandos& mandos, int lag) {
    plat::TInputStates& e = coche_->Entrada;
    // Cleared first, so a key not held in this step is released.
    e.reset();
    e[plat::isButton(1)] = mandos.Acelerar;
    e[plat::isButton(2)] = mandos.Frenar;
    e[plat::isLeft] = mandos.Izquierda;
    e[plat::isRight] = mandos.Derecha;
    MoverCoches(lag);
}

}  // namespace generador
