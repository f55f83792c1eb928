#pragma once
// One AI lap in memory: the racing line and the pit line the bots follow.
#include <cstdint>
#include <string>
#include <vector>

struct TDatosIA {
    std::string Circuito;
    int16_t Precision = 0;
    std::string Piloto;
    double Tiempo = 0;
    double Fecha = 0;
    int32_t VelocidadTope = 0;
    std::string SetUp;
    std::string VerificacionCircuito;
    std::string VersionPrograma;
    std::vector<std::string> Trazada;
    std::vector<std::string> TrazadaBoxes;
    int16_t IndiceEntradaBoxes = 0;
    int16_t IndiceSalidaBoxes = 0;
};

// Resets a record: no time, blank texts of their file widths, both lines
// empty. The top speed and the two pit indexes stay.
bool LimpiarDatosIA(TDatosIA& datos);
