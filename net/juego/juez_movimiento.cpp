// What a host takes of a peer's positions of its car: each one is a step
// from where the car's path last put it, and the step must be one the
// host's own cars could make: no further than their top speed on the
// ground it crosses, no faster than their engine gains speed, through no
// wall, and no sharper a turn than their steering, slides and wheel spin
// give at that speed. The lost datagrams and the lag between programs are
// allowed for: the time of a step is the sender's own (its batches tell
// it, lost ones counted in), held close to the host's clock. A step judged
// impossible is not taken: the car stands where its path allowed, seen
// through on every program, for a moment: it is taken again by a step
// possible from there (a glitch), or as soon as its own path holds on its
// own where the reach rule puts it; what it gained beyond that reach costs
// its lap's time, never the lap.
// The work is the car's: a step beyond what it can reach is refused before
// any ground is probed, and the probes of a step are paid from the same
// reach, taken or not.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "engine/circuito/circuito.h"
#include "engine/circuito/circuito_carrera.h"
#include "engine/circuito/circuito_superficies.h"
#include "engine/coche/bloques_setup.h"
#include "engine/coche/constantes_fisica.h"
#include "engine/coche/subtramas_coche.h"
#include "net/juego/juez_partida.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"

namespace {

// The fastest a bot's settings make it: the AI level at its top (100 %)
// times the bot's own values at their top (105 %).
constexpr double kFactorBotMaximo = 1.05;
// A bot's driver pulls its car toward its line near the verge by up to two
// pixels an axis every 30 ms: its path may leave its heading by that much.
constexpr double kTironLineaBot = 2 * 1.4143;
// How near a wall a car's bounce off it may turn it at once: blocks of 4 x
// 4 cells (16 px) within two blocks of one; and how near another car a
// contact may push it (its sum of half widths, times this).
constexpr int kLadoBloque = 4;
constexpr int kBloquesCercaMuro = 2;
constexpr double kFactorContacto = 1.5;
// Points of a car's path the turns are measured between: this far apart
// at least (px), and a path this long judged back (ms of its clock).
constexpr double kCuerdaMinima = 24;
constexpr double kTrazaMs = 2500;
// Below this speed a car turns about on the spot: its turns are not judged.
constexpr double kVelocidadGiroLibre = 1200;
// The time the speed a path shows is measured over, at least (ms).
constexpr double kVentanaImpulsoMs = 300;
// The time a car's braking is measured over, at least and at most (ms of
// its clock), and what the rounding of the times its batches tell leaves.
constexpr double kVentanaFrenadaMs = 200, kMaxFrenadaMs = 1000, kHolguraFrenadaMs = 30;
// The part of two cars' pictures side by side (their half widths summed)
// within which their bodies overlap lengthwise and across: nearer than
// that, one is on top of the other (wheel to wheel alongside, or nose to
// tail touching, they are not).
constexpr double kLargoEncima = 0.7, kAnchoEncima = 0.35;

// The distance a car covers in `ms` from speed `u`, its engine pushing at
// `a` (units a ms) up to the top speed (px).
double Alcance(double u, double ms, double tope, double a) {
    ms = std::max(0.0, ms);
    u = std::min(u, tope);
    const double acelerando = std::min(ms, a > 0 ? (tope - u) / a : 0.0);
    return (u * acelerando + a * acelerando * acelerando / 2 + tope * (ms - acelerando)) / JuezPartida::kUnidadesPorPxMs;
}

double Angulo(double dx, double dy) { return std::atan2(dy, dx); }
double Diferencia(double a, double b) {
    double d = std::fabs(a - b);
    while (d > M_PI) d = std::fabs(d - 2 * M_PI);
    return d;
}

}  // namespace

