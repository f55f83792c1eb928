#pragma once
// What a driver's profile holds beyond the car's own identity, driving and
// set-up fields: the web account, the driving keys, the six saved
// configurations, the groups changed since the last save, the records of the
// circuit last read and the totals over all circuits. The profile readers
// and writers of the menus fill and store it.
#include <array>
#include <cstdint>
#include <string>

#include "engine/coche/teclas_conduccion.h"
#include "engine/comun/tipos.h"
#include "platform/draw/surface.h"

// One saved configuration slot (1..6 in the profile's key names).
struct ConfiguracionGuardada {
    std::string Pais, Siglas, Numero, Escuderia, Neumaticos, ImagenCoche, NombrePerfil, ImagenMecanicos;
};

// One lap of the player's own ghost files: best, today's or this week's.
struct RecordVuelta {
    double Tiempo = SinTiempo;
    std::string Desgaste;  // "aaa% bbb% ccc% ddd%"
    double Fecha = 0;
    std::string Version;
};

// The section [Perfil Circuito <folder>] of the circuit last read.
struct TPerfilCircuito {
    std::string Circuito;  // folder name; empty when no circuit is read
    RecordVuelta RecordMejor, RecordHoy, RecordSemana;
    int16_t VecesPole = 0, VecesJugadas = 0, VecesGanadas = 0;
    int32_t VueltasDadas = 0;
    double TiempoLineaMeta = LimiteTiempoValido;
    std::array<double, 3> TiempoParcial{LimiteTiempoValido, LimiteTiempoValido, LimiteTiempoValido};
    double VelocidadLineaMeta = 0;
    std::array<double, 3> VelocidadParcial{};
    // Wear of the fitted compound: front-left, front-right, rear-left, rear-right.
    std::array<double, 4> Desgaste{};
    std::string FicheroSetUp, ComentarioSetUp;
    bool SubidoAInternet = true;
    int16_t PuntuacionCircuito = 0;
};

struct DatosPerfil {
    // The MD5 of the web password, kept only when the player asked; it
    // logs in for the player, so it is never shown or logged.
    std::string Contrasenya;
    bool RegistradoWEB = false, PublicarSetUps = true, PublicarTraccion = true;
    TeclasConduccion Teclas;
    int16_t IDJoystick = 0;
    // Force feedback on the joystick: chosen on the players page, kept for
    // the session only (no profile key holds it).
    bool RespuestaFuerza = false;
    bool Trazada = true;
    std::array<ConfiguracionGuardada, 6> Guardadas;
    // Groups changed since they were last written.
    bool CambiosIdentidad = false, CambiosWeb = false, CambiosSonidos = false, CambiosControles = false,
         CambiosIA = false;
    TPerfilCircuito Circuito;
    int16_t TotalCircuitos = 0, TotalPoles = 0, TotalJugadas = 0, TotalGanadas = 0;
    int32_t TotalVueltas = 0;
};

// Loading state of the car's pictures.
struct EstadoRecursos {
    // Made on the race screen, or its owner's picture came then: loaded in
    // full when the race screen is left.
    bool CargaPendiente = false;
    bool ImagenRecibida = false;   // the owner sent the picture over the network
    bool EsperandoImagen = false;  // asked the owner for its picture
    int IntentosImagen = 0;
    plat::Surface ImagenBandera;   // 20 x 20
};
