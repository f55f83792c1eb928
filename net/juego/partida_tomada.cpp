// Where the host last let a peer's car stand, and what it judges from
// there: the first position after this host took the game over (from
// where the old host relayed the car last, over the gap), and the way back
// of a held car whose positions went on elsewhere. Time passing explains
// at most what a car's top speed covers in it, on ground it can cross.
#include <algorithm>
#include <cmath>

#include "engine/circuito/circuito.h"
#include "net/juego/partida_red.h"
#include "platform/core/datetime.h"

namespace {

double MsDeDias(double dias) { return dias * rtl::MSecsPerDay; }
// What a position may run ahead of the host's clock (ms).
constexpr double kAdelantoMs = 100;
// How often a held car's way back is probed, at most (ms).
constexpr double kMiradaVueltaMs = 500;

}  // namespace

bool PartidaRed::PrimeraTrasRelevo(Crono& k, TCoche& coche, double cx, double cy, double reloj, double ahora) {
    // A car this host did not place (it took the game over): its path
    // starts at its first position, at any speed. Where the old host
    // relayed it last is known: no car gets further in the gap than its
    // top speed takes it.
    const double tope = VelocidadAlcanzable(coche.Bot);
    const bool hueco = k.Hueco;
    if (hueco && k.HuecoFin == 0) k.HuecoFin = ahora;
    const double lejos = std::hypot(cx - k.HuecoX, cy - k.HuecoY);
    const double silencio = std::max(0.0, MsDeDias(ahora - k.HuecoVista));
    const bool alcanzable = !hueco || lejos <= PxPorMsVelocidad(tope) * (silencio + kHolguraMs);
    AnclarPosicion(coche);
    k.Impulso = tope;
    const double x = alcanzable ? cx : k.HuecoX, y = alcanzable ? cy : k.HuecoY;
    k.X = k.TomadaX = x, k.Y = k.TomadaY = y;
    k.Traza = TrazaPasos{};
    k.Traza.Poner({x, y, reloj, MsDeDias(ahora), true, false, false});
    k.Traza.P[k.Traza.N - 1].Dicho = relojes_[coche.IDCoche].Dicho;
    k.Carril = {};
    if (alcanzable) return true;
    // Beyond reach: it stands held where it was relayed last, as of then,
    // and its lap counts nothing.
    ++PasosImposibles;
    ++PasosImposiblesPor[PasoVelocidad];
    Quejarse(coche, Queja::Paso, PasoVelocidad);
    k.Cronometrada = false;
    k.Salto = true;
    k.UltimoImposible = ahora;
    k.TomadaVista = k.HuecoVista;
    k.Retenido = true;
    k.Roto = false;
    coche.CentroX = x, coche.CentroY = y;
    coche.X = x - coche.MitadImagen, coche.Y = y - coche.MitadImagen;
    return false;
}

bool PartidaRed::VueltaAlcanzable(Crono& k, const TCoche& coche, double cx, double cy, double ahora) {
    if (MsDeDias(ahora - k.VueltaMirada) < kMiradaVueltaMs) return false;
    const TCircuito& c = s_.CircuitoActual();
    const double q = std::hypot(c.Ancho / 6249.0, c.Alto / 2499.0) + 0.5;
    const double tope = VelocidadAlcanzable(coche.Bot);
    const double alcance = PxPorMsVelocidad(tope) * (std::max(0.0, MsDeDias(ahora - k.TomadaVista)) + kAdelantoMs);
    // Beyond a straight run at its top speed: refused before any ground is probed.
    if (std::hypot(cx - k.TomadaX, cy - k.TomadaY) - q > alcance) return false;
    k.VueltaMirada = ahora;
    const Recorrido r = Recorrer(k, k.TomadaX, k.TomadaY, cx, cy, tope);
    SondasRecorridas += r.Sondas;
    return !r.Muro && r.Equivalente - q <= alcance;
}