const JuezPartida::LimitesCoche& JuezPartida::Limites() const {
    const TCircuito& c = s_.CircuitoActual();
    if (limites_.Circuito == &c && limites_.Celdas == c.Suelo.size()) return limites_;
    LimitesCoche l;
    l.Circuito = &c;
    l.Celdas = c.Suelo.size();
    const CircuitoCarrera circuito(c);
    const ConstantesFisica& f = s_.Fisica;
    // Every set-up's extremes, a human's and a bot's at its fastest.
    for (size_t b = 0; b < 2; ++b) {
        FactoresBot fb;
        if (b == 1) fb.fV = fb.fA = fb.fF = fb.fG = kFactorBotMaximo;
        for (int relacion : {0, 100})
            for (int direccion : {1, 64}) {
                SetUpCoche s;
                s.Relacion = relacion;
                s.Direccion = direccion;
                const ResultadoBloques r = CalcularBloques(s, fb, circuito.Fisica(), f, 1);
                l.Tope[b] = std::max<double>(l.Tope[b], r.VelocidadTope);
                l.Aceleracion[b] = std::max<double>(l.Aceleracion[b], r.Aceleracion);
                l.Motor[b] = std::max<double>(l.Motor[b], r.Aceleracion);
                for (const BloqueParametros* bloque : {&r.Normal, &r.DRS}) {
                    l.VelocidadGiro[b] = std::max<double>(l.VelocidadGiro[b], f.VelocidadMaxima * bloque->VelocidadGiro / 128.0);
                    for (int16_t v : bloque->VelocidadesTope) l.Referencia[b] = std::max<double>(l.Referencia[b], v);
                    for (size_t g = 0; g < 7; ++g)
                        l.DerrapeSeco = std::max(l.DerrapeSeco, g < 4 ? bloque->AgarreSuperficie[g] : 0.0);
                    l.DerrapeHierba = std::max(l.DerrapeHierba, bloque->AgarreSuperficie[AgarreHierba]);
                    l.DerrapeArena = std::max(l.DerrapeArena, bloque->AgarreSuperficie[AgarreArena]);
                    for (double g : bloque->AgarreSuperficie) l.DerrapeMaximo = std::max(l.DerrapeMaximo, g);
                }
            }
        // KERS and a slipstream add their own pushes to the engine's; the
        // brakes at their hardest take off what their bonuses lose too.
        l.Aceleracion[b] += f.AceleracionKers / 128 + f.AceleracionRebufo / 128;
        l.Frenada[b] = f.FrenadoMaximo * fb.fF + (f.FrenoRebufo + f.FrenoKers) / 128;
        LimitarCarril(l, b, f);
    }
    l.DerrapeMaximo = std::max<double>(l.DerrapeMaximo, f.MaxSetUpDerrapeGiro);

    // The blocks of cells a wall's bounce may reach: any wall within a
    // car's width of them.
    if (c.Suelo.size() >= CeldasRejilla) {
        const int columnas = std::min(ColumnasRejilla, c.Ancho / 4 + 1), filas = std::min(FilasRejilla, c.Alto / 4 + 1);
        const int bx = (columnas + kLadoBloque - 1) / kLadoBloque, by = (filas + kLadoBloque - 1) / kLadoBloque;
        std::vector<uint8_t> muro(static_cast<size_t>(bx) * by, 0);
        for (int x = 0; x < columnas; ++x)
            for (int y = 0; y < filas; ++y) {
                const char k = static_cast<char>(std::tolower(c.Suelo[Celda(x, y)]));
                if (k == 'i' || k == 'w' || k == 'j') muro[static_cast<size_t>(x / kLadoBloque) * by + y / kLadoBloque] = 1;
            }
        l.ColumnasBloques = bx;
        l.FilasBloques = by;
        l.CercaMuro.assign(muro.size(), 0);
        for (int x = 0; x < bx; ++x)
            for (int y = 0; y < by; ++y) {
                if (!muro[static_cast<size_t>(x) * by + y]) continue;
                for (int i = std::max(0, x - kBloquesCercaMuro); i <= std::min(bx - 1, x + kBloquesCercaMuro); ++i)
                    for (int j = std::max(0, y - kBloquesCercaMuro); j <= std::min(by - 1, y + kBloquesCercaMuro); ++j)
                        l.CercaMuro[static_cast<size_t>(i) * by + j] = 1;
            }
    }
    limites_ = std::move(l);
    return limites_;
}

double JuezPartida::VelocidadAlcanzable(bool bot) const {
    // What the car's own step allows: its speed, slipstream and KERS
    // together never pass the top speed of its set-up with the flap open,
    // and the set-up's extremes bound it. What a peer says of its car plays
    // no part.
    return Limites().Tope[bot ? 1 : 0];
}

double JuezPartida::GiroMaximo(double v, bool bot, bool tirones, bool mojado) const {
    // The car's steering rate at that speed (degrees a 30 ms step), as its
    // step turns it: full below the slow-steer speed's share, then falling
    // with the speed; wheel spin under full throttle adds its yaw while the
    // car is well under its ground's top speed; a slide turns it on when
    // the steering is let go; grass, sand and bollards pull it.
    const ConstantesFisica& f = s_.Fisica;
    const LimitesCoche& l = Limites();
    const size_t b = bot ? 1 : 0;
    const double lento = f.VelocidadMaxima * f.VelocidadGiroLento / 128.0, giro = f.Giro;
    const double s = std::max(1.0, std::fabs(v));
    const double ve = l.VelocidadGiro[b];
    const double r = s < lento ? s * giro / lento / 8 : s <= ve ? giro / 8 : giro * ve / s / 8;
    const double patinaje = (bot ? 2 / 1.5 : 2.0) * (128 - 128 * s / std::max(1.0, l.Referencia[b]));
    const double giroPatinaje = patinaje > f.MinimoDerrapeVisible ? patinaje / 64 : 0;
    const double derrape = mojado ? l.DerrapeMaximo : tirones ? std::max({l.DerrapeSeco, l.DerrapeHierba, l.DerrapeArena, l.DerrapeMaximo}) : l.DerrapeSeco;
    const double giroDerrape = f.CruzamientoDerrape * derrape / 64 * 6 * (giroPatinaje > 0 ? (1 + giroPatinaje) * 2.2 : 1);
    return r * (1 + giroPatinaje) + giroDerrape + (tirones ? 4 : 0);
}

