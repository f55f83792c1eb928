// What a host takes from its peers only after checking it: a lap or split
// time on its own count of the car's crossings, its own clock, the car's
// reported positions and the circuit's floor.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "engine/circuito/circuito.h"
#include "engine/circuito/circuito_carrera.h"
#include "engine/circuito/circuito_superficies.h"
#include "engine/coche/bloques_setup.h"
#include "engine/coche/constantes_fisica.h"
#include "engine/comun/codigo_numeros.h"
#include "engine/comun/tipos.h"
#include "net/juego/juez_partida.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"

namespace {

bool Valido(double t) { return t > 0 && t < LimiteTiempoValido; }
// A time as the lap-time code keeps it: whole milliseconds.
double Q(double t) { return DecodificarTiempo(CodificarTiempo(t)); }
double Ms(double dias) { return dias * rtl::MSecsPerDay; }

// A line's cells kept for the distance to it (no line is that big; a
// painted area is not a line).
constexpr size_t kMaxPuntosLinea = 4096;
// A position may come this long after the claim of the line it passes:
// the time goes at once, positions in the next batch (on its way, and
// ahead of the car's clock).
constexpr double kVentanaLineaMs = juez::kEnCaminoMs + juez::kAdelantoMs;

int Byte(std::string_view p, size_t i) { return i < p.size() ? DecodificarByte(p[i]) : 0; }

// A claim of the gap a change of host left in a car's watch (its moment on
// the host's clock; 0: none): for as long as it is judged, the watch's
// positions are the gap's and its clock is the claim's moment, the claim's
// passes moving the gap's position; a claim at or after the car's return
// ends the gap.
template <class Crono>
class GuardaHueco {
public:
    GuardaHueco(Crono& k, double momento, double& ahora) : k_(k) {
        if (momento <= 0 || !k.Hueco) return;
        if (k.HuecoFin > 0 && momento >= k.HuecoFin) {
            k.Hueco = false;
            return;
        }
        activo_ = true;
        ahora = std::clamp(momento, k.HuecoVista, ahora);
        std::swap(k.X, k.HuecoX);
        std::swap(k.Y, k.HuecoY);
        std::swap(k.Vista, k.HuecoVista);
        conPosicion_ = k.ConPosicion;
        pasadas_ = k.Pasadas;
        k.ConPosicion = true;
    }
    ~GuardaHueco() {
        if (!activo_) return;
        std::swap(k_.X, k_.HuecoX);
        std::swap(k_.Y, k_.HuecoY);
        std::swap(k_.Vista, k_.HuecoVista);
        k_.ConPosicion = conPosicion_;
        k_.Pasadas = pasadas_;
    }
    GuardaHueco(const GuardaHueco&) = delete;
    GuardaHueco& operator=(const GuardaHueco&) = delete;
    bool Activo() const { return activo_; }

private:
    Crono& k_;
    bool activo_ = false, conPosicion_ = false;
    unsigned pasadas_ = 0;
};

}  // namespace

double JuezPartida::SueloVuelta() const {
    // The best lap the circuit brought as installed, whoever set it: a lap
    // taken since (a record set here, in any weekend or game) never moves it.
    const double mejor = s_.MejorVueltaTomada();
    return Valido(mejor) ? kSueloVuelta * mejor : 0;
}

const JuezPartida::LineasCircuito& JuezPartida::Lineas() const {
    const TCircuito& c = s_.CircuitoActual();
    const std::string clave = c.Directorio + '\n' + c.CRC + '\n' + std::to_string(c.Ancho) + 'x' + std::to_string(c.Alto) +
                              '\n' + std::to_string(c.Suelo.size());
    if (lineas_.Clave == clave) return lineas_;
    lineas_ = LineasCircuito{};
    lineas_.Clave = clave;
    if (c.Suelo.size() < CeldasRejilla) return lineas_;
    const int columnas = std::min(ColumnasRejilla, c.Ancho / 4 + 1), filas = std::min(FilasRejilla, c.Alto / 4 + 1);
    for (int x = 0; x < columnas; ++x)
        for (int y = 0; y < filas; ++y) {
            const char codigo = static_cast<char>(std::tolower(c.SueloEn(x, y)));
            if (codigo == 0) continue;
            for (size_t k = 0; k < 4; ++k)
                if (std::strchr(kCodigosLinea[k], codigo) && lineas_.Puntos[k].size() < kMaxPuntosLinea)
                    lineas_.Puntos[k].emplace_back(x * 4 + 2, y * 4 + 2);
        }
    return lineas_;
}

