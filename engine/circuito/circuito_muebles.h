#pragma once
// The circuit's furniture as the information file keeps it: track objects,
// extra start lights and marshals. The sprites that draw them are built from
// these lists by the furniture loader.
#include <cstdint>
#include <string>

struct TObjetoCircuito {
    double X = 0, Y = 0;
    int32_t Z = 20;
    int32_t Acumulado = 0;
    int32_t Retardo = 0;
    int32_t Velocidad = 1000;
    int32_t FotogramasH = 1;
    int32_t FotogramasV = 1;
    bool InicioAleatorio = true;
    bool Animando = true;
    std::string Fichero;
    int32_t Alpha = 255;
    int16_t TipoAlpha = 0;
    int32_t AlphaAuto = 180;
};

struct TSemaforoAux {
    double X = 0, Y = 0;
    std::string Fichero;
};

struct TComisario {
    double X = 20, Y = 20;
    int16_t Fotograma = 0;
    int16_t Direccion = 0;
    int32_t Acumulado = 0;
    char Bandera = 'R';
    bool ConBandera = true;
    int16_t Periodo = 225;
};

namespace plat {
class IniFile;
}

// Names of the numbered furniture sections of Info.ini, and the largest
// numbers read: Comisario00..99, Semaforo1..9, Objeto001..999.
std::string SeccionComisario(int n);
std::string SeccionSemaforo(int n);
std::string SeccionObjeto(int n);
constexpr int UltimoComisario = 99;
constexpr int UltimoSemaforo = 9;
constexpr int UltimoObjeto = 999;

// One furniture section with the defaults of missing or unreadable keys.
TComisario LeerComisario(const plat::IniFile& info, const std::string& seccion);
TSemaforoAux LeerSemaforoAux(const plat::IniFile& info, const std::string& seccion);
TObjetoCircuito LeerObjeto(const plat::IniFile& info, const std::string& seccion);
