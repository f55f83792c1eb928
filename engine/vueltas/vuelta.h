#pragma once
// The times of one lap: a car's current lap and the session's fastest lap;
// and the record of one completed lap that a car keeps per session kind.
#include <cstdint>
#include <string>

#include "engine/comun/tipos.h"

struct TVuelta {
    double TiempoParcial1 = SinTiempo;
    double TiempoSector2 = SinTiempo;
    double TiempoSector3 = SinTiempo;
    double TiempoParcial2 = SinTiempo;
    double TiempoVuelta = SinTiempo;
    double VelocidadParcial1 = 0, VelocidadParcial2 = 0, VelocidadVuelta = 0;
    std::string Piloto;
    bool VueltaPenalizada = false;
    // The session's best sectors (session record only).
    double MejorSector1 = 0, MejorSector2 = 0, MejorSector3 = 0;
    int16_t Ruedas = 0;
};

struct TTiemposCarrera {
    int16_t Vuelta = 0;
    double TiempoVuelta = SinTiempo;
    double TiempoParada = 0;
    int16_t Posicion = 0;
    // The race's time at the line that ended the lap (a race lap), as the
    // host timed it once its word came: the places at that line read it.
    double EnLinea = SinTiempo;
    uint8_t Penalizacion = 0;
    double TiempoParcial1 = SinTiempo;
    double TiempoSector2 = SinTiempo;
    double TiempoSector3 = SinTiempo;
    double TiempoParcial2 = SinTiempo;
    double VelocidadParcial1 = 0, VelocidadParcial2 = 0, VelocidadVuelta = 0;
    int16_t Ruedas = 0;
    uint8_t KersUsado = 0;
    uint8_t DRSUsado = 0;
};