void JuezPartida::ReiniciarCrono(int coche) {
    Crono& k = cronos_[coche];
    // A car held where its path allowed is seen as any other from now.
    TCoche* c = s_.CochePorID(coche);
    if (k.Retenido && c && !c->Local) c->TiempoLAG = 0;
    const int desfase = k.Desfase;
    const bool numerado = k.Numerado, sigue = k.Sigue;
    const unsigned metas = k.Metas, parciales = k.Parciales;
    const double menos = k.Menos, dichoMenos = k.DichoMenos;
    k = Crono{};
    k.Metas = metas, k.Parciales = parciales;
    k.Menos = menos, k.DichoMenos = dichoMenos;
    k.Desfase = desfase;
    k.Numerado = numerado;
    k.Sigue = sigue;
}

bool JuezPartida::TiempoCreible(const TCoche& coche, std::string& p) {
    pasoLinea_ = 0;
    if (p.size() <= 8) return true;  // too short to apply: nothing is taken anyway
    // A race set and not started takes no time at all.
    if (s_.TipoSesion == SesionCarreraEnCurso && s_.InicioCarrera == 0) return false;
    int tipo = Byte(p, 0);
    const int numero = Byte(p, 1);
    const double t = DecodificarTiempo(std::string_view(p).substr(2, 3));
    const double linea = DecodificarTiempo(std::string_view(p).substr(5, 3));
    double ahora = plat::Now();
    Crono& k = cronos_[coche.IDCoche];
    const int cuenta = coche.Vueltas;
    auto rechazar = [&] {
        ++TiemposRechazados;
        // The line the host knows the claim for, or none of them.
        Quejarse(coche, Queja::Vuelta, tipo >= 0 && tipo <= 3 ? tipo : -1);
        return false;
    };
    if (tipo < 0 || tipo > 3) return rechazar();
    // A car held where its path allowed passes no line until the reach
    // rule takes it again.
    if (!RetomarDicho(k, coche, ahora)) return rechazar();

    // The race time at the line, by the host's clock: the claim may lag it
    // by the delivery of the lights and of itself, however long a stall of
    // either side made that (the host keeps its own time at the line), but
    // never run ahead of it.
    const bool carrera = (s_.TipoSesion == SesionCarreraEnCurso || s_.TipoSesion == SesionFinalizada) && s_.InicioCarrera != 0;
    // A crossing made while the game changed hosts, told again to this new
    // one: judged at its own moment, from where the car was known last in
    // the gap; no position shows its path, so the lines it claims in order
    // are the path, each reachable at the car's top speed from the last.
    // Outside the race a claim tells no moment of its own: its lap's start
    // as this host knows it and the time it claims on that lap (a later
    // moment, with more reach, is a slower lap).
    double dicho = 0;
    if (carrera) dicho = s_.InicioCarrera + linea;
    else if (k.Inicio > 0 && tipo >= 0 && tipo <= 2 && Valido(t)) dicho = k.Inicio + t;
    // An untimed line (an out lap's), or one on a lap whose start this host
    // never learnt, tells no moment: while the car's positions since the
    // take-over have passed no line, it was crossed in the gap, at the
    // latest as the car came back. The lap it begins ran through the
    // hand-over (no best lap nor record), so that late start gains nothing.
    const bool sinMomento = !carrera && dicho == 0 && k.Hueco && k.Metas + k.Parciales == 0;
    if (sinMomento) dicho = k.HuecoFin > 0 ? k.HuecoFin - 1 / rtl::MSecsPerDay : ahora;
    const GuardaHueco hueco(k, k.Hueco ? dicho : 0, ahora);
    double enLinea = carrera ? Q(ahora - s_.InicioCarrera) : linea;
    if (carrera && Ms(linea - enLinea) > juez::kSilencioMs) return rechazar();
    // Read just after the host's own loop stood: the car crossed while it
    // stood, at the moment it claims, no earlier than the stall began; the
    // host's clock at the reading would put the stall on the car's race.
    const bool parada = carrera && silencioHasta_ > 0 && Ms(ahora - silencioHasta_) <= juez::kEnCaminoMs &&
                        linea < enLinea && Ms(enLinea - linea) <= ultimaParada_ + juez::kSilencioMs;
    if (parada) enLinea = linea;

    // How far the peer's numbers run ahead of the host's count. Before a
    // session's first crossing it counts from nothing too; a peer first
    // heard of here (a host that took the game over) tells by its first
    // claim how it numbers, which counts nothing.
    int desfase = (cuenta == 0 || k.Sigue) && k.Linea < 0 ? 0 : k.Desfase;
    if (!k.Numerado && tipo != 3) {
        const int esperado = cuenta + desfase + (tipo == 1 && k.Linea < 0 ? 1 : 0);
        if (numero > esperado) desfase += numero - esperado;
    }
    // A peer that took up the host's count from its echo numbers as the
    // host counts from then on.
    if (desfase > 0 && tipo != 3 && numero == cuenta) desfase = 0;
    const int propio = cuenta + desfase;  // the peer's number of the lap the host counts

    // Which line the claim is at, and whether it starts or goes on a lap:
    // a line the host takes on this lap (0), a lap crossing the host did not
    // see or did not take that starts the lap (1; before split 1: "otra"),
    // or nothing it takes.
    enum { Sigue, Empieza, Otra, Nada } caso = Nada;
    switch (tipo) {
        case 3: caso = k.Linea < 0 ? Empieza : Nada; break;
        case 1:
            if (numero == propio && k.Linea == 0) caso = Sigue;
            else if (numero == propio + 1) caso = Otra;
            break;
        case 2: caso = numero == propio && k.Linea == 1 ? Sigue : Nada; break;
        case 0:
            if (numero != propio) caso = Nada;
            else caso = k.Linea == 2 ? Sigue : Empieza;
            break;
    }
    if (caso == Nada) return rechazar();

    // The car's reported positions pass the line, or it could be there by
    // now from where they last put it: the point of the line nearest.
    const LineasCircuito& lineas = Lineas();
    const unsigned bits = caso == Otra ? 2u : tipo == 3 || tipo == 0 ? kMeta : 1u << tipo;
    bool sinCeldas = true;
    double cerca = 1e18, cx = k.X, cy = k.Y;
    for (unsigned b = 0; b < 4; ++b)
        if (bits & (1u << b))
            for (const auto& [x, y] : lineas.Puntos[b]) {
                sinCeldas = false;
                const double d = std::hypot(x - k.X, y - k.Y);
                if (d < cerca) cerca = d, cx = x, cy = y;
            }
    const bool alcanzada = sinCeldas || (!hueco.Activo() && (k.Pasadas & bits) != 0);
    if (!alcanzada) {
        // Since its last position, or since the moment its positions read
        // so far reach (a burst after a stall is read over a frame or two:
        // the host's time its batches have not told yet, beyond the slack):
        // never longer than the host's clock ran; over the ground, round
        // every wall. A claim beyond it holds the next one's search back a
        // while: a flood of them costs a search now and then.
        if (!k.ConPosicion) return rechazar();
        if (k.LineaLejos > 0 && Ms(ahora - k.LineaLejos) < juez::kMiradaMs) return rechazar();
        const auto r = relojes_.find(coche.IDCoche);
        const double atraso = r != relojes_.end() ? r->second.Saldo - juez::kEnCaminoMs : 0;
        const double desde = std::max({0.0, Ms(ahora - k.Vista), atraso});
        MapaAlcance::Camino camino;
        const bool dentro = AlAlcance(coche, k.Nivel, k.X, k.Y, ahora - desde / rtl::MSecsPerDay, cx, cy, ahora, &camino,
                                      kVentanaLineaMs);
        SondasRecorridas += camino.Sondas;
        if (!dentro) {
            k.LineaLejos = ahora;
            return rechazar();
        }
    }
    // The stretch that passed the line last, or the way from the last
    // position on, which has not passed it yet.
    Tramo tramo{k.X, k.Y, k.Vista, k.Nivel, 0, 0, 0, false};
    if (alcanzada && !sinCeldas)
        for (unsigned b = 0; b < 4; ++b)
            if ((bits & k.Pasadas & (1u << b)) && (!tramo.Llega || k.Cruces[b].Vista1 > tramo.Vista1)) tramo = k.Cruces[b];
    // No lap or split shorter than the car's own clock allows since its
    // lap started, from its positions either side of both lines: a claim
    // sooner is kept at the soonest, so it costs only what it would have
    // gained. In a race its moment at the line moves with it, no sooner
    // after the one its lap started at.
    double tc = t;
    if (caso == Sigue && !hueco.Activo() && !sinCeldas) {
        // (Less the millisecond the lap-time code rounds to.)
        const double menos = std::max(0.0, MenosVuelta(k, coche, bits, tramo) - 1) / rtl::MSecsPerDay;
        if (Valido(t) && t < menos) tc = Q(menos);
        if (carrera && k.InicioDicho > 0) dicho = std::max(dicho, k.InicioDicho + menos);
        else if (!carrera && dicho > 0) dicho = k.Inicio + tc;
        if (parada) enLinea = std::max(enLinea, Q(dicho - s_.InicioCarrera));
    }
    // When it crossed: the moment it claims, if its positions could pass
    // the line then (from the last one before it, on to the first after
    // it); else when the host read the claim. Not so across a host's own
    // stall (its positions landed at once after it) nor a hand-over's gap
    // (judged at the claim's moment already).
    double cruce = ahora;
    bool desmentido = false;
    if (!parada && !hueco.Activo() && dicho > 0 && dicho < ahora && !sinCeldas) {
        if (CruceAlAlcance(coche, tramo, bits, dicho)) cruce = dicho;
        else desmentido = true;
    }
    if (carrera && !parada) enLinea = Q(cruce - s_.InicioCarrera);

    // A lap counts when the host saw it last as long as the floor, and the
    // positions pass both splits on it at a speed the car reaches.
    const double suelo = SueloVuelta();
    if (caso == Sigue && tipo == 0) {
        const unsigned parciales = (lineas.Puntos[1].empty() ? 0u : 2u) | (lineas.Puntos[2].empty() ? 0u : 4u);
        const double inicio = k.InicioPronto > 0 ? k.InicioPronto : k.Inicio;
        if ((k.PasadasVuelta & parciales) != parciales || Ms(cruce - inicio) < Ms(suelo) - juez::kSilencioMs)
            return rechazar();
    }

    // Taken: what the claim says of where the car is and how the peer
    // numbers its laps holds from now.
    // Not just after the host's own loop stood: the positions the car sent
    // before this line, in the batches of the stall, are still being read
    // (the claim came apart from them) and go on from where it was.
    const bool trasParada = silencioHasta_ > 0 && Ms(ahora - silencioHasta_) <= juez::kEnCaminoMs;
    // A line of the gap with no moment puts the car there no later than it
    // was known last: it may have crossed long before it came back.
    if (!alcanzada && !trasParada) k.X = cx, k.Y = cy, k.Vista = sinMomento ? k.Vista : ahora;
    k.Desfase = desfase;
    k.Numerado = true;
    // The time the host saw pass since the lap started, against the claim.
    // A line read after the host's loop stood waited for it: that time the
    // car drove unseen and its claim holds it.
    Atender();
    // A claim whose positions deny the moment it tells is given back the
    // host's own stalls only: its own silence (the only peer's) is no
    // stall of the host.
    auto segunReloj = [&](double inicio) {
        const double parado = desmentido ? paradoPropio_ - k.PropioInicio : parado_ - k.ParadoInicio;
        return Valido(tc) && Ms(tc) >= Ms(cruce - inicio) - parado - juez::kSilencioMs;
    };
    int vueltas = cuenta;  // the host's count the sub-frame carries
    double tiempo = tc;
    const bool meta = !hueco.Activo() && (k.Pasadas & kMeta) != 0;
    pasoLinea_ = meta ? k.Metas : k.Metas + 1;
    const double pasoMeta = k.PasoMeta;
    if (!hueco.Activo()) k.Pasadas = 0;
    k.AnclaLineas = 0;
    // The finish line starts a lap the host times from here; on the car's
    // clock, from its first position past the line (yet to come when the
    // claim came first).
    auto nuevaVuelta = [&] {
        k.PasadasVuelta = 0;
        k.Linea = 0;
        k.Inicio = cruce;
        // Begun in the gap at no moment of its own: as early as the car was
        // known last there, for the floor.
        k.InicioPronto = sinMomento && hueco.Activo() ? std::min(k.Vista, cruce) : 0;
        k.InicioDicho = carrera && dicho > 0 ? dicho : 0;
        k.Ancla = -1;
        if (!hueco.Activo() && !sinCeldas) {
            k.AnclaLineas = bits;
            if (tramo.Llega && tramo.Menos1 >= 0) k.Ancla = tramo.Menos1 - MenosHastaLinea(coche, bits, tramo.X1, tramo.Y1);
        }
        k.ParadoInicio = parado_;
        k.PropioInicio = paradoPropio_;
        k.Cronometrada = true;
        k.Parcial = SinTiempo;
    };
    // The crossing that starts a lap after a reset counts as the car's own
    // program counts it: outside the race each run out of the box adds one
    // (a car sent back to its box drives out again); in a race only the
    // first of the session (off the grid or out of the box) and the first
    // of a driver back who goes on with his laps. A line the host refused
    // is no reset: it counts nothing.
    const bool fueraDeCarrera = s_.TipoSesion == SesionPracticas || s_.TipoSesion == SesionClasificacion;
    const bool cuentaSalida = cuenta == 0 || k.Sigue || (fueraDeCarrera && k.Linea < 0);
    switch (caso) {
        case Empieza:
            // After a reset the next crossing starts a lap; it counts as
            // on the car's own program.
            if (cuentaSalida) vueltas = cuenta + 1;
            else ++k.Desfase;
            k.Sigue = false;
            if (tipo == 0) {
                tipo = 3;
                tiempo = SinTiempo;
            }
            nuevaVuelta();
            break;
        case Otra:
            // A crossing the host did not take (before it, or after a reset):
            // this split goes on a lap whose start the positions may show.
            if (cuentaSalida) vueltas = cuenta + 1;
            else ++k.Desfase;
            k.Sigue = false;
            k.Cronometrada = meta && k.Cronometrada;
            k.Inicio = meta ? pasoMeta : cruce;
            k.InicioPronto = 0;
            k.Ancla = -1;
            k.InicioDicho = 0;
            k.ParadoInicio = parado_;
            k.PropioInicio = paradoPropio_;
            [[fallthrough]];
        case Sigue:
            if (tipo == 0) {
                const bool bien = k.Cronometrada && segunReloj(k.Inicio) && tc >= suelo &&
                                  (!Valido(k.Parcial) || tc >= k.Parcial);
                if (!bien) tiempo = SinTiempo;
                nuevaVuelta();
            } else {
                const bool bien = k.Cronometrada && segunReloj(k.Inicio) && (tipo == 1 || !Valido(k.Parcial) || tc >= k.Parcial);
                if (!bien) tiempo = SinTiempo;
                k.Cronometrada = bien;
                k.Linea = tipo;
                k.Parcial = tiempo;
                if (hueco.Activo()) k.PasadasVuelta |= 1u << tipo;
            }
            break;
        default: break;
    }
    if (Valido(t) && !Valido(tiempo)) ++TiemposSinCronometrar;
    else if (Valido(tiempo) && tiempo > t) ++TiemposCorregidos;
    // A finish crossed while nobody hosted begins a lap that ran through
    // the hand-over: no best lap nor record, told as the lap is counted.
    lineaDelHueco_ = hueco.Activo() && tipo == 0;
    p[0] = CodificarByte(static_cast<int16_t>(tipo));
    p[1] = CodificarByte(static_cast<int16_t>(vueltas));
    p.replace(2, 3, CodificarTiempo(tiempo));
    if (carrera) p.replace(5, 3, CodificarTiempo(enLinea));
    return true;
}

