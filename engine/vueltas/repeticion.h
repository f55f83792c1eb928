#pragma once
// The replay being recorded or played: the settings and fastest lap of the
// recorded game, one entry per driver, the recorded lines, the messages
// gathered for the next line, and where playback stands. One holder exists
// at a time (RepeticionActual); the record switch and the replay loader
// replace it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/vueltas/lineas_repeticion.h"

class TCoche;

// One driver of a replay, as the car was when it was entered.
class TJugadorRepeticion {
public:
    int16_t IDCoche = 0;
    std::string Nombre;
    std::string Escuderia;
    std::string Numero;
    std::string Pais;
    std::string Siglas;
    std::string ImagenCoche;
    std::string ImagenMecanicos;
    double VelocidadTope = 0;
    std::string Local;  // "S" or "N"
    std::string Neumaticos;
    int16_t OrdenEntrada = 0;  // the car's place when it joined: the race order's first tie-break
    double MejorPractica = 0;
    double MejorClasificacion = 0;
    double MejorCarrera = 0;
};

// What playback moves outside the holder: the position slider, the speed
// label and the sprite engine's view. The race screen binds its controls.
class TMandosRepeticion {
public:
    virtual ~TMandosRepeticion() = default;
    // The position slider: the index of the line shown.
    virtual int Posicion() const = 0;
    virtual void FijarPosicion(int posicion) = 0;
    virtual int PosicionMinima() const = 0;
    virtual int PosicionMaxima() const = 0;
    // The speed label.
    virtual void TextoVelocidad(const std::string& texto) { (void)texto; }
    // The sprite engine's view offset.
    virtual void DesplazarVista(int x, int y) {
        (void)x;
        (void)y;
    }
};

class TRepeticiones {
public:
    TRepeticiones() = default;
    TRepeticiones(const TRepeticiones&) = delete;
    TRepeticiones& operator=(const TRepeticiones&) = delete;

    bool Detenida = false;  // playback does not advance while set
    std::string NombreFichero;   // file of a loaded replay, without its extension
    std::string NombreCircuito;  // display name of the recorded circuit
    std::string Circuito;        // its folder
    std::string VerificacionCircuito;
    int32_t VueltasPractica = 0;
    int32_t VueltasClasificacion = 0;
    int32_t VueltasCarrera = 0;
    std::string PilotoVueltaRapida;
    double TiempoVueltaRapida = 0;
    double Parcial1VueltaRapida = 0;
    double Parcial2VueltaRapida = 0;
    double VelocidadesVueltaRapida[3] = {0, 0, 0};
    std::string OpcionGasolina;    // "S" or "N"
    std::string OpcionRuedas;
    std::string OpcionSimulacion;
    int32_t IntervaloLineas = 0;   // ms between two lines of a loaded replay
    double FechaGrabacion = 0;
    double Duracion = 0;
    bool DuracionContada = true;   // false while only the header was read
    int16_t NumeroJugadores = 0;
    std::string PilotoLocal;
    bool CircuitoDisponible = false;
    bool CircuitoCoincide = false;  // the installed circuit's check value is the recorded one
    std::vector<std::unique_ptr<TJugadorRepeticion>> Jugadores;
    TLineasRepeticion Lineas;
    std::string Mensajes;          // gathered since the last line
    double Reloj = 0;              // ms gathered towards the next line
    double VelocidadReproduccion = 0;  // 0 stopped
    bool HaciaAtras = false;
    int32_t InicioCamaraX = 0;
    int32_t InicioCamaraY = 0;
    std::string Version;

    // The entry of the car's number, made when there is none, refreshed
    // from the car either way.
    TJugadorRepeticion& AnotarJugador(const TCoche& coche);
    // The entry of a car number; nullptr when there is none.
    TJugadorRepeticion* BuscarJugador(int16_t idCoche) const;

    // Back to the start: position at its minimum, stopped, every car of the
    // race order in its box, the view where the replay began.
    void Rebobinar(const std::vector<TCoche*>& listaCoches, TMandosRepeticion& mandos);

    // --- Recording ---
    // A sub-frame for the next line.
    void AnotarMensaje(std::string_view subtrama) { Mensajes += subtrama; }
    // Gathers the lag and returns how many lines are due at the interval;
    // the rest stays in Reloj. An interval below 1 ms gives one line per
    // call, so a bad setting cannot stall the tick.
    int LineasDebidas(int lag, int intervalo);
    // Closes one line: the header, the gathered messages, the cars' states
    // and "*". The gathered messages go only into this line.
    void CerrarLinea(std::string_view cabecera, std::string_view coches);

    // --- Playback ---
    // One tick with the lag already scaled by the playback speed: gathers it
    // and, once an interval has passed, moves one line forwards or backwards
    // (rewinding off either end) and returns the line to play. Nothing (an
    // empty line) while Detenida, before an interval has passed, or for a
    // line shorter than 5 characters or outside the list.
    std::string_view AvanzarReproduccion(int lagEscalado, const std::vector<TCoche*>& listaCoches,
                                           TMandosRepeticion& mandos);
};

// The replay being recorded or played; empty when there is none.
extern std::unique_ptr<TRepeticiones> RepeticionActual;
