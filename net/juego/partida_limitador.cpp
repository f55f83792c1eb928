// The pit lane's limiter as the host judges a peer's car by it. In the lane
// the car's own step takes the limiter's deceleration off its speed at
// every step while its engine pushes at most as hard as it does at that
// speed (less the faster it goes) and its slipstream and KERS add theirs:
// a car above the speed where the two balance comes down to it, the faster
// the further above it is; one below it gets no faster than that. A car
// that came in at its top speed, its throttle down all the way, is taken
// at that; one that crosses the lane faster than any car leaves it is held
// as any impossible step. The lane is where the limiter bites: the car's
// centre and the point ahead of it where its front wheels are, on the
// lane's code all along the step (a line painted across the lane frees it
// for that step).
#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/circuito/circuito.h"
#include "net/juego/partida_red.h"
#include "platform/core/datetime.h"

namespace {

// Speed units (per 30 ms step, over 512) to pixels a millisecond.
constexpr double kUnidadesPxMsCarril = 512.0 * 30;
// What a car's positions may run ahead of its clock by, as for any step (ms).
constexpr double kAdelantoCarrilMs = 100;

// The distance from speed `u`, pushed at `a` (units a ms) up to `tope` (px).
double AlcanceHasta(double u, double ms, double tope, double a) {
    ms = std::max(0.0, ms);
    u = std::min(u, tope);
    const double acelerando = std::min(ms, a > 0 ? (tope - u) / a : 0.0);
    return (u * acelerando + a * acelerando * acelerando / 2 + tope * (ms - acelerando)) / kUnidadesPxMsCarril;
}

}  // namespace

void PartidaRed::LimitarCarril(LimitesCoche& l, size_t b, const ConstantesFisica& f) {
    // At total speed T the engine pushes at most Motor x (1.1 - V / ref) a
    // step, V being at least T less both bonuses at their caps; the bonuses
    // grow by what their pushes beat the lane's bleeding of them. Above the
    // limit the lane takes DeceleracionBoxes: the balance is where the push
    // and the bonuses' growth meet it, and the excess over it falls by the
    // push's share Motor / ref of itself a step.
    const double motor = l.Motor[b], ref = l.Referencia[b], tope = l.Tope[b];
    const double bonos = std::max(0.0, (f.AceleracionKers - f.FrenoKers) / 128) +
                         std::max(0.0, (f.AceleracionRebufo - f.FrenoRebufo) / 128);
    const double frena = f.DeceleracionBoxes - bonos;
    if (motor <= 0 || ref <= 0 || frena <= 0) {
        l.Carril[b] = tope;
        l.BajadaCarril[b] = 0;
        return;
    }
    const double extra = static_cast<double>(f.VelocidadMaxRebufo) + f.VelocidadMaxKers;
    l.Carril[b] = std::clamp(extra + ref * (1.1 - frena / motor), static_cast<double>(f.VelocidadMaximaBoxes), tope);
    l.BajadaCarril[b] = 30 * ref / motor;
}

double PartidaRed::VelocidadCarril(bool bot) const { return Limites().Carril[bot ? 1 : 0]; }

double PartidaRed::CotaCarril(double u, double ms, bool bot) const {
    const LimitesCoche& l = Limites();
    const size_t b = bot ? 1 : 0;
    const double carril = l.Carril[b];
    u = std::min(u, l.Tope[b]);
    ms = std::max(0.0, ms);
    if (u > carril && l.BajadaCarril[b] > 0) return carril + (u - carril) * std::exp(-ms / l.BajadaCarril[b]);
    return std::min(std::max(u, carril), u + l.Aceleracion[b] / 30 * ms);
}

double PartidaRed::AlcanceCarril(double u, double ms, bool bot) const {
    const LimitesCoche& l = Limites();
    const size_t b = bot ? 1 : 0;
    const double carril = l.Carril[b], bajada = l.BajadaCarril[b];
    u = std::min(u, l.Tope[b]);
    ms = std::max(0.0, ms);
    if (u > carril && bajada > 0)
        return (carril * ms + (u - carril) * bajada * (1 - std::exp(-ms / bajada))) / kUnidadesPxMsCarril;
    return AlcanceHasta(u, ms, std::max(u, carril), l.Aceleracion[b] / 30);
}

std::optional<PartidaRed::MotivoPaso> PartidaRed::JuzgarCarril(Crono& k, const TCoche& coche, double cx, double cy,
                                                               double ahora, double reloj, const Recorrido& r) {
    const LimitesCoche& l = Limites();
    const size_t b = coche.Bot ? 1 : 0;
    const double tope = l.Tope[b];
    Crono::EnCarril& e = k.Carril;
    // The most speed it may have had at its last position, by its clock.
    const double u = e.Cota < 0 ? tope : std::min(tope, e.Cota);
    const double ms = std::max(0.0, reloj - k.Reloj);
    const double silencio = e.Recarga > 0 ? std::max(0.0, (ahora - e.Recarga) * rtl::MSecsPerDay) : 0;
    e.Recarga = ahora;
    const TCircuito& c = s_.CircuitoActual();
    const double largo = std::hypot(cx - k.X, cy - k.Y);
    bool dentro = e.Dentro;
    if (!r.Quieto && largo >= 1) {
        const double ax = cx + (cx - k.X) / largo * coche.MitadImagen, ay = cy + (cy - k.Y) / largo * coche.MitadImagen;
        const auto delante = static_cast<unsigned char>(c.SueloEn(static_cast<int>(ax) / 4, static_cast<int>(ay) / 4));
        dentro = !r.FueraBoxes && std::tolower(delante) == 'e';
    }
    if (!dentro) {
        // Out of the lane its engine takes it on from what it had.
        e.Dentro = false;
        e.Cota = std::min(tope, u + l.Aceleracion[b] / 30 * ms);
        e.Margen = e.Credito = 0;
        return std::nullopt;
    }
    // After a silence of the host's or of its own, what it said meanwhile
    // comes at once: the distance it could drive in the silence is its own
    // until those positions may have come.
    if (silencio > kHolguraMs) {
        e.Credito = AlcanceCarril(u, silencio, coche.Bot);
        e.CreditoHasta = ahora + kHolguraMs / rtl::MSecsPerDay;
    } else if (ahora > e.CreditoHasta) {
        e.Credito = 0;
    }
    // Coming in, it may be ahead of its clock as any car may.
    double margen = (e.Dentro ? e.Margen : AlcanceCarril(u, kAdelantoCarrilMs, coche.Bot)) + AlcanceCarril(u, ms, coche.Bot);
    const double q = std::hypot(c.Ancho / 6249.0, c.Alto / 2499.0) + 0.5;
    const double d = std::max(0.0, largo - q);
    if (d > margen + e.Credito) return PasoLimitador;
    const double deCredito = std::min(d, e.Credito);
    e.Credito -= deCredito;
    margen -= d - deCredito;
    e.Dentro = true;
    e.Cota = CotaCarril(u, ms, coche.Bot);
    e.Margen = std::min(margen, AlcanceCarril(e.Cota, kAdelantoCarrilMs, coche.Bot));
    return std::nullopt;
}
