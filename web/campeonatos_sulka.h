#pragma once
// The sponsored events of a sponsored championship as the service lists them:
// one record per event, 23 fields, fields 1 to 22 ended by "#" and the last
// by "%%".
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct TCampeonatosSulka {
    std::string Codigo;
    std::string Publicidad;
    bool ConAvisoPiloto = false;
    std::string Descripcion;
    std::string URLValidacion;
    std::string URLRegistro;
    std::string URLAviso;
    std::string URLResultados;
    bool Colisiones = false;
    bool Simulacion = false;
    bool Ruedas = false;
    bool Gasolina = false;
    bool Repostar = false;
    bool Estrategia = false;
    std::string Modo;  // "R" race weekend; anything else a time trial
    int16_t DatoExtra = 0;
    int16_t Carrera = 0;
    std::string Circuito;
    std::string Nombre;
    int16_t VueltasPractica = 0;
    int16_t TiempoPractica = 0;
    int16_t VueltasClasificacion = 0;
    int16_t TiempoClasificacion = 0;
    int16_t VueltasCarrera = 0;
    std::string PrevisionPracticas;
    std::string PrevisionClasificacion;
    std::string PrevisionCarrera;
    // KERS, gear ratio, steering, traction, ABS, tyres, fuel; 201 = free.
    std::array<int16_t, 7> LimitesSetUp{201, 201, 201, 201, 201, 201, 201};
};

// Reads the event list (the text between the reply's "$$" marks). A broken
// record is dropped with m160 shown through `aviso` (once per broken record)
// and reading goes on at the next record, so the fields of a broken record
// never spill into the next event. Never fails as a whole.
std::vector<TCampeonatosSulka> LeerCampeonatosSulka(std::string_view texto,
                                                    const std::function<void(const std::string&)>& aviso);
