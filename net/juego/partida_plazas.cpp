// The host's places: which cars hold one, which peer plays, how many cars
// one address may bring, and room made for a newcomer's car from places
// that nobody uses (a car out of the game, or one that never moved).
#include <algorithm>

#include "net/juego/partida_red.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"

bool PartidaRed::OcupaPlaza(const TCoche& c) const {
    if (!EsServidor() || c.Local || s_.ModoJuego == 3) return true;
    // Out of the game (its driver left, lost his link, or was removed): kept
    // for the results, but nobody drives it.
    if (c.EstadoRedCoche == RedFuera) return false;
    // A car that has not moved since it came, or since the session began,
    // for as long as the transport keeps a silent peer, is nobody's game.
    const double ahora = plat::Now();
    double desde = inicioSesion_;
    if (const auto l = llegadas_.find(c.IDCoche); l != llegadas_.end()) desde = std::max(desde, l->second);
    if (const auto a = actividad_.find(c.IDCoche); a != actividad_.end()) desde = std::max(desde, a->second);
    return (ahora - desde) * rtl::MSecsPerDay < kQuietoMs;
}

int PartidaRed::PlazasLibres() const {
    const auto ocupadas = std::count_if(s_.ListaCoches.begin(), s_.ListaCoches.end(),
                                        [this](const TCoche* c) { return OcupaPlaza(*c); });
    return std::max(0, MaxJugadores - static_cast<int>(ocupadas));
}

bool PartidaRed::EquipoConCoche(int equipo) const {
    return std::any_of(s_.ListaCoches.begin(), s_.ListaCoches.end(),
                       [this, equipo](const TCoche* c) { return c->IDEquipo == equipo && OcupaPlaza(*c); });
}

void PartidaRed::SeguirSesion() {
    if (s_.TipoSesion == sesionVista_) return;
    sesionVista_ = s_.TipoSesion;
    inicioSesion_ = plat::Now();
}

void PartidaRed::AnotarActividad(int coche) {
    if (EsServidor()) actividad_[coche] = plat::Now();
}

bool PartidaRed::CabeCocheDeDireccion(int emisor) const {
    if (!EsServidor() || emisor == canal_.IdPropio()) return true;
    const std::string direccion = canal_.DireccionEquipo(emisor);
    if (direccion.empty()) return true;
    const auto deLaDireccion = std::count_if(s_.ListaCoches.begin(), s_.ListaCoches.end(), [&](const TCoche* c) {
        return c->IDEquipo != canal_.IdPropio() && OcupaPlaza(*c) && canal_.DireccionEquipo(c->IDEquipo) == direccion;
    });
    return deLaDireccion < MaxCochesPorDireccion();
}

bool PartidaRed::HacerSitio() {
    if (!EsServidor()) return false;
    // Out cars first (their drivers are gone); then the idle car of the
    // address with most idle cars; then the one idle longest.
    std::map<std::string, int> quietos;
    for (const TCoche* c : s_.ListaCoches)
        if (!OcupaPlaza(*c) && c->EstadoRedCoche != RedFuera) ++quietos[canal_.DireccionEquipo(c->IDEquipo)];
    auto ultima = [this](const TCoche& c) {
        double t = 0;
        if (const auto l = llegadas_.find(c.IDCoche); l != llegadas_.end()) t = std::max(t, l->second);
        if (const auto a = actividad_.find(c.IDCoche); a != actividad_.end()) t = std::max(t, a->second);
        return t;
    };
    const TCoche* elegido = nullptr;
    for (const TCoche* c : s_.ListaCoches) {
        if (OcupaPlaza(*c)) continue;
        if (!elegido) {
            elegido = c;
            continue;
        }
        const bool fa = c->EstadoRedCoche == RedFuera, fb = elegido->EstadoRedCoche == RedFuera;
        if (fa != fb) {
            if (fa) elegido = c;
            continue;
        }
        const int qa = quietos[canal_.DireccionEquipo(c->IDEquipo)], qb = quietos[canal_.DireccionEquipo(elegido->IDEquipo)];
        if (qa != qb) {
            if (qa > qb) elegido = c;
            continue;
        }
        if (ultima(*c) < ultima(*elegido)) elegido = c;
    }
    if (!elegido) return false;
    const int coche = elegido->IDCoche;
    // Everyone deletes it, so every table has the room.
    canal_.Enviar(0, TramaQuitar(coche, '3'), false);
    QuitarJugador(coche, '3', true);
    return true;
}