JuezPartida::Recorrido JuezPartida::Recorrer(const Crono& k, double x0, double y0, double x1, double y1, double tope) const {
    // The host's own physics of the ground under the car: a wall of its
    // level stops it, grass, sand and bollards bleed its speed (at the rate
    // of one wheel on them, the gentler) down to their own top, and the
    // track gives it all back at once (the kindest reading for the driver).
    const TCircuito& c = s_.CircuitoActual();
    const ConstantesFisica& f = s_.Fisica;
    const LimitesCoche& limites = Limites();
    Recorrido r;
    r.VelocidadSuelo = k.VelocidadSuelo;
    r.Nivel = k.Nivel;
    r.CodigoAnterior = k.CodigoAnterior;
    r.Mojado = s_.NivelAgua > 0 || s_.Lluvia > 0;
    if (c.Ancho > 0 && c.Alto > 0 && (x1 < 0 || y1 < 0 || x1 >= c.Ancho || y1 >= c.Alto)) {
        r.Muro = true;
        return r;
    }
    const double d = std::hypot(x1 - x0, y1 - y0);
    const int pasos = static_cast<int>(std::ceil(d / 2));
    const double l = pasos ? d / pasos : 0;
    for (int i = 0; i <= pasos; ++i) {
        const double t = pasos ? static_cast<double>(i) / pasos : 1;
        const int px = static_cast<int>(x0 + (x1 - x0) * t), py = static_cast<int>(y0 + (y1 - y0) * t);
        const char codigo = static_cast<char>(c.SueloEn(px / 4, py / 4));
        ++r.Sondas;
        if (!r.CercaMuro && px >= 0 && py >= 0) {
            const int x = px / 4 / kLadoBloque, y = py / 4 / kLadoBloque;
            if (x < limites.ColumnasBloques && y < limites.FilasBloques &&
                limites.CercaMuro[static_cast<size_t>(x) * limites.FilasBloques + y])
                r.CercaMuro = true;
        }
        // The bridge's level as the car's step keeps it, both probes on the path.
        r.Nivel = NivelTrasSondas(r.Nivel, codigo, codigo, r.CodigoAnterior, r.CodigoAnterior);
        r.CodigoAnterior = codigo;
        if (EsMuro(codigo, r.Nivel)) {
            r.Muro = true;
            return r;
        }
        const char m = static_cast<char>(std::tolower(static_cast<unsigned char>(codigo)));
        // As the car's step reads its probes: a line painted on grass is none.
        const bool hierba = m == 'g', arena = m == 'h', bolardo = m == '0';
        if (hierba || arena || bolardo || m == 'x' || m == 'y' || m == 'z') r.Tirones = true;
        if (m == 'e') {
            r.Boxes = true;
        } else {
            r.FueraBoxes = true;
            r.FueraBoxesPx += l;
        }
        if (!r.Mojado && s_.AguaCelda(px / 4, py / 4) > 0) r.Mojado = true;
        if (i == 0) continue;
        if (hierba || arena || bolardo) {
            const double maxima = hierba ? f.VelocidadMaximaHierba : arena ? f.VelocidadMaximaArena : f.VelocidadMaximaBolardo;
            const double frenada = hierba ? f.DeceleracionHierba : arena ? f.DeceleracionArena : f.DeceleracionBolardo;
            double& v = r.VelocidadSuelo;
            if (v <= 0 || v > tope) v = tope;
            const double ms = l / PxPorMsVelocidad(v);
            r.Equivalente += l * tope / std::max(1.0, v);
            if (v > maxima) v = std::max(maxima, v - frenada / 2 * ms / 30);
        } else {
            r.VelocidadSuelo = tope;
            r.Equivalente += l;
        }
        for (unsigned linea = 0; linea < 4; ++linea)
            if (m && std::strchr(kCodigosLinea[linea], m) && r.Lineas.size() < 8 &&
                (r.Lineas.empty() || r.Lineas.back() != linea))
                r.Lineas.push_back(linea);
    }
    return r;
}

void JuezPartida::Rumbo(const TrazaPasos& traza, double cx, double cy, double& rx, double& ry) {
    rx = ry = 0;
    for (size_t i = traza.N; i-- > 0;) {
        if (std::hypot(cx - traza.P[i].X, cy - traza.P[i].Y) <= 1) continue;
        rx = cx - traza.P[i].X, ry = cy - traza.P[i].Y;
        return;
    }
}

bool JuezPartida::Despejado(const TCoche& coche, double cx, double cy) const {
    for (TCoche* otro : s_.ListaCoches) {
        if (otro == &coche || otro->EstadoRedCoche == RedNoColocado || otro->EstadoRedCoche == RedFuera) continue;
        if (std::hypot(otro->CentroX - cx, otro->CentroY - cy) < kDespejePx) return false;
    }
    return true;
}

bool JuezPartida::EnContacto(const TCoche& coche, double cx, double cy, double rx, double ry) const {
    for (TCoche* otro : s_.ListaCoches) {
        if (otro == &coche || otro->EstadoRedCoche == RedNoColocado || otro->EstadoRedCoche == RedFuera) continue;
        const double dx = otro->CentroX - cx, dy = otro->CentroY - cy;
        if (dx * rx + dy * ry < 0) continue;
        if (std::hypot(dx, dy) < kFactorContacto * (coche.MitadImagen + otro->MitadImagen)) return true;
    }
    return false;
}

bool JuezPartida::CentroEn(const TCoche& otro, double ahora, double& x, double& y) const {
    if (otro.Local) {
        x = otro.CentroX, y = otro.CentroY;
        return true;
    }
    const auto i = cronos_.find(otro.IDCoche);
    if (i == cronos_.end() || !i->second.ConPosicion || i->second.Retenido) return false;
    const Crono& k = i->second;
    const double desde = MsDeDias(ahora - k.Vista);
    if (desde > kProrrogaMs) return false;
    x = k.X, y = k.Y;
    const double tramo = MsDeDias(k.Vista - k.VistaAntes);
    if (k.VistaAntes > 0 && tramo > 0 && tramo <= 1000 && desde > 0) {
        x += (k.X - k.XAntes) * desde / tramo;
        y += (k.Y - k.YAntes) * desde / tramo;
    }
    return true;
}

