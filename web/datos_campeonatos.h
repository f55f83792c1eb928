#pragma once
// A championship of the web service's list and its races: what the list
// reader fills, the race choice dialog lists and the championship mode
// imposes. One layout for every user of it.
#include <cstdint>
#include <string>
#include <vector>

struct TCarrerasCampeonatos {
    std::string Circuito, Nombre;
    int16_t VueltasPractica = 0, TiempoPractica = 0, VueltasClasificacion = 0, TiempoClasificacion = 0,
            VueltasCarrera = 0;
    double Fecha = 0;  // 0 when the date did not parse
    int16_t NumeroCarrera = 0;
    int16_t IndiceLista = -1;
    // One-byte-code forecasts of 61 minutes.
    std::string PrevisionPractica, PrevisionClasificacion, PrevisionCarrera;
    // Imposed set-up values as published; 201 is free.
    int16_t Kers = 201, Relacion = 201, Direccion = 201, Traccion = 201, ABS = 201, Ruedas = 201, Gasolina = 201;
};

struct TCampeonatos {
    std::string Codigo, Nombre, Clave;
    bool Colisiones = false, Simulacion = false, Ruedas = false, Gasolina = false, Repostar = false,
         Estrategia = false;
    std::string Publicidad;
    bool ValidarUsuario = false;
    std::string TextoValidacion, URLValidacion, URLRegistro, URLAvisoJugador, URLResultados;
    bool ClaveMD5 = false;
    std::vector<TCarrerasCampeonatos> Carreras;
};
