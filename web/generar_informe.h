#pragma once
// Writing the results report into "Resultados" and what follows it: the
// press conference of a championship race, the web page window and the
// ranks request of an online game.
#include <functional>
#include <string>

#include "platform/core/paths.h"
#include "web/datos_informe.h"

class TClienteWeb;
class TDiferidaWeb;

struct TGanchosInforme {
    bool GrabarRepeticionActiva = false;  // "REC"
    std::function<void()> GrabarRepeticion;
    std::function<void()> OcultarEspera;
    bool ServidorDedicado = false, MinimizadoEnBandeja = false;
    // Championship: the code and race number, the press dialog for the car
    // (made the Box page's current car first): true with the text on OK.
    std::string CodigoCampeonato;
    int NumeroCarrera = 0;
    std::function<void(const TCocheInforme&)> HacerCocheActual;
    std::function<bool(const TCocheInforme&, std::string& texto)> RuedaPrensa;
    // The web page window, made anew: the page and the address its exit
    // button leads to (empty: none).
    std::function<void(const std::filesystem::path& pagina, const std::string& siguiente)> AbrirInforme;
    // An online game: the ranks request goes on this deferred slot.
    bool SesionActiva = false;
    TDiferidaWeb* Ranking = nullptr;
    std::function<void(const std::string& respuesta)> ProcesarRanking;
    // A report that could not be written (disk full, folder missing).
    std::function<void(const std::string& texto)> Aviso;
};

// Writes the report (a finished race's report only once), then the steps
// after it. The result is the report's path, empty when nothing is at it.
std::filesystem::path GenerarInformeResultados(const TDatosInforme& d, const plat::BaseFolder& base, TGanchosInforme& g,
                                               TClienteWeb& cliente);