TCoche* JuezPartida::CocheDebajo(const Crono& k, const TCoche& coche, double cx, double cy, double ahora) const {
    // Cars that do not touch: collisions off, a car at its crew, a car
    // seen through by the host's own reckoning. (A peer's car in its ghost
    // time after a jump still sits where it says: the host's bots would
    // steer round it.)
    const OpcionesCarrera& op = s_.Opciones;
    if (!op.Colisiones || coche.ParadaEnCurso || (coche.TiempoLAG > 0 && k.Pareja < 0)) return nullptr;
    // In the pit lane cars go at one limited speed along one line, out of
    // their boxes side by side: there they may run on top of each other.
    const TCircuito& c = s_.CircuitoActual();
    auto enBoxes = [&c](double x, double y) {
        return std::tolower(c.SueloEn(static_cast<int>(x) / 4, static_cast<int>(y) / 4)) == 'e';
    };
    if (enBoxes(cx, cy)) return nullptr;
    double rx = 0, ry = 0;
    Rumbo(k.Traza, cx, cy, rx, ry);
    const double n = std::hypot(rx, ry);
    if (n < 1) return nullptr;
    rx /= n, ry /= n;
    for (TCoche* otro : s_.ListaCoches) {
        if (otro == &coche || otro->EstadoRedCoche == RedNoColocado || otro->EstadoRedCoche == RedFuera) continue;
        if (!otro->Visible || otro->ParadaEnCurso || otro->TiempoSalto > 0) continue;
        const auto j = cronos_.find(otro->IDCoche);
        const bool apartado = j != cronos_.end() && j->second.Pareja >= 0;
        if (!otro->Solido && !apartado) continue;
        if (!op.Simulacion && (coche.BanderaAzul || coche.BanderaAzulOtro || otro->BanderaAzul || otro->BanderaAzulOtro))
            continue;
        const int nivel = otro->Local || j == cronos_.end() ? otro->Nivel : j->second.Nivel;
        if (nivel != k.Nivel) continue;
        double ox = 0, oy = 0;
        if (!CentroEn(*otro, ahora, ox, oy) || enBoxes(ox, oy)) continue;
        const double dx = ox - cx, dy = oy - cy;
        const double largo = std::fabs(dx * rx + dy * ry), ancho = std::fabs(dy * rx - dx * ry);
        const double mitades = coche.MitadImagen + otro->MitadImagen;
        if (largo < kLargoEncima * mitades && ancho < kAnchoEncima * mitades) return otro;
    }
    return nullptr;
}

bool JuezPartida::Apartado(int coche) const {
    const auto k = cronos_.find(coche);
    return k != cronos_.end() && k->second.Pareja >= 0;
}

void JuezPartida::Apartar(TCoche& coche, int pareja, double ahora) {
    coche.TiempoLAG = std::max(coche.TiempoLAG, kFantasmaMs);
    if (coche.Local) return;
    Crono& k = cronos_[coche.IDCoche];
    k.Pareja = pareja;
    k.Apartados[pareja] = ahora;
}

void JuezPartida::VigilarEncima(Crono& k, TCoche& coche, double cx, double cy, double ahora) {
    if (TCoche* debajo = CocheDebajo(k, coche, cx, cy, ahora)) {
        if (k.EncimaDesde == 0 || MsDeDias(ahora - k.EncimaUltima) > kHuecoContactoMs) k.EncimaDesde = ahora;
        k.EncimaUltima = ahora;
        const auto antes = k.Apartados.find(debajo->IDCoche);
        const bool conocido = antes != k.Apartados.end() && MsDeDias(ahora - antes->second) <= kRecuerdoMs;
        if (MsDeDias(ahora - k.EncimaDesde) <= kContactoMs && !conocido) {
            ++PosicionesEncima;
        } else if (k.Pareja != debajo->IDCoche) {
            ++ParesApartados;
            Apartar(coche, debajo->IDCoche, ahora);
            Apartar(*debajo, coche.IDCoche, ahora);
        }
    } else if (k.EncimaDesde != 0 && MsDeDias(ahora - k.EncimaUltima) > kHuecoContactoMs) {
        k.EncimaDesde = k.EncimaUltima = 0;
    }
    // Seen through with the car it sat on until they are clear of each other.
    if (k.Pareja < 0) return;
    TCoche* otro = nullptr;
    for (TCoche* c : s_.ListaCoches)
        if (c->IDCoche == k.Pareja && c->EstadoRedCoche != RedNoColocado && c->EstadoRedCoche != RedFuera) otro = c;
    double ox = 0, oy = 0;
    if (otro && CentroEn(*otro, ahora, ox, oy) && std::hypot(ox - cx, oy - cy) < kDespejePx) {
        Apartar(coche, k.Pareja, ahora);
        Apartar(*otro, coche.IDCoche, ahora);
        return;
    }
    if (otro && !otro->Local) {
        Crono& suyo = cronos_[otro->IDCoche];
        if (suyo.Pareja == coche.IDCoche) suyo.Pareja = -1;
    }
    k.Pareja = -1;
}

void JuezPartida::Atender() {
    // Peers' frames come every few dozen ms: a longer gap between two
    // reads is the host's loop standing (or every peer silent).
    const double ahora = MsDeDias(plat::Now());
    if (atendido_ > 0 && ahora - atendido_ > juez::kParadaMs) parado_ += ahora - atendido_;
    atendido_ = ahora;
}

