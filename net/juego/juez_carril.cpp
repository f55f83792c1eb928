// The pit lane's limiter as the host judges a peer's car by it. In the lane
// the car's own step takes the limiter's deceleration off its speed at
// every step while its total speed is above the limit, and its engine
// pushes at most as hard as it does at its own speed (less the faster it
// goes): above the speed where the two balance the car comes down to it,
// the faster the further above it is; below the limit it gets no faster
// than the limit and a frame's push. The slipstream and KERS it brought in
// ride on top of its own speed, and the lane only bleeds them; a car that
// left its box brought none. The lane is where the limiter bites: a path
// that stays within a car's width of the lane's code is in it, whatever
// cell each position lands on (a front wheel on the lane keeps the limiter
// on). A line painted across the lane lets the limiter go once a visit,
// for a frame of the car's: crossing it again gains nothing.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "engine/circuito/circuito.h"
#include "engine/coche/subtramas_coche.h"
#include "net/juego/juez_partida.h"
#include "platform/core/datetime.h"

namespace {

// The longest frame a player's program steps its car by, in 30 ms steps
// (its frame tick caps the lag at 66 ms).
constexpr double kPasosFrameMaximo = 66.0 / 30;
// The slices a step's reach is summed over: no longer than a car's step,
// and no more of them than this.
constexpr double kTrozoMs = 30;
constexpr int kTrozosMaximo = 200;

// What the lane leaves a car: its top speed, the most speed of its own it
// holds (units), the speed its engine's push balances the lane's
// deceleration at and how fast its excess over it falls (ms for e), its
// engine's push (units a ms) and the rates its bonuses bleed at.
struct ModeloCarril {
    double Tope = 0, Carril = 0, Equilibrio = 0, Bajada = 0, Empuje = 0, BajaRebufo = 0, BajaKers = 0;
    bool Sostenido = false;

    // The most speed of its own `ms` after it had at most `u`.
    double Propia(double u, double ms) const {
        const double subiendo = std::min(Tope, u + Empuje * ms);
        if (Bajada <= 0) return subiendo;
        const double bajando = u > Equilibrio ? Equilibrio + (u - Equilibrio) * std::exp(-ms / Bajada) : Equilibrio;
        return std::min(subiendo, std::max(Carril, bajando));
    }
    // Its most total speed then, with bonuses of at most `rebufo` and `kers`
    // at the start: the lane holds the total while it is above the limit,
    // so the bonuses ride above the balance, not above the limit.
    double Total(double u, double rebufo, double kers, double ms) const {
        const double bonos = (Sostenido ? rebufo : std::max(0.0, rebufo - BajaRebufo * ms)) +
                             std::max(0.0, kers - BajaKers * ms);
        const double subiendo = std::min(Tope, u + Empuje * ms);
        if (Bajada <= 0) return std::min(Tope, subiendo + bonos);
        const double bajando = u > Equilibrio ? Equilibrio + (u - Equilibrio) * std::exp(-ms / Bajada) : Equilibrio;
        return std::min({Tope, subiendo + bonos, std::max(Carril, bajando + bonos)});
    }
    // The distance it may cover in `ms` (px): each slice at the most it may
    // drive at either end of it.
    double Alcance(double u, double rebufo, double kers, double ms) const {
        ms = std::max(0.0, ms);
        const int n = std::clamp(static_cast<int>(std::ceil(ms / kTrozoMs)), 1, kTrozosMaximo);
        const double h = ms / n;
        double suma = 0, antes = Total(u, rebufo, kers, 0);
        for (int i = 1; i <= n; ++i) {
            const double ahora = Total(u, rebufo, kers, h * i);
            suma += h * std::max(antes, ahora);
            antes = ahora;
        }
        return suma / JuezPartida::kUnidadesPorPxMs;
    }
};

}  // namespace

