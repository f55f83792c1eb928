#pragma once
// One ghost lap in memory: its header and its lap frames.
#include <cstdint>
#include <string>
#include <vector>

struct TDatosFantasma {
    std::string Verificacion;
    std::string Circuito;
    int16_t Precision = 0;
    std::string Piloto;
    std::string FirmaPiloto;
    double Tiempo = 0;
    double Parcial1 = 0;
    double Sector2 = 0;
    double Parcial2 = 0;
    double Sector3 = 0;
    double Velocidades[3] = {0, 0, 0};
    double Fecha = 0;
    std::string Escuderia;
    std::string ImagenCoche;
    int16_t MaxDireccion = 0;
    int32_t VelocidadTope = 0;
    std::string SetUp;
    std::string Sesion;
    int16_t Vuelta = 0;
    std::string EnLinea;
    int16_t NumeroCoches = 0;
    std::string VerificacionCircuito;
    std::string VersionPrograma;
    std::string DigestoPrograma;
    std::string ResumenFisica;
    int32_t CifraReloj = 0;
    std::string Reservado;
    std::vector<std::string> Fotogramas;
    int32_t Transcurrido = 0;
    int16_t Digito = 0;
    std::string Version;
};

// Resets a record before it is filled: no time, blank texts of their file
// widths, no frames. The car and model fields stay.
bool LimpiarDatosFantasma(TDatosFantasma& datos);

// Reads the ghost-lap file `fichero` of the circuit's ghost folder into
// `datos`; true when it was read and its check value matched.
bool LeerVueltaFantasma(const std::string& circuito, const std::string& fichero, TDatosFantasma& datos);