double JuezPartida::RelojDe(int coche, int lapso) {
    Atender();
    // A batch tells the time since its sender's last batch here, which
    // carried the car's last position; each datagram lost right before it
    // took as long. A batch whose time did not fit its count (a slow frame
    // rate) took at least what the host's clock saw. A position that came
    // outside a batch takes the host's clock.
    // What the batches tell is taken only as far as the host's clock ran:
    // the time it saw pass since the frame before the car's last batch,
    // and the slack (the delivery of the first position) carried over
    // from before that. So over any stretch the car's clock runs no
    // faster than the host's, by the slack at most; yet after a stall of
    // the host, the batches of the stall, come at once (over its first
    // frames back: the time of a silence stays theirs for the slack's
    // length after it), keep each its own time, and a car whose own
    // program stalled (it drove nothing meanwhile) is not given time it
    // did not drive.
    const double ahora = MsDeDias(plat::Now());
    RelojCoche& r = relojes_[coche];
    if (r.Lote < 0) {
        r.Lote = ahora;
        r.Reloj = r.Dicho = 0;
        r.Saldo = juez::kEnCaminoMs;
        r.Parado = paradoPropio_;
        return r.Reloj;
    }
    const double desde = std::max(0.0, ahora - r.Lote);
    if (desde > 0) {
        if (ahora > r.Gracia) r.Saldo = std::min(r.Saldo, juez::kEnCaminoMs);
        r.Saldo += desde;
        if (desde > juez::kEnCaminoMs) r.Gracia = ahora + juez::kEnCaminoMs;
    }
    r.Lote = ahora;
    // The host's own stall since its last batch: what the car's program
    // sent meanwhile comes at once, each batch with its own time. A batch
    // whose time did not fit its count takes what the host waited before it
    // stood (at least what it told), and a position outside a batch (a
    // placement) what the host's clock ran but the stall: the stall's time
    // is the batches' behind them in the burst.
    const double propia = std::min(desde, paradoPropio_ - r.Parado);
    r.Parado = paradoPropio_;
    if (propia > 0) r.PorDecir = propia;
    else if (ahora > r.Gracia) r.PorDecir = 0;
    double paso = 0;
    if (lapso > 0 && canal_.EnLote()) {
        paso = lapso * (1.0 + std::max(0, canal_.DatagramasPerdidos()));
        if (lapso >= 249) paso = std::max(paso, desde - propia);
        paso = std::min(paso, r.Saldo);
        r.PorDecir = std::max(0.0, r.PorDecir - paso);
    } else {
        paso = std::max(0.0, r.Saldo - juez::kEnCaminoMs - r.PorDecir);
    }
    r.Saldo -= paso;
    r.Reloj += paso;
    // The least time the car may have driven: what this batch told. The
    // batches lost before it told nothing: a program whose frames came
    // late and bunched sends them a frame apart, so they count nothing
    // here (the reach above gives them the time of this one each).
    r.Dicho += lapso > 0 && canal_.EnLote() ? std::min<double>(paso, lapso) : paso;
    return r.Reloj;
}

bool JuezPartida::Retenido(int coche) const {
    const auto k = cronos_.find(coche);
    return k != cronos_.end() && k->second.Retenido;
}

bool JuezPartida::Traslucido(int coche) const {
    const auto k = cronos_.find(coche);
    return k != cronos_.end() && k->second.Traslucido;
}

bool JuezPartida::Cronometrable(int coche) const {
    const auto k = cronos_.find(coche);
    return k == cronos_.end() || k->second.Cronometrada;
}


void JuezPartida::AnclarPosicion(TCoche& coche, bool rodando) {
    if (!EsServidor() || coche.Local) return;
    Crono& k = cronos_[coche.IDCoche];
    // A placement where the car stood may be old (an answer to the host's
    // request, sent before the car drove off): it says nothing of its speed.
    const double impulso = rodando && k.ConPosicion ? k.Impulso : 0;
    // A car held where its path allowed is seen as any other from now.
    if (k.Retenido) coche.TiempoLAG = 0;
    const double ahora = plat::Now();
    k.ConPosicion = true;
    k.X = coche.CentroX, k.Y = coche.CentroY, k.Vista = k.Recarga = ahora;
    k.Reloj = k.RelojRecarga = RelojDe(coche.IDCoche, 0);
    ContarMenos(k, coche);
    // Where it stands now; the pair rule's watch goes on (a placement
    // starts no new contact).
    k.TomadaX = k.X, k.TomadaY = k.Y, k.TomadaVista = ahora;
    k.TomadaNivel = coche.Nivel;
    k.VistaAntes = 0;
    k.Margen = k.Credito = k.MargenTope = k.CreditoTope = 0;
    k.CreditoHasta = 0;
    k.Impulso = impulso;
    k.Lento = 0;
    k.Carril = {};
    k.Carril.Cota = 0;
    k.VelocidadSuelo = VelocidadAlcanzable(coche.Bot);
    k.Nivel = 0;
    k.CodigoAnterior = static_cast<char>(s_.CircuitoActual().SueloEn(static_cast<int>(k.X) / 4, static_cast<int>(k.Y) / 4));
    k.Traza = TrazaPasos{};
    k.Traza.Poner({k.X, k.Y, k.Reloj, MsDeDias(ahora), true, false, false});
    k.Traza.P[k.Traza.N - 1].Dicho = relojes_[coche.IDCoche].Dicho;
    k.TramoLibre = k.TramoFrenable = true;
    k.TramoTirones = k.TramoMojado = false;
    k.Retenido = k.Roto = k.Traslucido = false;
}

