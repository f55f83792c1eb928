#pragma once
// The sponsored events of the main menu: the list of the day, the event and
// login dialog, the registration on the service, the circuit (or the offer
// to download it) and the set-up of the whole game for the event.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/paths.h"
#include "web/campeonatos_sulka.h"
#include "web/reglas_sulka.h"
#include "web/servicios_web.h"

class TClienteWeb;

// What the game is set to for the event, worked out from the event and
// the registration; the main form applies it.
struct TPartidaSulka {
    const TCampeonatosSulka* Evento = nullptr;
    int IndiceCircuito = -1;         // in the circuit catalogue
    int PrimerCircuitoVisible = 0;   // two before it, wrapping round
    std::array<int16_t, 7> Limites{};
    bool SetUpsBloqueados = false;
    bool Contrarreloj = false;       // a mode other than "R"
    std::string Jugador;             // the account name in upper case: the profile
    std::string Nick;                // the sponsor's nick for the player's car
};

struct TEntornoSulka {
    TServiciosWeb Servicios;
    std::string CodigoIdioma = "es";
    // The circuit catalogue's folder names.
    std::vector<std::string> Circuitos;
    // The base folder (ghost laps of the day and week are deleted in it).
    const plat::BaseFolder* Base = nullptr;
    std::function<bool()> Ocupado;
    std::function<void()> ProcesarMensajes;
    // The game modes of the circuits page.
    std::function<void()> ModoCampeonato, ModoCarrera;
    // The event and login dialog: OK gives the event chosen and the
    // account name as typed and the sponsor's nick.
    std::function<bool(std::vector<TCampeonatosSulka>& lista, const TCampeonatosSulka*& elegido,
                       std::string& usuario, std::string& nick)>
        ElegirEvento;
    // Sets the game up for the event (circuit, sessions, options, limits,
    // weather, banner, profile).
    std::function<void(const TPartidaSulka&)> PrepararPartida;
};

enum class TFinSulka { SinLista, Cancelado, SinRegistro, SinCircuito, Descarga, Preparado };

// The whole flow. `estado` is the program's championship state: set only
// once the player is registered and the circuit is there; any failure
// leaves no event behind and returns to race mode.
TFinSulka AbrirCampeonatosSulka(TEntornoSulka& e, TEstadoSulka& estado, TClienteWeb& cliente);

// Posts the sponsor's account check (name and password in the form body).
std::string EnviarCuentaSulka(TClienteWeb& cliente, const TCampeonatosSulka& evento, const std::string& usuario,
                              const std::string& clave);

// Deletes the player's ghost laps of the day and of the week on the circuit
// (names matched without regard to case); a missing file is no error.
void BorrarFantasmasSulka(const plat::BaseFolder& base, const std::string& circuito, const std::string& usuario);
