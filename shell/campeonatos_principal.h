#pragma once
// What the championship entries (the circuits page's championship button,
// the main menu's sponsored events, the Box page's standings picture) need
// of the menu pages and the session, as seams the pages fill when they
// exist. An unset seam is skipped.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include "platform/core/hook_list.h"

struct TSeamsCampeonatos {
    // The game-mode buttons of the circuits page.
    std::function<void()> ModoCarrera;       // sb_mjCarrera's handler
    std::function<void()> MostrarModoCampeonato;  // list, choice and apply of a championship race
    std::function<void()> MostrarInfoCircuito;
    // Network: this instance hosts an active session, published on the internet.
    std::function<bool()> AnfitrionPublicado;
    // True while a web page window exists.
    std::function<bool()> VentanaWebAbierta;
    // The sponsored event's set-up steps the pages own: circuit index and
    // first shown circuit, then load it (practice starts on a host).
    std::function<void(int indice, int primero)> CargarCircuitoSeleccionado;
    std::function<void()> MostrarModoCarrera, IniciarContrareloj, GenerarPrevisionMeteo, VaciarNavegador;
    std::function<void(bool bloqueados)> CargarSetUpCircuito;
    std::function<void()> ActualizarControlesSetUp;
    // The banner picture of the game (refreshed at once).
    std::function<void(const std::string& direccion)> PonerBanner;
    // The event's player: the profile of that (upper-case) name made when
    // missing (true when it was made), chosen as the only driver, and the
    // session's cars made from it; the nick goes on that car.
    std::function<bool(const std::string& jugador, const std::string& nick)> ElegirJugadorSulka;
};

#define GANCHOS_SEAMS_CAMPEONATOS(X) \
    X(ModoCarrera) \
    X(MostrarModoCampeonato) \
    X(MostrarInfoCircuito) \
    X(AnfitrionPublicado) \
    X(VentanaWebAbierta) \
    X(CargarCircuitoSeleccionado) \
    X(MostrarModoCarrera) \
    X(IniciarContrareloj) \
    X(GenerarPrevisionMeteo) \
    X(VaciarNavegador) \
    X(CargarSetUpCircuito) \
    X(ActualizarControlesSetUp) \
    X(PonerBanner) \
    X(ElegirJugadorSulka)
HOOK_LIST(TSeamsCampeonatos, GANCHOS_SEAMS_CAMPEONATOS);
