#pragma once
// The TV board at the lower middle of the race screen, one kind at a time,
// and the team-radio banner above it: their rectangles, their drawing, the
// board timer and the three fillers of the race screen (driver, comparison,
// Race Control).
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/coche/marcas_carrera.h"
#include "race/informacion/recursos_informacion.h"

class TCoche;
struct SesionTextos;

enum : uint8_t {
    PanelNinguno = 0, PanelPole = 1, PanelVueltaRapida = 2, PanelPiloto = 3, PanelVueltaEnCurso = 4,
    PanelParcial = 5, PanelVuelta = 6, PanelGanador = 7, PanelBoxes = 8, PanelPosiciones = 9,
    PanelParadas = 10, PanelComparacion = 11, PanelTelemetria = 12, PanelControlCarrera = 13,
    PanelTelemetriaFantasma = 14
};

// The screen rectangle (left, top, right, bottom) of a board kind on a W x H
// surface; all zero for kinds that draw nothing. Kind 8 reaches further with
// a second car (more than 8 lines).
std::array<int32_t, 4> RectanguloPanelTV(int tipo, int ancho, int alto, size_t lineas = 0);
// The radio banner's rectangle.
std::array<int32_t, 4> RectanguloRadio(int ancho, int alto);

// The banner and the board, then the board's rectangle into `rect`. A
// missing line reads as empty; a line that should be a number and is not
// skips that drawing only.
void DibujarPanelTV(plat::Surface& s, const RecursosInformacion& r, PanelTVCarrera& tv, EstadoPaneles& e,
                    std::array<int32_t, 4>& rect, int lag, int tipoSesion);

// The board timer: kinds other than 14 end when their time runs out; kind 14
// ends as soon as the camera no longer follows a ghost.
void AvanzarPanelTV(PanelTVCarrera& tv, const EstadoPaneles& e, int lag);

// ---- Fillers ----
// The team-radio banner for the driver (for 3000 ms).
void MostrarRadio(EstadoPaneles& e, const TCoche& coche);
// Kind 3: name, team, position, best time and gap by session, tyre letter, flag.
struct DatosPiloto {
    int TipoSesion = 0;
    double VueltaRapidaSesion = 0;
    bool OpcionRuedas = true;
    int IndiceBandera = 0;
};
void MostrarPanelPiloto(PanelTVCarrera& tv, const TCoche& coche, const DatosPiloto& d);
// Kind 11: the car at `indice` of the race order against the car ahead;
// nothing unless 0 < indice < cars.
void MostrarComparacion(PanelTVCarrera& tv, const SesionTextos& s, int indice);
// Kind 13 for the car of that number; `texto` gives the language texts
// (section Mensajes). False (board unchanged) without such a car.
bool MostrarControlCarrera(PanelTVCarrera& tv, int codigo, const TCoche* coche,
                           const std::function<std::string(const std::string&)>& texto);