void JuezPartida::LimitarCarril(LimitesCoche& l, size_t b, const ConstantesFisica& f) {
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

double JuezPartida::VelocidadCarril(bool bot) const { return Limites().Carril[bot ? 1 : 0]; }

namespace {

// Whether a lane cell lies within `radio` px of the point.
bool CercaDelCarril(const TCircuito& c, double x, double y, double radio) {
    const int cx = static_cast<int>(x) / 4, cy = static_cast<int>(y) / 4;
    const int n = static_cast<int>(std::ceil(radio / 4));
    // Nearest rows first: a car on the lane's edge finds it at once.
    for (int d = 0; d <= n; ++d)
        for (int dy : {-d, d}) {
            for (int dx = -n; dx <= n; ++dx) {
                const int i = cx + dx, j = cy + dy;
                if (i < 0 || j < 0 || std::hypot(dx * 4.0, dy * 4.0) > radio + 4) continue;
                if (std::tolower(static_cast<unsigned char>(c.SueloEn(i, j))) == 'e') return true;
            }
            if (d == 0) break;
        }
    return false;
}

}  // namespace

std::optional<JuezPartida::MotivoPaso> JuezPartida::JuzgarCarril(Crono& k, const TCoche& coche, double cx, double cy,
                                                               double ahora, double reloj, const Recorrido& r) {
    const LimitesCoche& l = Limites();
    const ConstantesFisica& f = s_.Fisica;
    const size_t b = coche.Bot ? 1 : 0;
    const double tope = l.Tope[b];
    Crono::EnCarril& e = k.Carril;
    const double capRebufo = f.VelocidadMaxRebufo, capKers = f.VelocidadMaxKers;
    // The most speed it may have had at its last position, by its clock
    // (unknown: its top speed, and its bonuses at their caps).
    const bool conocida = e.Cota >= 0;
    const double u = conocida ? std::min(tope, e.Cota) : tope;
    if (!conocida) e.Rebufo = capRebufo, e.Kers = capKers;
    const double ms = std::max(0.0, reloj - k.Reloj);
    const double silencio = e.Recarga > 0 ? std::max(0.0, (ahora - e.Recarga) * rtl::MSecsPerDay) : 0;
    e.Recarga = ahora;
    const TCircuito& c = s_.CircuitoActual();
    const double largo = std::hypot(cx - k.X, cy - k.Y);
    // The step's path: within a car's width of the lane all along, and the
    // lines painted across it that it passes.
    bool dentro = e.Dentro;
    unsigned lineas = 0;
    if (!r.Quieto) {
        const double radio = 2.0 * coche.MitadImagen;
        const int pasos = std::max(1, static_cast<int>(std::ceil(largo / 2)));
        dentro = true;
        for (int i = 0; i <= pasos && dentro; ++i) {
            const double t = static_cast<double>(i) / pasos;
            const double x = k.X + (cx - k.X) * t, y = k.Y + (cy - k.Y) * t;
            const auto m = static_cast<char>(std::tolower(static_cast<unsigned char>(
                c.SueloEn(static_cast<int>(x) / 4, static_cast<int>(y) / 4))));
            if (m == 'e') continue;
            dentro = CercaDelCarril(c, x, y, radio);
            for (unsigned n = 0; n < 4 && dentro; ++n)
                if (m && std::strchr(kCodigosLinea[n], m)) lineas |= 1u << n;
        }
    }
    const double a = l.Aceleracion[b] / 30;
    if (!dentro) {
        // Out of the lane its engine takes it on from what it had, the
        // bonuses it kept included, and its bonuses may grow.
        const double total = e.Dentro ? std::min(tope, u + e.Rebufo + e.Kers) : u;
        e.Dentro = false;
        e.Cota = std::min(tope, total + a * ms);
        e.Rebufo = std::min(capRebufo, e.Rebufo + f.AceleracionRebufo / 128 / 30 * ms);
        e.Kers = std::min(capKers, e.Kers + f.AceleracionKers / 128 / 30 * ms);
        e.Margen = e.Credito = 0;
        e.Lineas = 0;
        return std::nullopt;
    }
    // Coming in, its speed may be all its own, with the bonuses it may
    // carry on top.
    if (!e.Dentro) {
        e.Rebufo = std::min(u, e.Rebufo);
        e.Kers = std::min(u, e.Kers);
    }
    ModeloCarril modelo;
    modelo.Tope = tope;
    modelo.Carril = l.Carril[b];
    modelo.Bajada = l.BajadaCarril[b];
    if (l.Motor[b] > 0)
        modelo.Equilibrio = std::clamp(l.Referencia[b] * (1.1 - f.DeceleracionBoxes / l.Motor[b]), 0.0, modelo.Carril);
    modelo.Empuje = a;
    modelo.BajaRebufo = f.FrenoRebufo / 128 / 30;
    modelo.BajaKers = f.FrenoKers / 128 / 30;
    // The slipstream may still grow while the car may go as fast as it
    // draws on it.
    modelo.Sostenido = u > l.Referencia[b] * f.PorVelocidadRebufo / 128;
    auto alcance = [&](double v, double t) { return modelo.Alcance(v, e.Rebufo, e.Kers, t); };
    // After a silence of the host's or of its own, what it said meanwhile
    // comes at once: the distance it could drive in the silence is its own
    // until those positions may have come.
    if (silencio > juez::kSilencioMs) {
        e.Credito = alcance(u, silencio);
        e.CreditoHasta = ahora + juez::kSilencioMs / rtl::MSecsPerDay;
    } else if (ahora > e.CreditoHasta) {
        e.Credito = 0;
    }
    // A painted line it had not crossed on this visit: the limiter lets go
    // while its front wheels are on it, a frame of its program's at most.
    const bool linea = (lineas & ~e.Lineas) != 0;
    e.Lineas |= lineas;
    const double empuje = linea ? l.Motor[b] / 30 * std::min(ms, kPasosFrameMaximo * 30) : 0;
    // Coming in, it may be ahead of its clock as any car may, and its
    // positions off by what their code rounds away at either end (which
    // does not add up step after step).
    const double q = 2 * (PasoPosicion(c.Ancho, c.Alto) + 0.5);
    double margen = (e.Dentro ? e.Margen : alcance(u, juez::kAdelantoMs) + q) + alcance(std::min(tope, u + empuje), ms);
    if (largo > margen + e.Credito) {
        // Not in: its next position is judged from its last possible one.
        return PasoLimitador;
    }
    const double deCredito = std::min(largo, e.Credito);
    e.Credito -= deCredito;
    margen -= largo - deCredito;
    e.Dentro = true;
    e.Cota = linea ? std::min(tope, u + empuje) : modelo.Propia(u, ms);
    if (!modelo.Sostenido) e.Rebufo = std::max(0.0, e.Rebufo - modelo.BajaRebufo * ms);
    e.Kers = std::max(0.0, e.Kers - modelo.BajaKers * ms);
    e.Margen = std::min(margen, alcance(e.Cota, juez::kAdelantoMs) + q);
    return std::nullopt;
}
