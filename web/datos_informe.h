#pragma once
// What the results report reads of a race weekend, as plain data: the race
// session fills it when it writes the report, the tests with fixed values.
// Times are day fractions; a time is set below LimiteTiempoValido.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/comun/tipos.h"

// One lap of a car's lap list.
struct TVueltaInforme {
    int16_t Numero = 0;
    double Tiempo = SinTiempo;
    double Parada = -1;  // pit-stop time of the lap; negative: no stop
    int16_t Posicion = 0;
    bool Invalida = false;  // black flag, or a lap begun in the pit
    std::array<double, 3> Sectores{SinTiempo, SinTiempo, SinTiempo};
};

// A session's best lap and best sectors.
struct TMejoresInforme {
    double Vuelta = SinTiempo;
    std::array<double, 3> Sectores{SinTiempo, SinTiempo, SinTiempo};
};

struct TCocheInforme {
    std::string Nombre;  // as stored: upper case
    std::string Pais = "xx";
    std::string Equipo;
    std::string Dorsal;
    bool Local = false, Bot = false, Retirado = false;
    int MotivoRetirada = 6;  // 0..5; 6 = none
    int16_t Vueltas = 0;     // lap counter: the start counts as the first crossing
    int16_t TramoActual = 0;
    double UltimoTiempoLinea = SinTiempo;
    int16_t NumeroParrilla = 0, ClaveOrden = 0;
    // The race time: the race clock, from the common start, at the last
    // timing line the car crossed (at the flag once it finished); 0 before any.
    double TiempoTotal = 0;
    // The race clock at the finish line, split 1 and split 2, as the car
    // crossed each last: the leader's time at another car's line.
    std::array<double, 3> TiemposLinea{SinTiempo, SinTiempo, SinTiempo};
    double TiempoReaccion = SinTiempo;
    double TiempoPrimeraLinea = SinTiempo;
    TMejoresInforme Practica, Clasificacion, Carrera;
    int16_t VueltasLider = 0, VueltasRapidas = 0, BanderasNegras = 0;
    bool SetUpT100 = false;  // traction at 100, or a free set-up
    std::vector<TVueltaInforme> VueltasPractica, VueltasClasificacion, VueltasCarrera;
};

// A session's fastest-lap record.
struct TRecordInforme {
    double Tiempo = SinTiempo;
    std::string Piloto;
    std::array<double, 3> Sectores{SinTiempo, SinTiempo, SinTiempo};
};

struct TDatosInforme {
    int TipoSesion = 2;  // 1 time trial, 2 practice, 3 qualifying, 4 race, 5 race finished
    int ModoJuego = 0;   // 2 = championship
    std::vector<TCocheInforme> Coches;
    double InicioCarrera = 0, FinCarrera = 0;
    double FechaHoy = 0;  // the day the program started (the year of the titles)
    double Ahora = 0;     // the moment of writing (the date of the titles)
    int VueltasCarrera = 0;
    std::string Circuito;  // the circuit's display name
    int CharSetIdioma = 0;
    bool Himnos = true;
    int VolumenHimnos = 100, VolumenGeneral = 100;  // 0..100
    TRecordInforme VueltaRapidaSesion, VueltaRapidaPracticas, VueltaRapidaClasificacion;
    std::string PrevisionCampeonato, PrevisionCampeonatoClasificacion, PrevisionCampeonatoCarrera;
    std::string Sitio = "https://brakkon.invalid/zvkonline/";  // the game's web site
};