std::optional<JuezPartida::MotivoPaso> JuezPartida::JuzgarPaso(Crono& k, const TCoche& coche, double cx, double cy,
                                                             double ahora, double reloj, bool enLote, Recorrido& r) {
    const LimitesCoche& l = Limites();
    const size_t b = coche.Bot ? 1 : 0;
    const double tope = l.Tope[b], a = l.Aceleracion[b] / 30;  // units, units a ms
    auto alcance = [&](double u, double ms) { return Alcance(u, ms, tope, a); };
    auto enTope = [&](double ms) { return Alcance(tope, ms, tope, a); };
    // The speed it may have had at the last look and may have now, by its
    // own clock: the one it had at its last position, its engine on since.
    const double transcurrido = std::max(0.0, reloj - k.RelojRecarga);
    const double impulsoAntes = std::min(tope, k.Impulso + a * std::max(0.0, k.RelojRecarga - k.Reloj));
    // What it may have covered since its last position (what was left of
    // it then is at most what it may be ahead of its clock by).
    k.Margen += alcance(impulsoAntes, transcurrido);
    k.MargenTope += enTope(transcurrido);
    // After a silence of the host's or of its own, what it said meanwhile
    // comes at once: the distance it could drive in the silence is its own
    // until those positions may have come. Positions that came in batches
    // have the silence in their batches' times already: none for them.
    const double silencio = std::max(0.0, MsDeDias(ahora - k.Recarga));
    if (silencio > juez::kSilencioMs && !enLote) {
        k.Credito = alcance(impulsoAntes, silencio);
        k.CreditoTope = enTope(silencio);
        k.CreditoHasta = ahora + juez::kSilencioMs / rtl::MSecsPerDay;
    } else if (ahora > k.CreditoHasta) {
        k.Credito = k.CreditoTope = 0;
    }
    k.Recarga = ahora;
    k.RelojRecarga = std::max(k.RelojRecarga, reloj);

    // Beyond its reach at its top speed, or from the speed it had, more
    // than the codes' rounding: refused before any ground is probed.
    const TCircuito& c = s_.CircuitoActual();
    const double q = PasoPosicion(c.Ancho, c.Alto) + 0.5;
    const double recta = std::max(0.0, std::hypot(cx - k.X, cy - k.Y) - q);
    if (recta > k.MargenTope + k.CreditoTope) return PasoVelocidad;
    if (recta > k.Margen + k.Credito) return PasoAceleracion;

    // The ground it crosses, paid from the same reach whatever comes of it;
    // none within the codes' rounding (a program may tell its place many
    // times a frame: the car stands, and that costs nothing).
    if (std::hypot(cx - k.X, cy - k.Y) <= PasoPosicion(c.Ancho, c.Alto)) {
        r = Recorrido{};
        r.Quieto = true;
        r.VelocidadSuelo = k.VelocidadSuelo;
        r.Nivel = k.Nivel;
        r.CodigoAnterior = k.CodigoAnterior;
    } else {
        r = Recorrer(k, k.X, k.Y, cx, cy, tope);
    }
    SondasRecorridas += r.Sondas;
    const bool lejos = r.Equivalente - q > k.Margen + k.Credito + 1e-9;
    auto pagar = [&](double d, double& margen, double& credito) {
        d = std::min(d, margen + credito);
        const double deCredito = std::min(d, credito);
        credito -= deCredito;
        margen -= d - deCredito;
    };
    pagar(r.Equivalente, k.Margen, k.Credito);
    pagar(r.Equivalente, k.MargenTope, k.CreditoTope);
    if (r.Muro) return PasoMuro;
    if (lejos) return PasoSuelo;

    // The road since a moment a little back: no less than its brakes at
    // their hardest leave a car that had the least speed it had then (in
    // the pit lane, on ground that slows it, near a wall or another car
    // it may stop sooner).
    const TrazaPasos& traza = k.Traza;
    double rx = 0, ry = 0;
    Rumbo(traza, cx, cy, rx, ry);
    const bool frenable =
        k.TramoFrenable && !r.CercaMuro && !r.Tirones && !r.Boxes && !EnContacto(coche, cx, cy, rx, ry);
    if (frenable && traza.N >= 1) {
        const double b = l.Frenada[coche.Bot ? 1 : 0] / 30;  // units a ms
        // Over the time its batches told: a program that stood drove no
        // more in it than a frame's worth, whatever the host waited.
        const double dicho = relojes_[coche.IDCoche].Dicho;
        double camino = std::hypot(cx - k.X, cy - k.Y) + std::hypot(k.X - traza.P[traza.N - 1].X, k.Y - traza.P[traza.N - 1].Y);
        for (size_t i = traza.N; i-- > 0;) {
            const PuntoPaso& p = traza.P[i];
            const double lapso = dicho - p.Dicho;
            if (lapso > kMaxFrenadaMs) break;
            if (lapso >= kVentanaFrenadaMs && p.Lento > 0) {
                const double t = std::max(0.0, lapso - kHolguraFrenadaMs);
                const double hastaParar = std::min(t, p.Lento / b);
                const double minimo = (p.Lento * hastaParar - b * hastaParar * hastaParar / 2) / kUnidadesPorPxMs;
                if (camino + 2 * q < 0.9 * minimo) return PasoFrenada;
                break;
            }
            if (i == 0 || !p.Frenable) break;
            camino += std::hypot(p.X - traza.P[i - 1].X, p.Y - traza.P[i - 1].Y);
        }
    }

    // The turn from where its path headed: no sharper than its steering,
    // slides and spin allow at the speeds it drove, beyond what the codes'
    // rounding and a bot's pull toward its line hide. A wall or another car
    // near may turn it at once: those stretches are not judged.
    const bool libre = k.TramoLibre && !r.CercaMuro && !EnContacto(coche, cx, cy);
    const bool tirones = k.TramoTirones || r.Tirones, mojado = k.TramoMojado || r.Mojado;
    const TrazaPasos& tr = k.Traza;
    if (tr.N < 2 || !libre) return std::nullopt;
    const PuntoPaso& u = tr.P[tr.N - 1];
    const double ln = std::hypot(cx - u.X, cy - u.Y);
    if (ln < kCuerdaMinima) return std::nullopt;
    const double frenada = s_.Fisica.FrenadoMaximo * kFactorBotMaximo / 30;  // units a ms
    // A chord's time (no less than its length at the top speed) and its
    // slowest speed: its length over its time, less what brakes take off
    // within it.
    auto duracion = [&](double largo, double ms) { return std::max(ms, largo / (tope / kUnidadesPorPxMs)); };
    auto lenta = [&](double largo, double ms) {
        return std::max(0.0, (largo - q) / std::max(1.0, ms) * kUnidadesPorPxMs - frenada * ms / 2);
    };
    auto holgura = [&](double largo, double ms) {
        const double tiron = coche.Bot ? kTironLineaBot * ms / 30 : 0;
        return std::atan2(q + tiron, std::max(1.0, largo));
    };
    const double msN = duracion(ln, reloj - u.Reloj);
    const double vN = lenta(ln, msN);
    const double rumboN = Angulo(cx - u.X, cy - u.Y);
    // Degrees turnable from the middle of an older chord to the newest's.
    double giro = GiroMaximo(vN, coche.Bot, tirones, mojado) * msN / 30 / 2;
    double vMinima = vN;
    for (size_t i = tr.N - 1; i >= 1; --i) {
        const PuntoPaso& p0 = tr.P[i - 1];
        const PuntoPaso& p1 = tr.P[i];
        if (!p1.Libre || reloj - p0.Reloj > kTrazaMs) break;
        const double li = std::hypot(p1.X - p0.X, p1.Y - p0.Y);
        const double msI = duracion(li, p1.Reloj - p0.Reloj);
        const double vI = lenta(li, msI);
        vMinima = std::min(vMinima, vI);
        const double giroI = GiroMaximo(vI, coche.Bot, p1.Tirones, p1.Mojado) * msI / 30;
        giro += giroI / 2;
        if (li >= kCuerdaMinima && vMinima >= kVelocidadGiroLibre) {
            const double permitido = giro * M_PI / 180 + holgura(li, msI) + holgura(ln, msN);
            if (Diferencia(Angulo(p1.X - p0.X, p1.Y - p0.Y), rumboN) > permitido) return PasoAgarre;
        }
        giro += giroI / 2;
    }
    return std::nullopt;
}

