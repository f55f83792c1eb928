#pragma once
// The end-of-race step: once per race, the host of a published online game
// reports the race to the service (the full results of every human driver
// in championship mode, the drivers at the start and at the finish
// otherwise), then the results report is written and the game master is
// elected afresh. Called many times near a race's end; works once.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/comun/tipos.h"
#include "web/cliente_web.h"
#include "web/servicios_web.h"

struct TCocheResultado {
    std::string Piloto;  // upper case
    bool Bot = false;
    int32_t Estado = 0;  // 3 = still racing
    bool Retirado = false;
    int32_t MotivoRetirada = 6;  // 0..5, 6 = none
    double TiempoTotal = 0;
    double MejorPractica = SinTiempo, MejorClasificacion = SinTiempo, MejorCarrera = SinTiempo;
    double TiempoReaccion = SinTiempo;
    int32_t Paradas = 0;
    int32_t VueltasCarrera = 0;  // length of the car's list of race laps
    std::string NickSulka;
};

struct TCarreraResultados {
    bool ResultadosSubidos = false;
    std::string PilotosEnSalida, PilotosFin;
    bool PartidaEnInternet = false;
    int32_t TipoSesion = 0;   // 5 = race finished
    int32_t FaseCarrera = 0;  // 3 = driving
    int32_t ModoJuego = 1;    // 2 = championship
    bool Activo = false, EsServidor = false;
    bool EsServidorDedicado = false, MinimizadoEnBandeja = false;
    std::string CodigoIdioma = "es";
    std::string CodigoCampeonato;
    int32_t NumeroCarrera = 0;
    std::string URLAvisoPiloto, URLResultados2;
    std::string Circuito;  // folder name
    std::vector<TCocheResultado> Coches;  // in race order
};

struct TGanchosResultados {
    TServiciosWeb Servicios;
    // Leaves the race screen with its end-of-race step on (which calls
    // SubirResultados again once the screen is left).
    std::function<void()> SalirDePista;
    std::function<void()> PararMusica;
    // The driver list (" , "-joined); with `nicks` the sponsor account names.
    std::function<std::string(bool nicks)> TextoListaPilotos;
    // Writes and shows the HTML results report.
    std::function<void()> GenerarInformeResultados;
    std::function<void()> ElegirMaster;
    // Waits between two unattended attempts; none given: the windows are
    // pumped for that long.
    std::function<void(uint32_t ms)> Pausa;
    // A dedicated server (or a program minimised to the tray) tries the
    // results post this many times in all, with a growing pause between.
    int32_t IntentosDesatendidos = 5;
    uint32_t PausaInicialMs = 5000;
};

// The fields of the championship results form, in order.
std::vector<plat::HttpFormPart> FormularioResultados(const TCarreraResultados& c);
// The finish code "1".."7" of a driver.
std::string CodigoFinal(const TCocheResultado& coche);

// True when it did the end-of-race step in this call.
bool SubirResultados(TCarreraResultados& c, TGanchosResultados& g, TClienteWeb& cliente);
