#pragma once
// The dashboard of the followed car: its values, the peak-hold needle and
// both styles (the picture style of [rpm2] and the classic one of [rpm] with
// its rows of speed lamps), and the compact KERS indicator shown without
// the head-up display.
#include <string>

#include "race/informacion/recursos_informacion.h"

class TCoche;

struct ValoresSalpicadero {
    int Temperatura = 0;      // frame 0..21
    double Angulo = 0;        // rev needle, degrees
    bool AnguloValido = false;  // a rev range to measure against
    double Velocidad = 0;
    int Acelerador = 0, Freno = 0;
    std::string Marcha = "N";
    int NumeroMarcha = 0;
    double Gasolina = 0;
    std::string TextoGasolina = "0Lts";
    bool Gauge = false;       // the fuel gauge is shown
    int FotogramaDRS = 0;
    bool Kers = false, KersEnUso = false;
    double EnergiaKers = 0;
};

struct SesionSalpicadero {
    int TipoSesion = 0;
    int ValorMeteo = 0;
    bool HayDRS = false;
    // The session's fuel and simulation switches: no fuel used, no gauge.
    bool Gasolina = true, Simulacion = true;
};

// The values of a followed car; a missing car gives the values of nothing followed.
ValoresSalpicadero ValoresCoche(const TCoche* coche, const RecursosInformacion& r, const SesionSalpicadero& s);

// DRS: 0 without zones on the circuit; 3 open, 4 available, 2 allowed, 1 otherwise.
int FotogramaDRS(bool hayDRS, bool abierto, bool disponible, bool permitido);
// Temperature frame: round(temp / 850) held to 1..21; 0 without simulation.
int FotogramaTemperatura(double temperatura, bool simulacion);
// How many of the 18 classic speed lamps are lit at v km/h.
int LucesVelocidad(double kmh);
// The peak needle: holds 1500 ms above the needle, then falls a quarter of each lag.
void AvanzarAgujaPico(EstadoPaneles& e, double angulo, int lag);

void DibujarSalpicadero(plat::Surface& s, const RecursosInformacion& r, const ValoresSalpicadero& v,
                        EstadoPaneles& e, int lag);
void DibujarKersCompacto(plat::Surface& s, const RecursosInformacion& r, const ValoresSalpicadero& v);

// The classic style's needles and texts, drawn only by the renderer's debug
// layer: the fuel needle (when the gauge shows), the peak and rev needles as
// fans of radial segments, the throttle and brake labels, the DRS box, the
// gear and the speed.
void DibujarAgujasClasicas(plat::Surface& s, const RecursosInformacion& r, const ValoresSalpicadero& v,
                           const EstadoPaneles& e);