bool JuezPartida::VigilarPosicion(TCoche& coche, double x, double y, int lapso) {
    if (!EsServidor() || coche.Local) return true;
    Crono& k = cronos_[coche.IDCoche];
    const double ahora = plat::Now();
    const double cx = x + coche.MitadImagen, cy = y + coche.MitadImagen;
    const double reloj = RelojDe(coche.IDCoche, lapso);
    const bool enLote = lapso > 0 && canal_.EnLote();
    if (!k.ConPosicion) return PrimeraTrasRelevo(k, coche, cx, cy, reloj, ahora);
    Recorrido r;
    std::optional<MotivoPaso> motivo = JuzgarPaso(k, coche, cx, cy, ahora, reloj, enLote, r);
    if (!motivo) motivo = JuzgarCarril(k, coche, cx, cy, ahora, reloj, r);
    if (motivo) {
        // A step no car makes: it is not taken, and the car stands where its
        // path allowed, seen through, for a moment. A second one running
        // breaks its path: its positions are judged from where they went,
        // as a car of unknown speed, until they hold on their own.
        ++PasosImposibles;
        ++PasosImposiblesPor[*motivo];
        Quejarse(coche, Queja::Paso, *motivo);
        k.UltimoImposible = ahora;
        k.DichoX = cx, k.DichoY = cy;
        if (!k.Retenido) {
            k.Retenido = true;
            k.Roto = false;
            return false;
        }
        k.Roto = true;
        ReiniciarTraza(k, coche, cx, cy, reloj, ahora);
        return false;
    }
    // A held car is taken back by a step possible from where it stands (a
    // glitch), or once its own path holds again where the reach rule puts it.
    bool tomado = true;
    if (k.Retenido) {
        k.DichoX = cx, k.DichoY = cy;
        tomado = !k.Roto || Retomar(k, coche, cx, cy, ahora);
        if (tomado) k.Retenido = k.Roto = false;
        else {
            ++PosicionesRetenidas;
            Quejarse(coche, Queja::Retenida);
        }
    }
    if (tomado && k.Traslucido) {
        k.Traslucido = !Despejado(coche, cx, cy);
        if (k.Traslucido) coche.TiempoLAG = std::max(coche.TiempoLAG, kFantasmaMs);
    }
    // The path goes on from here, its least clock with it.
    Tramo tramo{k.X, k.Y, k.Vista, k.Nivel, cx, cy, ahora};
    tramo.Menos0 = k.Menos;
    ContarMenos(k, coche, r.Equivalente);
    tramo.Menos1 = k.Menos;
    const double relojAntes = k.Reloj;
    if (!r.Quieto) {
        k.XAntes = k.X, k.YAntes = k.Y, k.VistaAntes = k.Vista;
        k.X = cx, k.Y = cy;
    }
    k.Vista = ahora, k.Reloj = reloj;
    k.VelocidadSuelo = r.VelocidadSuelo;
    k.Nivel = r.Nivel;
    if (tomado) k.TomadaX = k.X, k.TomadaY = k.Y, k.TomadaVista = ahora, k.TomadaNivel = k.Nivel;
    k.CodigoAnterior = r.CodigoAnterior;
    TrazaPasos& tr = k.Traza;
    double rx = 0, ry = 0;
    Rumbo(tr, cx, cy, rx, ry);
    const bool contacto = EnContacto(coche, cx, cy), topado = contacto && EnContacto(coche, cx, cy, rx, ry);
    k.TramoLibre = k.TramoLibre && !r.CercaMuro && !contacto;
    k.TramoTirones = k.TramoTirones || r.Tirones;
    k.TramoMojado = k.TramoMojado || r.Mojado;
    k.TramoFrenable = k.TramoFrenable && !r.CercaMuro && !topado && !r.Tirones && !r.Boxes;
    const bool punto = !r.Quieto && (tr.N == 0 || std::hypot(cx - tr.P[tr.N - 1].X, cy - tr.P[tr.N - 1].Y) >= kCuerdaMinima);
    if (punto) {
        PuntoPaso nuevo{cx, cy, reloj, MsDeDias(ahora), k.TramoLibre, k.TramoTirones, k.TramoMojado};
        nuevo.Frenable = k.TramoFrenable;
        nuevo.Dicho = relojes_[coche.IDCoche].Dicho;
        tr.Poner(nuevo);
        k.TramoLibre = k.TramoFrenable = true;
        k.TramoTirones = k.TramoMojado = false;
    }
    // The speed it may have now: what its engine gave it since, and no more
    // than its path of the last moments shows (an engine's push on top);
    // and the least: what its brakes left it since, and no less than its
    // path shows (its brakes' hardest on the way). A car pushed by another,
    // thrown back by a wall, on ground that slows it or in the pit lane
    // may have any speed its engine allows.
    const LimitesCoche& l = Limites();
    const size_t b = coche.Bot ? 1 : 0;
    const double a = l.Aceleracion[b] / 30, frenada = l.Frenada[b] / 30;
    const double transcurrido = std::max(0.0, reloj - relojAntes);
    double impulso = std::min(l.Tope[b], k.Impulso + a * transcurrido);
    double lento = std::max(0.0, k.Lento - frenada * transcurrido);
    const TCircuito& c = s_.CircuitoActual();
    const double q = PasoPosicion(c.Ancho, c.Alto) + 0.5;
    // Over the last stretch of its path long enough to tell: the fastest
    // it may end having covered that much (from a standstill if that much
    // is little), over the least time its batches told, and the slowest
    // (braking all the way), over the most.
    double camino = std::hypot(cx - tr.P[tr.N - 1].X, cy - tr.P[tr.N - 1].Y);
    const double dicho = relojes_[coche.IDCoche].Dicho;
    for (size_t i = tr.N; i-- > 0;) {
        const double ventana = reloj - tr.P[i].Reloj, corta = dicho - tr.P[i].Dicho;
        if (corta >= kVentanaImpulsoMs) {
            const double mas = (camino + 2 * q) * kUnidadesPorPxMs, menos = (camino - 2 * q) * kUnidadesPorPxMs;
            impulso = std::min(impulso, mas >= a * corta * corta / 2 ? mas / corta + a * corta / 2
                                                                      : std::sqrt(2 * a * mas));
            lento = std::max(lento, menos / ventana - frenada * ventana / 2);
            break;
        }
        if (i == 0 || !tr.P[i].Libre) break;
        camino += std::hypot(tr.P[i].X - tr.P[i - 1].X, tr.P[i].Y - tr.P[i - 1].Y);
    }
    if (contacto || r.CercaMuro || r.Tirones || r.Boxes) impulso = l.Tope[b];
    if (topado || r.CercaMuro || r.Tirones || r.Boxes) lento = 0;
    k.Impulso = impulso;
    k.Lento = lento;
    if (punto) tr.P[tr.N - 1].Lento = lento;
    // What is left of its reach carries on as far as its positions may run
    // ahead of its clock (the rounding of the times its batches tell).
    k.Margen = std::min(k.Margen, Alcance(impulso, juez::kAdelantoMs, l.Tope[b], a));
    k.MargenTope = std::min(k.MargenTope, Alcance(l.Tope[b], juez::kAdelantoMs, l.Tope[b], a));
    // A held car's lines count once it is taken again, by the way its reach took.
    if (tomado) {
        AnotarLineas(k, r.Lineas, tramo);
        AnclarInicio(k, coche, r.Lineas, tramo);
        VigilarEncima(k, coche, cx, cy, ahora);
    }
    return tomado;
}

