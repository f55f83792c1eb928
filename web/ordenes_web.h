#pragma once
// The reply commands of the player login and the lap-time upload: "##"
// removes the current circuit and its ghost laps, "$$" the local player's
// profile and his ghost laps of the circuit. Names are bare names inside
// their data folders; links inside are removed, never followed.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/paths.h"

struct TContextoOrdenes {
    plat::BaseFolder Base;
    std::string Circuito;  // the current circuit's folder name
    std::string Piloto;    // the local player's driver name
    // The circuit's ghost-lap files as the players page listed them.
    std::vector<std::string> FantasmasCircuito;
    // The car's three ghost-lap best times of the circuit back to no time.
    std::function<void()> OlvidarTiempos;
    std::function<void()> CargarIndiceCircuitos;
    std::function<void(const std::string& circuito)> CargarVueltasFantasma;
};

// Runs the commands the reply holds (see LeerOrdenesWeb); what cannot be
// deleted is passed over.
void EjecutarOrdenesWeb(std::string_view respuesta, const TContextoOrdenes& contexto);
