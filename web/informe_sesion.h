#pragma once
// The results report of the session that is running: its cars and state
// as the race session holds them, turned into the report's plain data and
// written. The race session calls GenerarInformeSesion at a race's end
// (once no car races) and whenever a temporary report is asked for.
#include <filesystem>
#include <functional>
#include <string>

#include "engine/coche/entorno_coche.h"
#include "engine/vueltas/vuelta.h"
#include "web/datos_informe.h"
#include "web/generar_informe.h"

class TCoche;
class TClienteWeb;

// What only the main form knows of the weekend.
struct TExtrasInforme {
    double FinCarrera = 0;  // the moment the race finished
    double FechaHoy = 0, Ahora = 0;
    std::string Circuito;   // the display name
    int CharSetIdioma = 0;
    bool Himnos = true;
    int VolumenHimnos = 100, VolumenGeneral = 100;
    TVuelta VueltaRapidaPracticas, VueltaRapidaClasificacion;
    std::string PrevisionCampeonato, PrevisionCampeonatoClasificacion, PrevisionCampeonatoCarrera;
    std::string Sitio = "https://brakkon.invalid/zvkonline/";
};

// One car as the report reads it.
TCocheInforme CocheInforme(const TCoche& c);
// The session's cars (race order) and state, with the main form's extras.
TDatosInforme DatosInformeSesion(const SesionCarrera& s, const TExtrasInforme& x);

// Writes and shows the report of the session (see GenerarInformeResultados).
std::filesystem::path GenerarInformeSesion(const SesionCarrera& s, const TExtrasInforme& x, TGanchosInforme& g,
                                           TClienteWeb& cliente, const plat::BaseFolder& base);

class TF_Principal;
// The report of the main form's session, with the program's own hooks: the
// wait box, the press conference dialog, the page window, the message box. The end-of-race
// step calls it; `x` carries what the race session keeps beside the cars.
std::filesystem::path GenerarInformePrincipal(TF_Principal& f, TExtrasInforme x);
// What the running race session adds to the report (its finish moment, the
// circuit's name, the session bests); set by whoever runs the race screen,
// none leaves the day and the clock only.
std::function<void(TF_Principal&, TExtrasInforme&)>& ExtrasInformePrograma();
// The report at a race's end with those extras.
std::filesystem::path InformeResultadosPrograma(TF_Principal& f);
