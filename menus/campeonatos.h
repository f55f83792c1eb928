#pragma once
// The championships the web service publishes for hosted games: the reply
// of "leercampeonatos.php" read into championships with their races, and
// the set-up limits a chosen race imposes on every car.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>
#include "platform/core/hook_list.h"
#include "web/datos_campeonatos.h"

struct LecturaCampeonatos {
    bool SinRespuesta = false;  // empty reply: m43
    std::vector<TCampeonatos> Campeonatos;
    int Erroneos = 0;           // championships dropped as malformed: m160 each
};

// Reads the reply; always ends, whatever the text.
LecturaCampeonatos LeerCampeonatos(std::string_view respuesta);

// The limits of the garage set-up (the wings, traction and ABS sliders run
// 1..64: a published value up to 200 is scaled by 0.64, at least 1).
struct LimitesCampeonato {
    int16_t Kers = 201, Relacion = 201, Direccion = 201, Traccion = 201, ABS = 201, Ruedas = 201, Gasolina = 201;
    // The set-up lock: on unless every value is free.
    bool Bloqueados = false;
};
LimitesCampeonato CalcularLimites(const TCarrerasCampeonatos& carrera);

// The addresses a reply names that later carry the user's name or password
// are kept only over https or on the web service's own host; the others
// are emptied. False when one was emptied.
bool AsegurarDirecciones(TCampeonatos& c, std::string_view base);

// The request's address relative to the web base (before EscaparUrl).
std::string PeticionCampeonatos(std::string_view codigoIdioma);

// What championship mode asks of the rest of the program: the reply of the
// list request (empty when none came) and the user's choice of
// championship and race (false when cancelled).
struct ServiciosCampeonato {
    std::function<std::string()> PedirLista;
    std::function<bool(const std::vector<TCampeonatos>& lista, int& campeonato, int& carrera)> Elegir;
};

#define GANCHOS_SERVICIOS_CAMPEONATO(X) \
    X(PedirLista) \
    X(Elegir)
HOOK_LIST(ServiciosCampeonato, GANCHOS_SERVICIOS_CAMPEONATO);
// The program's own: the web client and the championship dialog.
ServiciosCampeonato& ServiciosCampeonatoActuales();
