// Where the host last let a peer's car stand, and what it judges from
// there: the first position after this host took the game over (from
// where the old host relayed the car last, over the gap), and the way back
// of a held car whose positions went on elsewhere. Time passing explains
// at most what a car's top speed covers in it, on ground it can cross.
#include <algorithm>
#include <cmath>

#include "engine/circuito/circuito.h"
#include "engine/coche/subtramas_coche.h"
#include "net/juego/juez_partida.h"
#include "platform/core/datetime.h"

namespace {

// The most an octile way over blocks exceeds the straight line it follows.
constexpr double kOctil = 1.0824;

}  // namespace

bool JuezPartida::AlAlcance(const TCoche& coche, int nivel, double x0, double y0, double desde, double cx, double cy,
                           double ahora, MapaAlcance::Camino* camino, double holguraMs) const {
    const TCircuito& c = s_.CircuitoActual();
    // What the position's code rounds away at either end, and the blocks the
    // two places lie in.
    const double q = 2 * (PasoPosicion(c.Ancho, c.Alto) + 0.5) + 2 * std::sqrt(2.0) * MapaAlcance::kLado;
    const double tope = VelocidadAlcanzable(coche.Bot);
    const double alcance = PxPorMsVelocidad(tope) * (std::max(0.0, MsDeDias(ahora - desde)) + holguraMs);
    if (camino) *camino = {};
    // Beyond a straight run at its top speed: refused before any ground is searched.
    if (std::hypot(cx - x0, cy - y0) > alcance + q) return false;
    MapaAlcance& mapa = alcance_[coche.Bot ? 1 : 0];
    mapa.Preparar(c, s_.Fisica, tope, kCodigosLinea);
    MapaAlcance::Camino r = mapa.Buscar(x0, y0, nivel, cx, cy, alcance * kOctil + q);
    const bool dentro = r.Alcanzado;
    if (camino) *camino = std::move(r);
    return dentro;
}

bool JuezPartida::PrimeraTrasRelevo(Crono& k, TCoche& coche, double cx, double cy, double reloj, double ahora) {
    // A car this host did not place (it took the game over): its path
    // starts at its first position, at any speed. Where the old host
    // relayed it last is known: no car gets further in the gap than the
    // reach rule takes it.
    const double tope = VelocidadAlcanzable(coche.Bot);
    const bool hueco = k.Hueco;
    // A car it holds unplaced (one the old host held so) stands nowhere the
    // reach rule could start from: nothing places it but its placement.
    if (!hueco && coche.EstadoRedCoche == RedNoColocado) return false;
    if (hueco && k.HuecoFin == 0) k.HuecoFin = ahora;
    const int nivel = coche.Nivel;
    MapaAlcance::Camino camino;
    const bool alcanzable = !hueco || AlAlcance(coche, nivel, k.HuecoX, k.HuecoY, k.HuecoVista, cx, cy, ahora, &camino);
    SondasRecorridas += camino.Sondas;
    AnclarPosicion(coche);
    k.Impulso = tope;
    const double x = alcanzable ? cx : k.HuecoX, y = alcanzable ? cy : k.HuecoY;
    k.X = k.TomadaX = x, k.Y = k.TomadaY = y;
    k.TomadaNivel = nivel;
    k.Traza = TrazaPasos{};
    k.Traza.Poner({x, y, reloj, MsDeDias(ahora), true, false, false});
    k.Traza.P[k.Traza.N - 1].Dicho = relojes_[coche.IDCoche].Dicho;
    k.Carril = {};
    if (alcanzable) return true;
    // Beyond reach: it stands held where it was relayed last, as of then,
    // until its reach from there gets where its path goes.
    ++PasosImposibles;
    ++PasosImposiblesPor[PasoVelocidad];
    Quejarse(coche, Queja::Paso, PasoVelocidad);
    k.UltimoImposible = ahora;
    k.TomadaVista = k.HuecoVista;
    k.Retenido = true;
    k.Roto = false;
    k.DichoX = cx, k.DichoY = cy;
    coche.CentroX = x, coche.CentroY = y;
    coche.X = x - coche.MitadImagen, coche.Y = y - coche.MitadImagen;
    return false;
}

bool JuezPartida::Retomar(Crono& k, const TCoche& coche, double cx, double cy, double ahora) {
    // Looked at less often the longer it has been held: the search grows
    // with its reach, and an honest car is taken again at the first look.
    const double espera = std::max(juez::kMiradaMs, MsDeDias(ahora - k.TomadaVista) / 4);
    if (MsDeDias(ahora - k.VueltaMirada) < espera) return false;
    k.VueltaMirada = ahora;
    MapaAlcance::Camino camino;
    const bool dentro = AlAlcance(coche, k.TomadaNivel, k.TomadaX, k.TomadaY, k.TomadaVista, cx, cy, ahora, &camino);
    SondasRecorridas += camino.Sondas;
    if (!dentro) {
        // Further than a car gets: what it gained costs its lap's time.
        k.Cronometrada = false;
        return false;
    }
    // A step the host could not explain, and no more gained than a car
    // gains: its lap stands, with the lines on the way.
    k.Retenido = k.Roto = false;
    k.Traslucido = !Despejado(coche, cx, cy);
    const Tramo tramo{k.TomadaX, k.TomadaY, k.TomadaVista, k.TomadaNivel, cx, cy, ahora};
    AnotarLineas(k, camino.Lineas, tramo);
    // Its clock on that way is not known: no lap starts on it.
    AnclarInicio(k, coche, camino.Lineas, tramo);
    return true;
}

bool JuezPartida::RetomarDicho(Crono& k, const TCoche& coche, double ahora) {
    if (!k.Retenido) return true;
    const bool roto = k.Roto;
    if (!Retomar(k, coche, k.DichoX, k.DichoY, ahora)) return false;
    // Its path goes on from where it said it was.
    if (!roto) ReiniciarTraza(k, coche, k.DichoX, k.DichoY, k.Reloj, ahora);
    k.TomadaX = k.X, k.TomadaY = k.Y, k.TomadaVista = ahora, k.TomadaNivel = k.Nivel;
    return true;
}
