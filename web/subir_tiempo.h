#pragma once
// The lap-time upload and its deletion: the player's best lap on the
// current circuit, checked against his ghost-lap files, goes to the
// service's rankings with his counters for the circuit; the service may
// ask for the ghost laps, which are then posted as forms.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/comun/tipos.h"
#include "platform/core/paths.h"
#include "web/cliente_web.h"
#include "web/servicios_web.h"

// What the upload reads and writes of the player and his circuit record.
struct TPerfilSubida {
    int32_t IDCoche = 0;  // 0 while no player is loaded into the car
    std::string Piloto, Pais, Escuderia;
    std::string Contrasenya;  // MD5 hex of the web password; empty = none
    bool RegistradoWEB = false, PublicarSetUps = false, PublicarTraccion = false;
    bool CambiosWeb = false;  // the profile writer saves the web fields next time
    double MejorTiempo = SinTiempo, FechaMejor = 0;
    std::string SetUpMejor;  // "nnn% nnn% nnn% nnn%"
    double TiempoSemana = SinTiempo, FechaSemana = 0;
    std::string SetUpSemana;
    double TiempoHoy = SinTiempo;
    int32_t VecesPole = 0, VecesJugadas = 0, VecesGanadas = 0, VueltasDadas = 0;
    bool SubidoAInternet = false;
    int32_t PuntuacionCircuito = 0;  // 1..10; 0 = not rated
};

struct TCircuitoSubida {
    std::string Id, Nombre, Verificacion, Tipo, Autor, Version;
    double RecordTiempo = SinTiempo;
    std::string RecordAutor;
};

// The dialog's contents as the upload fills them, and its answer.
struct TDialogoSubida {
    std::string Piloto, Circuito, Tiempo, Fecha, TiempoSemana, FechaSemana;
    std::string Clave;  // the remembered digest, or empty
    bool Recordar = false, SubirSetUps = false, SubirTraccion = false;
    int32_t Puntuacion = 0;
    // Filled by the dialog.
    bool Aceptado = false;
    bool ClaveTecleada = false;
};

struct TGanchosSubida {
    TServiciosWeb Servicios;
    // Shows the dialog modally (after any message box or page window has gone).
    std::function<void(TDialogoSubida&)> Dialogo;
    // Enables or disables the six buttons of the players page.
    std::function<void(bool habilitar)> Botones;
    // The two buttons' text colours back to the skin's after a taken upload.
    std::function<void()> ColorearBotones;
    // Writes the circuit record to the circuit's information file and shows it.
    std::function<void(const TCircuitoSubida&)> GrabarVueltaRapida;
    // Runs the reply commands (EjecutarOrdenesWeb with the current context).
    std::function<void(const std::string& respuesta)> EjecutarOrdenes;
    // Opens the registration page.
    std::function<void(const std::string& direccion)> AbrirRegistro;
    // Lists the circuit's ghost laps again.
    std::function<void()> CargarVueltasFantasma;
    // The main form has begun closing.
    std::function<bool()> Cerrando;
};

struct TSubidaTiempo {
    TPerfilSubida* Perfil = nullptr;
    TCircuitoSubida* Circuito = nullptr;
    int32_t ModoJuego = 1;
    bool EventoSulka = false;
    std::string CodigoIdioma = "es";
    double FechaHoy = 0;       // the day the program started
    std::string SubirTiemposA;  // [Configuracion] SubirTiemposA
    plat::BaseFolder Base;
};

enum class TFinSubida : uint8_t {
    Precondicion, SinFantasma, Cancelada, SinRespuesta, NoActualizada, Descarga, Subida, Error
};

// The query of subirtiempo.php, keys in order. `versionSemana` is empty
// when there is no week ghost file.
TParesWeb ConsultaSubirTiempo(const TSubidaTiempo& s, const std::string& digesto, const std::string& versionMejor,
                              const std::string& versionSemana);
// SUp/SU2 of a set-up text under the publication switches.
std::string SetUpPublicado(const std::string& setUp, bool setUps, bool traccion);

// The upload, from the click on "subir tiempo".
TFinSubida SubirTiempo(TSubidaTiempo& s, TGanchosSubida& g, TClienteWeb& cliente);

// Posts one ghost-lap file (a data path under the base folder) to be kept
// by the service at `remota`; true when the post went through.
bool SubirFantasma(TClienteWeb& cliente, const plat::BaseFolder& base, const std::string& local,
                   const std::string& remota);

enum class TFinBorrado : uint8_t { Precondicion, SinTiempo, Cancelado, Borrado };
// The deletion, from the click on "borrar tiempo".
TFinBorrado BorrarTiempo(TSubidaTiempo& s, TGanchosSubida& g, TClienteWeb& cliente);