bool JuezPartida::CruceAlAlcance(const TCoche& coche, const Tramo& tramo, unsigned bits, double momento) {
    // The line's point on the way: the nearest to both ends.
    const LineasCircuito& lineas = Lineas();
    double cerca = 1e18, lx = 0, ly = 0;
    for (unsigned b = 0; b < 4; ++b)
        if (bits & (1u << b))
            for (const auto& [x, y] : lineas.Puntos[b]) {
                const double d = std::hypot(x - tramo.X0, y - tramo.Y0) + (tramo.Llega ? std::hypot(tramo.X1 - x, tramo.Y1 - y) : 0);
                if (d < cerca) cerca = d, lx = x, ly = y;
            }
    if (cerca >= 1e18) return false;
    // No sooner than the car was seen before it, no later than after it,
    // and within reach of both, over the ground: the slack counted once
    // each way (the claim's moment and a position's may be off by the
    // delivery of a message).
    const double holgura = juez::kEnCaminoMs / rtl::MSecsPerDay;
    if (momento + holgura < tramo.Vista0 || (tramo.Llega && momento - holgura > tramo.Vista1)) return false;
    MapaAlcance::Camino camino;
    bool dentro = AlAlcance(coche, tramo.Nivel, tramo.X0, tramo.Y0, tramo.Vista0, lx, ly, momento + holgura, &camino, 0);
    SondasRecorridas += camino.Sondas;
    if (dentro && tramo.Llega) {
        dentro = AlAlcance(coche, tramo.Nivel, lx, ly, momento - holgura, tramo.X1, tramo.Y1, tramo.Vista1, &camino, 0);
        SondasRecorridas += camino.Sondas;
    }
    return dentro;
}
