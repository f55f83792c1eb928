// The soonest a car can have crossed a line, on its own clock: a claimed
// lap or split is kept no shorter than the positions either side of its
// start and of its line allow, however wide a window the delivery of
// messages leaves on the host's clock. The car's clock here runs at least
// as the times its batches told and its top speed over the ground say,
// never faster than the car drove: an honest car's time always fits.
#include <algorithm>
#include <cmath>

#include "engine/circuito/circuito.h"
#include "engine/coche/subtramas_coche.h"
#include "net/juego/juez_partida.h"

namespace {

// The widest car picture whose wheels the judge allows for (px): a peer's
// picture may be any size.
constexpr double kAnchoCocheMaximo = 64;

}  // namespace

void JuezPartida::ContarMenos(Crono& k, const TCoche& coche, double px) {
    const auto r = relojes_.find(coche.IDCoche);
    const double dicho = r != relojes_.end() ? r->second.Dicho : k.DichoMenos;
    const double contado = std::max(0.0, dicho - k.DichoMenos);
    // Less what the codes of its two positions round away.
    const TCircuito& c = s_.CircuitoActual();
    const double q = PasoPosicion(c.Ancho, c.Alto) + 0.5;
    const double suelo = std::max(0.0, px - 2 * q) / PxPorMsVelocidad(VelocidadAlcanzable(coche.Bot));
    k.Menos += std::max(contado, suelo);
    k.DichoMenos = dicho;
}

double JuezPartida::MenosHastaLinea(const TCoche& coche, unsigned bits, double x, double y) const {
    const LineasCircuito& lineas = Lineas();
    double cerca = 1e18;
    for (unsigned b = 0; b < 4; ++b)
        if (bits & (1u << b))
            for (const auto& [lx, ly] : lineas.Puntos[b]) cerca = std::min(cerca, std::hypot(lx - x, ly - y));
    if (cerca >= 1e18) return 0;
    // The line is crossed when a wheel's cell is on it, the centre short of
    // it; a cell's centre stands for the cell, a position's code rounds it.
    const TCircuito& c = s_.CircuitoActual();
    const double q = PasoPosicion(c.Ancho, c.Alto) + 0.5;
    const double w = std::min<double>(std::max<double>(coche.Width, 2.0 * coche.MitadImagen), kAnchoCocheMaximo);
    const double rueda = std::hypot(w / 3, w / 4) + 4;
    const double px = cerca - rueda - 2 * std::sqrt(2.0) - 2 * q;
    return px > 0 ? px / PxPorMsVelocidad(VelocidadAlcanzable(coche.Bot)) : 0;
}

void JuezPartida::AnclarInicio(Crono& k, const TCoche& coche, const std::vector<unsigned>& lineas, const Tramo& tramo) {
    if (!k.AnclaLineas) return;
    bool paso = false;
    for (unsigned l : lineas) paso = paso || (l < 4 && (k.AnclaLineas & (1u << l)));
    if (!paso) {
        // Once its positions went past the line, a later step sets nothing.
        if (k.Ancla >= 0) k.AnclaLineas = 0;
        return;
    }
    // The last step over the line before the car drove on: a position that
    // came late, from before the line, passes it again after it.
    k.Ancla = tramo.Menos1 >= 0 ? tramo.Menos1 - MenosHastaLinea(coche, k.AnclaLineas, tramo.X1, tramo.Y1) : -1;
    if (k.Ancla < 0) k.AnclaLineas = 0;
}

double JuezPartida::MenosVuelta(const Crono& k, const TCoche& coche, unsigned bits, const Tramo& tramo) const {
    if (k.Ancla < 0) return 0;
    // From where the car was before the line (its positions' stretch over
    // it, or its last position), no sooner than its top speed gets there.
    const double antes = tramo.Llega ? tramo.Menos0 : k.Menos;
    if (antes < 0) return 0;
    const double x = tramo.Llega ? tramo.X0 : k.X, y = tramo.Llega ? tramo.Y0 : k.Y;
    return std::max(0.0, antes + MenosHastaLinea(coche, bits, x, y) - k.Ancla);
}
