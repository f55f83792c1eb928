#pragma once
// The session's information panels: the clock box, the race tower with the
// ticker and the followed car's lap box, the time tower of the timed
// sessions, and the compact clock and list shown without the head-up display.
#include <string>
#include <vector>

#include "race/informacion/recursos_informacion.h"

class TCoche;
struct PanelTVCarrera;

// What the panels read of the session.
struct SesionPaneles {
    int TipoSesion = 0;
    double TiempoRestante = 0;
    double InicioCarrera = 0;
    int VueltasPractica = 0, VueltasClasificacion = 0, VueltasCarrera = 0;
    bool BanderaAmarillaEnPista = false;
    // The session's fuel and tyre switches: with neither on, the tower counts no stops.
    bool Gasolina = true, Ruedas = true;
    double VueltaRapidaSesion = 0;
    const std::vector<TCoche*>* Coches = nullptr;
    const TCoche* Camara = nullptr;  // the followed car, if a car
    // The followed car's time and gap at its last timing line.
    std::string TextoTiempoParcial, TextoDiferenciaParcial;
    bool VueltaParcialInvalida = false;
};

// "nn:ss" of the time left (not in the time trial), or in a race run out of
// time the leader's laps of the race ("05/40"); else empty.
std::string TextoReloj(const SesionPaneles& s);

// First position shown after the leader: the camera's position − 10, at most
// cars − 20, at least 1; 1 without a followed car.
int InicioVentanaTorre(int posicionCamara, int coches);
// The order-list indices a tower shows, at most 21.
std::vector<int> FilasTorre(int inicio, int coches);

// The ticker: ms it runs through before its pages repeat (0 without cars),
// and the order-list indices of the page now.
int CicloTeletipo(int coches);
std::vector<int> CochesPaginaTeletipo(int reloj, int coches);

// What a race tower row shows of a car beside its short name, from facts
// every program holds alike: its place (0: none, the car is out of the
// session) and the pit plate, frame 1 of its picture reading "OUT" (a pit
// stop under way), frame 0 "PIT" (not placed on the track, or stopped at its
// box), or none (-1).
struct MarcaTorre {
    int Puesto = 0;
    int Cartel = -1;
};
MarcaTorre MarcaTorreCarrera(const TCoche& coche, int indice);
// The tower's rows as they read, every car in the order given: "<place>
// <name> <plate>" each, a missing part left out, "|" between them ("1
// VETEL|2 ALONSE PIT|ROSBE"), for the tools that tell what a screen shows.
std::string TextoTorreCarrera(const std::vector<TCoche*>& coches);

// The picture of the compact list's small font for a car's line: red when
// it is out, yellow when not placed, green for a local human, else white.
const char* FuentePequenaCompacta(const TCoche& coche);

void DibujarReloj(plat::Surface& s, const RecursosInformacion& r, const SesionPaneles& p);
void DibujarTorreCarrera(plat::Surface& s, const RecursosInformacion& r, const SesionPaneles& p,
                         const PanelTVCarrera& tv, const EstadoPaneles& e);
void DibujarTeletipo(plat::Surface& s, const RecursosInformacion& r, const SesionPaneles& p,
                     const PanelTVCarrera& tv, const EstadoPaneles& e);
void DibujarCajaVuelta(plat::Surface& s, const RecursosInformacion& r, const SesionPaneles& p);
void DibujarTorreTiempos(plat::Surface& s, const RecursosInformacion& r, const SesionPaneles& p,
                         const EstadoPaneles& e, double ahora);
void DibujarCompacto(plat::Surface& s, const RecursosInformacion& r, const SesionPaneles& p);
