// The pit lane's limiter as the host judges a peer's car by it. In the lane
// the car's own step takes the limiter's deceleration off its speed at
// every step while its engine pushes at most as hard as it does at that
// speed (less the faster it goes): a car above the speed where the two
// balance comes down to it, the faster the further above it is; one below
// it gets no faster than that. The slipstream and KERS it brought in ride
// on top of it, and the lane only bleeds them. A car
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
// The longest frame a player's program steps its car by, in 30 ms steps
// (its frame tick caps the lag at 66 ms).
constexpr double kPasosFrameMaximo = 66.0 / 30;
// The widest line painted across the lane that leaves a car in it (px).
constexpr double kRayaCarrilPx = 48;

// The distance from speed `u`, pushed at `a` (units a ms) up to `tope` (px).
double AlcanceHasta(double u, double ms, double tope, double a) {
    ms = std::max(0.0, ms);
    u = std::min(u, tope);
    const double acelerando = std::min(ms, a > 0 ? (tope - u) / a : 0.0);
    return (u * acelerando + a * acelerando * acelerando / 2 + tope * (ms - acelerando)) / kUnidadesPxMsCarril;
}

}  // namespace

void PartidaRed::LimitarCarril(LimitesCoche& l, size_t b, const ConstantesFisica& f) {
    // At speed V of its own the engine pushes at most Motor x (1.1 - V / ref)
    // a step; above the limit the lane takes DeceleracionBoxes off it: the
    // two balance at ref x (1.1 - DeceleracionBoxes / Motor), where a car
    // with its throttle held down settles, and the excess over it falls by
    // the push's share Motor / ref of itself a step. Its slipstream and KERS
    // ride on top, and the lane only bleeds them (KERS is not deployed
    // there; the slipstream grows only at speeds the lane takes a car from).
    const double motor = l.Motor[b], ref = l.Referencia[b], tope = l.Tope[b];
    if (motor <= 0 || ref <= 0 || f.DeceleracionBoxes <= 0) {
        l.Carril[b] = tope;
        l.BajadaCarril[b] = 0;
        return;
    }
    // Where the push is too weak to balance above the limit the car runs
    // up to it and over by a frame's push before the lane takes it back.
    const double porEncima = f.VelocidadMaximaBoxes + motor * kPasosFrameMaximo;
    l.Carril[b] = std::clamp(std::max(ref * (1.1 - f.DeceleracionBoxes / motor), porEncima),
                             static_cast<double>(f.VelocidadMaximaBoxes), tope);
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

double PartidaRed::AlcanceBonos(const Crono::EnCarril& e, double ms, bool rebufoSostenido) const {
    const ConstantesFisica& f = s_.Fisica;
    ms = std::max(0.0, ms);
    // The area under a bonus falling at `ritmo` units a ms from `v` to 0.
    auto area = [ms](double v, double ritmo) {
        if (v <= 0) return 0.0;
        if (ritmo <= 0) return v * ms;
        const double t = std::min(ms, v / ritmo);
        return v * t - ritmo * t * t / 2;
    };
    const double rebufo = rebufoSostenido ? e.Rebufo * ms : area(e.Rebufo, f.FrenoRebufo / 128 / 30);
    return (rebufo + area(e.Kers, f.FrenoKers / 128 / 30)) / kUnidadesPxMsCarril;
}

std::optional<PartidaRed::MotivoPaso> PartidaRed::JuzgarCarril(Crono& k, const TCoche& coche, double cx, double cy,
                                                               double ahora, double reloj, const Recorrido& r) {
    const LimitesCoche& l = Limites();
    const ConstantesFisica& f = s_.Fisica;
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
    // A line painted across the lane, crossed within it: the limiter lets
    // go of the car while both its front wheels are on it, and its engine
    // pushes it all that while (at most the step's time).
    bool linea = false;
    if (!r.Quieto && largo >= 1) {
        const double ax = cx + (cx - k.X) / largo * coche.MitadImagen, ay = cy + (cy - k.Y) / largo * coche.MitadImagen;
        const auto delante = static_cast<unsigned char>(c.SueloEn(static_cast<int>(ax) / 4, static_cast<int>(ay) / 4));
        const bool enCarril = std::tolower(delante) == 'e' && !r.FueraBoxes;
        linea = !enCarril && e.Dentro && r.FueraBoxesPx <= kRayaCarrilPx;
        dentro = enCarril || linea;
    }
    if (!dentro) {
        // Out of the lane its engine takes it on from what it had, the
        // bonuses it kept included.
        const double total = e.Dentro ? std::min(tope, u + e.Rebufo + e.Kers) : u;
        e.Dentro = false;
        e.Cota = std::min(tope, total + l.Aceleracion[b] / 30 * ms);
        e.Rebufo = e.Kers = 0;
        e.Margen = e.Credito = 0;
        return std::nullopt;
    }
    // Coming in, its speed may be all its own, and it may carry its
    // slipstream and KERS at their caps besides.
    if (!e.Dentro) {
        e.Rebufo = std::min(u, static_cast<double>(f.VelocidadMaxRebufo));
        e.Kers = std::min(u, static_cast<double>(f.VelocidadMaxKers));
    }
    // The slipstream may still grow while the car may go as fast as it
    // draws on it.
    const bool sostenido = u > l.Referencia[b] * f.PorVelocidadRebufo / 128;
    auto alcance = [&](double v, double t) { return AlcanceCarril(v, t, coche.Bot) + AlcanceBonos(e, t, sostenido); };
    // After a silence of the host's or of its own, what it said meanwhile
    // comes at once: the distance it could drive in the silence is its own
    // until those positions may have come.
    if (silencio > kHolguraMs) {
        e.Credito = alcance(u, silencio);
        e.CreditoHasta = ahora + kHolguraMs / rtl::MSecsPerDay;
    } else if (ahora > e.CreditoHasta) {
        e.Credito = 0;
    }
    // On a line the limiter lets go: its speed of its own may grow by the
    // engine's push over the step.
    const double empuje = linea ? l.Motor[b] / 30 * ms : 0;
    // Coming in, it may be ahead of its clock as any car may, and its
    // positions off by what their code rounds away at either end (which
    // does not add up step after step).
    const double q = 2 * (std::hypot(c.Ancho / 6249.0, c.Alto / 2499.0) + 0.5);
    double margen = (e.Dentro ? e.Margen : alcance(u, kAdelantoCarrilMs) + q) + alcance(std::min(tope, u + empuje), ms);
    const double d = largo;
    if (d > margen + e.Credito) {
        // Not in: its next position is judged from its last possible one.
        if (!e.Dentro) e.Rebufo = e.Kers = 0;
        return PasoLimitador;
    }
    const double deCredito = std::min(d, e.Credito);
    e.Credito -= deCredito;
    margen -= d - deCredito;
    e.Dentro = true;
    e.Cota = linea ? std::min(tope, u + empuje) : CotaCarril(u, ms, coche.Bot);
    if (!sostenido) e.Rebufo = std::max(0.0, e.Rebufo - f.FrenoRebufo / 128 / 30 * ms);
    e.Kers = std::max(0.0, e.Kers - f.FrenoKers / 128 / 30 * ms);
    e.Margen = std::min(margen, alcance(e.Cota, kAdelantoCarrilMs) + q);
    return std::nullopt;
}