void JuezPartida::AnotarLineas(Crono& k, const std::vector<unsigned>& lineas, const Tramo& tramo) {
    const LineasCircuito& puntos = Lineas();
    bool meta = false, parcial = false;
    for (unsigned linea : lineas) {
        if (linea >= 4 || puntos.Puntos[linea].empty()) continue;
        if ((1u << linea) & kMeta) k.PasoMeta = tramo.Vista1;
        ((1u << linea) & kMeta ? meta : parcial) = true;
        k.Pasadas |= 1u << linea;
        k.Cruces[linea] = tramo;
        // The lap's splits count in their order: the second after the first.
        if (linea == 2 && !(k.PasadasVuelta & 2u)) continue;
        k.PasadasVuelta |= 1u << linea;
    }
    // One step passes a line once, however many of its codes it crossed.
    k.Metas += meta;
    k.Parciales += parcial;
}

void JuezPartida::ReiniciarTraza(Crono& k, const TCoche& coche, double cx, double cy, double reloj, double ahora) {
    const double tope = VelocidadAlcanzable(coche.Bot);
    ContarMenos(k, coche);
    k.X = cx, k.Y = cy, k.Vista = k.Recarga = ahora, k.Reloj = k.RelojRecarga = reloj;
    k.VistaAntes = 0;
    k.Margen = k.Credito = k.MargenTope = k.CreditoTope = 0;
    k.Impulso = tope;
    k.Lento = 0;
    k.Carril = {};
    k.Traza = TrazaPasos{};
    k.Traza.Poner({cx, cy, reloj, MsDeDias(ahora), true, false, false});
    k.Traza.P[k.Traza.N - 1].Dicho = relojes_[coche.IDCoche].Dicho;
}
