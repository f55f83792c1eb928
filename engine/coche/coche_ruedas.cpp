// The eight wheel points and the car's sound gates.
#include <algorithm>

#include "engine/circuito/circuito_coche.h"
#include "engine/coche/coche.h"
#include "platform/core/rtl.h"

namespace {

// Places the four wheels on the track and decides whether a sound may be heard. Each wheel is a
// pair of signs that Punto turns into one coordinate from the car's centre, its width and the sine
// and cosine of the drawn or spinning angle. The sound methods share the same switches: sound on,
// not a dedicated server, not minimized.
struct Rueda {
    int SignoEje;    // +1 front, -1 rear
    int SignoLado;   // +1 left, -1 right
};
constexpr Rueda kDelanteraIzquierda{1, 1}, kDelanteraDerecha{1, -1}, kTraseraIzquierda{-1, 1}, kTraseraDerecha{-1, -1};

// One wheel as a whole track pixel inside the picture. d is the distance to
// the axle, s the side offset: dropped on a motorbike, and for the
// right-hand pair while spinning.
int Punto(const TCoche& c, Rueda r, bool estrecho, bool y) {
    const int w = static_cast<int>(c.Width), d = w / 3;
    const bool sinLado = c.EsMoto || (r.SignoLado < 0 && c.Trompo);
    const int s = sinLado ? 0 : (estrecho ? w / 4 : w / 2);
    // With width 32, centre 100,100 and heading 0, the wide front left wheel is at 98 + 10 = 108
    // and 98 - 16 = 82.
    const double v = y ? c.CentroY - 2 + r.SignoEje * d * c.SenRumbo - r.SignoLado * s * c.CosRumbo
                       : c.CentroX - 2 + r.SignoEje * d * c.CosRumbo + r.SignoLado * s * c.SenRumbo;
    const CircuitoCoche* circ = c.Entorno.Circuito;
    const int tamano = circ ? (y ? circ->Alto() : circ->Ancho()) : 0;
    // Stops 4 pixels short of the circuit's size; without a circuit the result is 0.
    return static_cast<int>(std::clamp<int64_t>(rtl::Trunc(v), 0, std::max(0, tamano - 4)));
}

}  // namespace

int TCoche::RuedaDelanteraIzquierdaX(bool e) const { return Punto(*this, kDelanteraIzquierda, e, false); }
int TCoche::RuedaDelanteraIzquierdaY(bool e) const { return Punto(*this, kDelanteraIzquierda, e, true); }
int TCoche::RuedaDelanteraDerechaX(bool e) const { return Punto(*this, kDelanteraDerecha, e, false); }
int TCoche::RuedaDelanteraDerechaY(bool e) const { return Punto(*this, kDelanteraDerecha, e, true); }
int TCoche::RuedaTraseraIzquierdaX(bool e) const { return Punto(*this, kTraseraIzquierda, e, false); }
int TCoche::RuedaTraseraIzquierdaY(bool e) const { return Punto(*this, kTraseraIzquierda, e, true); }
int TCoche::RuedaTraseraDerechaX(bool e) const { return Punto(*this, kTraseraDerecha, e, false); }
int TCoche::RuedaTraseraDerechaY(bool e) const { return Punto(*this, kTraseraDerecha, e, true); }

void TCoche::ReproducirSonidoCoche(int n) {
    const OpcionesCarrera* o = Entorno.Opciones;
    if (!o || !o->Sonidos || o->ServidorDedicado || o->Minimizado) return;
    // A bot is heard only while it is being followed.
    if (Bot && !Seguido) return;
    if (Sonidos) Sonidos->Reproducir(n);
}

void TCoche::ReproducirEfectoSinCoche(int n) {
    const OpcionesCarrera* o = Entorno.Opciones;
    if (o && Entorno.Sesion && o->Sonidos && !o->ServidorDedicado && !o->Minimizado) Entorno.Sesion->ReproducirEfecto(n);
}

void TCoche::ReproducirSonido(int n) {
    const OpcionesCarrera* o = Entorno.Opciones;
    SesionCarrera* s = Entorno.Sesion;
    if (!o || !s || Bot) return;
    if (o->Sonidos && !o->ServidorDedicado && !o->Minimizado) s->ReproducirEfecto(n);
    // The driver panel is shown even when sound is off; only a bot or a missing session prevents
    // it.
    s->MostrarPanelPiloto(*this);
}
