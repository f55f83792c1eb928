#pragma once
// The player's per-circuit section "[Perfil Circuito <folder>]" of the
// profile: the set-up last used there, counters and best times, tyre wear,
// and a check value over the counters. Bots have none.
#include <cstdint>
#include <functional>
#include <string>

#include "menus/contexto_menus.h"

class TCoche;
class TCircuito;

// The set-up values the host imposes on the session (above 200: free) and
// the ranges of the garage sliders.
struct SetUpsSesion {
    bool Bloqueados = false;
    int Kers = 201, Relacion = 201, Direccion = 201, Traccion = 201, ABS = 201, Ruedas = 201, Gasolina = 201;
    int MaxKers = 100;
    int MinRelacion = 0, MaxRelacion = 100;
    int MinAjuste = 1, MaxAjuste = 64;  // steering, traction, ABS
    int MinGasolina = 1, MaxGasolina = 150;
};

// What the records read and write beside the profile: the current circuit
// (none or an empty folder: no circuit), today's date, the session's set-up
// limits, and the lists and pages the reader refreshes.
struct EntornoRecords {
    TCircuito* Circuito = nullptr;
    double FechaHoy = 0;
    SetUpsSesion SetUps;
    // The circuit's ghost-lap list is built again after ghosts are deleted.
    std::function<void(const std::string& carpeta)> CargarVueltasFantasma;
    // The garage shows the circuit record again after the player took it.
    std::function<void()> MostrarRecordCircuito;
};

// MD5 hex of the four counters, each at least four digits, followed by the
// circuit's check value without surrounding blanks.
std::string CalcularCRC2(int poles, int jugadas, int ganadas, int64_t vueltas, const std::string& verificacion);
// The text the check value is taken of.
std::string TextoCRC2(int poles, int jugadas, int ganadas, int64_t vueltas, const std::string& verificacion);

bool CargarRecordsCircuito(TCoche& coche, const ContextoMenus& ctx, const EntornoRecords& entorno);
bool GrabarSetUpCircuito(TCoche& coche, const ContextoMenus& ctx, const EntornoRecords& entorno);
bool GrabarRecordsCircuito(TCoche& coche, const ContextoMenus& ctx, const EntornoRecords& entorno);
// Totals over the installed circuits the player has driven laps on.
bool SumarRecordsCircuitos(TCoche& coche, const ContextoMenus& ctx);
