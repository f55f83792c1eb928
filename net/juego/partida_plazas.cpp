// The host's places: which cars hold one, and room made for a newcomer's car
// from places that nobody uses. A driver with results keeps his car and what
// it ran, whatever his program does now; one who ran a whole lap keeps it in
// his garage, and on the track while he drives his session; a car that
// stands (placing it is no driving) holds its place only for a while, and a car whose
// program is gone holds none unless it has results to keep. Places are the
// game's, not an address's nor a link's: many programs behind one address
// each bring the cars they drive, and a process with many links holds no
// more than the cars it keeps driving.
#include <algorithm>
#include <cmath>

#include "net/juego/partida_red.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"

bool PartidaRed::GuardaResultado(const TCoche& c) const {
    if (c.MejorVueltaClasificacion < LimiteTiempoValido) return true;
    if (std::find(s_.OrdenLlegada.begin(), s_.OrdenLlegada.end(), &c) != s_.OrdenLlegada.end()) return true;
    if (s_.TipoSesion != SesionCarreraEnCurso && s_.TipoSesion != SesionFinalizada) return false;
    // In the race: a car that ran a lap or crossed a line, and one that
    // stands on the grid or drives.
    if (c.Vueltas > 0 || !c.ListaVueltasCarrera.empty()) return true;
    return c.EstadoRedCoche != RedNoColocado && c.EstadoRedCoche != RedFuera;
}

bool PartidaRed::OcupaPlaza(const TCoche& c) const {
    if (!EsServidor() || c.Local || s_.ModoJuego == 3) return true;
    if (GuardaResultado(c)) return true;
    // Out of the game (its driver left, lost his link, or was removed): nobody drives it.
    if (c.EstadoRedCoche == RedFuera) return false;
    if (canal_.EnlaceCaido(c.IDEquipo)) return false;
    // In his garage between runs: a driver who ran, whatever he reads there
    // and for how long, back from a dead program or under a new host too.
    if (c.EstadoRedCoche == RedNoColocado && Corrio(c)) return true;
    const double ahora = plat::Now();
    auto dentro = [ahora](double desde, double ms) { return (ahora - desde) * rtl::MSecsPerDay < ms; };
    const auto a = actividad_.find(c.IDCoche);
    if (a == actividad_.end() || a->second.condujo == 0) {
        const auto l = llegadas_.find(c.IDCoche);
        return l == llegadas_.end() || dentro(l->second, kQuietoMs);
    }
    const Actividad& v = a->second;
    // One whose drive made no whole lap (a line or two crossed and back in
    // his box), for a while: lines alone are cheap to keep a place with.
    if (c.EstadoRedCoche == RedNoColocado) return dentro(v.condujo, kGarajeMs);
    return dentro(v.condujo, kQuietoMs) && dentro(v.linea, kSinLineaMs);
}

bool PartidaRed::Corrio(const TCoche& c) const {
    // A lap goes in a session's list only once the host took its line after
    // both splits of it; the lists last the weekend.
    return GuardaResultado(c) || !c.ListaVueltasPractica.empty() || !c.ListaVueltasClasificacion.empty() ||
           !c.ListaVueltasCarrera.empty();
}

void PartidaRed::TomarPlazas() {
    if (!EsServidor()) return;
    const double ahora = plat::Now();
    for (const TCoche* c : s_.ListaCoches) {
        if (c->Local || c->EstadoRedCoche == RedFuera) continue;
        colocaciones_[c->IDCoche] = {c->X, c->Y};
        actividad_[c->IDCoche] = {ahora, ahora};
    }
}

int PartidaRed::PlazasLibres() const {
    const auto ocupadas = std::count_if(s_.ListaCoches.begin(), s_.ListaCoches.end(),
                                        [this](const TCoche* c) { return OcupaPlaza(*c); });
    return std::max(0, MaxJugadores - static_cast<int>(ocupadas));
}

int PartidaRed::CochesDelPrograma(int equipo) const {
    return static_cast<int>(std::count_if(s_.ListaCoches.begin(), s_.ListaCoches.end(), [&](const TCoche* c) {
        return c->IDEquipo == equipo && !c->Local && !idos_.count(c->IDCoche) &&
               (c->EstadoRedCoche != RedFuera || GuardaResultado(*c));
    }));
}

bool PartidaRed::EquipoConCoche(int equipo) const {
    return std::any_of(s_.ListaCoches.begin(), s_.ListaCoches.end(), [this, equipo](const TCoche* c) {
        return c->IDEquipo == equipo && (c->Local || (c->EstadoRedCoche != RedFuera && !idos_.count(c->IDCoche)));
    });
}

void PartidaRed::AnotarColocacion(const TCoche& c) {
    if (!EsServidor() || c.Local) return;
    // Where the driving is measured from: a car placed again starts afresh.
    colocaciones_[c.IDCoche] = {c.X, c.Y};
    // A driver who ran starts another run: placing a car that never ran is no driving.
    if (Corrio(c)) {
        Actividad& v = actividad_[c.IDCoche];
        v.condujo = v.linea = plat::Now();
    }
}

void PartidaRed::AnotarConduccion(const TCoche& c, double x, double y) {
    if (!EsServidor() || c.Local) return;
    const auto p = colocaciones_.find(c.IDCoche);
    if (p == colocaciones_.end()) return;
    if (std::hypot(x - p->second.first, y - p->second.second) < kDistanciaConducida) return;
    // Each stretch covered counts once: from here the next is measured.
    p->second = {x, y};
    Actividad& v = actividad_[c.IDCoche];
    v.condujo = plat::Now();
    if (v.linea == 0) v.linea = v.condujo;
}

void PartidaRed::AnotarLinea(const TCoche& c) {
    if (!EsServidor() || c.Local) return;
    Actividad& v = actividad_[c.IDCoche];
    v.condujo = v.linea = plat::Now();
}

bool PartidaRed::HacerSitio() {
    if (!EsServidor()) return false;
    // Out cars first (their drivers are gone); then cars whose program is
    // gone; then cars that never drove; the one that came first of each.
    auto clase = [this](const TCoche& c) {
        if (c.EstadoRedCoche == RedFuera) return 0;
        return canal_.EnlaceCaido(c.IDEquipo) ? 1 : 2;
    };
    auto llegada = [this](const TCoche& c) {
        const auto l = llegadas_.find(c.IDCoche);
        return l == llegadas_.end() ? 0.0 : l->second;
    };
    const TCoche* elegido = nullptr;
    for (const TCoche* c : s_.ListaCoches) {
        if (OcupaPlaza(*c)) continue;
        if (!elegido || clase(*c) < clase(*elegido) ||
            (clase(*c) == clase(*elegido) && llegada(*c) < llegada(*elegido)))
            elegido = c;
    }
    if (!elegido) return false;
    const int coche = elegido->IDCoche;
    // Everyone is told why the driver goes (his program is gone, or he
    // never took the track), then everyone deletes the car, so every table
    // has the room; an out driver was told of when he went.
    const int k = clase(*elegido);
    if (k > 0) {
        const char motivo = k == 1 ? '2' : '1';
        canal_.Enviar(0, TramaQuitar(coche, motivo), false);
        QuitarJugador(coche, motivo, false);
    }
    if (CochesPorID[static_cast<size_t>(coche)]) {
        canal_.Enviar(0, TramaQuitar(coche, '3'), false);
        QuitarJugador(coche, '3', true);
    }
    return true;
}

void PartidaRed::OlvidarPartida() {
    llegadas_.clear();
    direcciones_.clear();
    idos_.clear();
    huellas_.clear();
    numerosDados_.clear();
    actividad_.clear();
    colocaciones_.clear();
    herencias_.clear();
    juez_.OlvidarPartida();
    paradas_.OlvidarTodo();
    sinEco_.clear();
    delHueco_.clear();
    sinVolver_.clear();
    salidasDevueltas_.clear();
    sinServidorHasta_ = 0;
    reenviarTiempos_ = false;
    votantes_.clear();
    ComentarioServidor.clear();
    BannerServidor.clear();
    imagenesPendientes_.clear();
    estadoRecibido_.clear();
    NumerosAsignados.clear();
    PartidaEnInternet = false;
    sinSitio_.clear();
    sinRecord_.clear();
    paradasPendientes_.clear();
    rechazo_.clear();
}

double PartidaRed::ColocadoHace(int coche) const {
    const auto c = colocadas_.find(coche);
    return c == colocadas_.end() ? 1e18 : (plat::Now() - c->second) * rtl::MSecsPerDay;
}
