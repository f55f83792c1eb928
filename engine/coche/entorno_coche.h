#pragma once
// The car's neighbours: the options of the main form as plain values, the
// race session's state and call-backs, the network transport and the sound
// lists. The subsystems that own them fill these in; tests use the defaults
// or record the calls.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/coche/constantes_fisica.h"
#include "engine/coche/marcas_carrera.h"
#include "engine/vueltas/vuelta.h"
#include "platform/core/rtl.h"
#include "platform/core/hook_list.h"

class TCoche;
class CircuitoCoche;
class ServiciosRecursos;
struct EntornoSprites;
namespace plat {
class ImageList;
class Surface;
}

// The switches, sliders and settings of the main form that the car reads.
struct OpcionesCarrera {
    bool Simulacion = true;
    bool Colisiones = true;
    bool Gasolina = true;
    bool Repostar = true;
    bool Ruedas = true;
    bool Estrategia = false;
    bool SetupsBloqueados = false;
    bool Repeticion = false;
    bool Sonidos = true;
    int MaxGasolina = 150;  // the fuel slider's maximum: the tank size
    int NivelIA = 100;      // the AI level slider
    int AlphaLAG = 130;     // [Pantalla] opacity of translucent cars
    int TiempoMarcadorVisible = 2000;  // [Pantalla] ms a name label stays up
    bool ServidorDedicado = false;
    bool PermitirMotos = false;  // [Configuracion] motorbike pictures for local cars
    bool Minimizado = false;  // minimised to the notification area
    // Shadows and translucent pictures: [Pantalla] opacity of a car on the
    // other level of a bridge; shadows of the local cars and of the others;
    // the skin's shadow offset; [Conexiones] the lag mark drawn in place of
    // the shadow.
    int AlphaInvisible = 60;
    bool Sombras = true, SombrasOtros = true;
    int DesplazamientoSombra = 2;
    bool VerCochePrediccion = false;
    // Set-up values imposed by the host; above 200 means free choice.
    int BloqueoKers = 201;  // 1 fitted, 0 not fitted
    int BloqueoRelacion = 201, BloqueoDireccion = 201, BloqueoTraccion = 201;
    int BloqueoABS = 201, BloqueoRuedas = 201, BloqueoGasolina = 201;
    // Sounds and marks: [Volumen] settings 0..100, other cars' engines, skid marks.
    int VolumenGeneral = 95, VolumenMotorRemotos = 80, VolumenDerrape = 88, VolumenLluvia = 95, VolumenReducir = 87;
    bool SonidosOtros = true;
    bool Derrapes = true;
    // A volume setting as a level in hundredths of a decibel: general x setting - 10000.
    int NivelVolumen(int ajuste) const { return VolumenGeneral * ajuste - 10000; }
};

// The race session as the car sees it: its state and its call-backs.
class SesionCarrera {
public:
    virtual ~SesionCarrera() = default;

    int FaseCarrera = 0;   // 0 off the race screen, 1 grid, 2 start lights, 3 driving
    int TipoSesion = 0;    // 0 none, 1 time trial, 2 practice, 3 qualifying, 4 race, 5 finished
    int ModoJuego = 0;     // 3 during replay playback
    double InicioCarrera = 0;
    // A local driver is choosing his strategy on his way to the grid.
    bool EligiendoEstrategia = false;
    int VueltasCarrera = 0;
    int ValorMeteo = 0;    // the weather slider, 0..127
    std::string PrevisionMeteo;  // one coded weather value per session minute
    int MinutoSesion = 0;
    int AnimacionSemaforo = 0;   // the start-light sprite's frame
    int CifraReloj = 0;          // the frame tick's two-digit figure
    std::vector<TCoche*> ListaCoches;  // race order
    TCoche* SpriteCamara = nullptr;    // the car the camera follows
    TCoche* CocheJugador = nullptr;    // the local player's car
    TVuelta VueltaRapidaSesion;
    // The player signature and the program-file digest of this instance.
    std::string FirmaDigital, DigestoPrograma;

    // The phase the cars are in, whether the race screen shows or not: off
    // it the phase reads 0, yet a race's cars wait on the grid until the
    // start and drive from then on, as they would in view.
    int FaseCoches() const {
        if (FaseCarrera != 0 || TipoSesion == 0) return FaseCarrera;
        return TipoSesion == 4 && InicioCarrera == 0 ? 1 : 3;
    }

    virtual void MostrarParrilla() {}
    // A car of this session is gone (retired, or given way to a replay's):
    // nothing may keep it after this. The camera goes to the player's car
    // (none when that is the one gone) and the player's car is cleared;
    // a session with more holders clears them too.
    virtual void OlvidarCoche(TCoche& coche) {
        if (SpriteCamara == &coche) SpriteCamara = CocheJugador != &coche ? CocheJugador : nullptr;
        if (CocheJugador == &coche) CocheJugador = nullptr;
    }
    virtual void MoverFantasmaLAG(TCoche& coche, int lag, double& dx, double& dy) {
        (void)coche, (void)lag;
        dx = dy = 0;
    }
    virtual void BuscarPuntoFantasmaLAG(TCoche& coche) { (void)coche; }
    virtual void AgregarLineaChat(const std::string& remitente, const std::string& texto) {
        (void)remitente, (void)texto;
    }
    // The radio banner with a driver's name.
    virtual void MostrarPanelPiloto(TCoche& coche) { (void)coche; }
    // A language text by key.
    virtual std::string Texto(const std::string& clave) const { return clave; }
    // The player's per-circuit records are read again before a human car is placed.
    virtual void CargarRecordsCircuito(TCoche& coche) { (void)coche; }
    // Appends a sub-frame to the replay being recorded.
    virtual void AnotarRepeticion(const std::string& subtrama) { (void)subtrama; }
    // Plays effect n of the main list of named effects; its volume in
    // hundredths of a decibel (0 full, -10000 silent); whether it plays now.
    virtual void ReproducirEfecto(int n) { (void)n; }
    virtual void VolumenEfecto(int n, int volumen) { (void)n, (void)volumen; }
    virtual bool EfectoSonando(int n) const { return (void)n, false; }

    // --- Timing, boards, water and pits as the car's step uses them ---
    int Lluvia = 0;              // rain intensity 0..63
    int NivelAgua = 0;           // the track's general water level
    bool UsarMeteorologia = false;
    bool HayDRS = false;         // the circuit has DRS zones
    // ms left of the start countdown: set to 5000 when the lights go out and
    // lowered by each frame's lag, on the race screen or off it.
    int CuentaAtrasSalida = 0;
    bool ChatConFoco = false;    // the race screen's chat edit has the focus
    // The water grid by cell, and the wet-pixel repaint of the drying line
    // (false when the picture cannot be drawn on now).
    virtual int AguaCelda(int columna, int fila) const { return (void)columna, (void)fila, 0; }
    virtual void PonerAguaCelda(int columna, int fila, int valor) { (void)columna, (void)fila, (void)valor; }
    virtual bool PuedeSecar() const { return false; }
    virtual void PixelMojado(int x, int y, int humedad) { (void)x, (void)y, (void)humedad; }
    // A Race Control board for a car, shown here and optionally to every peer.
    virtual void MostrarControlCarrera(int tipo, int idCoche, bool difundir) { (void)tipo, (void)idCoche, (void)difundir; }
    // A completed lap; true when the car's race is over.
    virtual bool VueltaCompletada(const TVuelta& vuelta, TCoche& coche) { return (void)vuelta, (void)coche, false; }
    virtual void SalirSiNoQuedanCoches() {}
    // The car passed a timing point in a race: the informative boards take turns.
    virtual void RotarPanelesInformacion(TCoche& coche) { (void)coche; }
    // The comparison board against the car at `indice` of the race order.
    virtual void MostrarComparacion(int indice) { (void)indice; }
    // The circuit's reference ghost for a car at its lap start; true when made.
    virtual bool CrearFantasmaReferencia(TCoche& coche) { return (void)coche, false; }
    // Every ghost car on the track ends (the ghost option was turned off).
    virtual void QuitarFantasmas() {}
    // A pause of `dias` (a day fraction): the race start and the session's
    // end move later by it, so no time passes for the session.
    virtual void AplazarSesion(double dias) {
        if (InicioCarrera != 0) InicioCarrera += dias;
    }

    // --- Traffic and step outputs ---
    MarcasCarrera Marcas;       // overlay queues, emptied by the paint
    PantallaCarrera Pantalla;   // TV board, panel flags, camera texts and display options
    bool AmarillaEnPista = false, VerdeEnPista = false;  // cleared by the tick before the sprites move
    // The track editor records an AI lap from the player's lap frames.
    // Its states: 1 the lap, 2 after split 2, 3 in the pit lane, 4 out of it;
    // the lap is saved at split 1 from state 2 on.
    bool GrabandoIA = false;
    int EstadoGrabacionIA = 0;
    virtual void AnotarFotogramaIA(const std::string& fotograma) { (void)fotograma; }
    virtual void GrabarIA() {}
    // The camera centres on the car.
    virtual void CentrarCamara(TCoche& coche) { (void)coche; }
    // The car the camera followed left the track for good (retired from a
    // race): the camera moves on to a car still on it.
    virtual void CamaraSinCoche(TCoche& coche) { (void)coche; }
    // The nine telemetry lines of the car's reference ghost (driver, team,
    // throttle, brake, speed, DRS code, three KERS lines); none without a ghost.
    virtual std::vector<std::string> TelemetriaFantasma(TCoche& coche) {
        (void)coche;
        return {};
    }
};

// The network transport as the car uses it.
class TransporteCoche {
public:
    virtual ~TransporteCoche() = default;
    virtual bool Activo() const { return false; }       // hosting or joined
    virtual bool EsServidor() const { return true; }    // host, or not connected
    virtual bool HayEquipos() const { return false; }   // a peer connection exists
    virtual int EdadSlot() const { return 1; }          // elapsed ms of the current batch
    virtual void AcumularSubTrama(bool todos, const std::string& texto, bool descartable) {
        (void)todos, (void)texto, (void)descartable;
    }
    virtual void Enviar(int equipo, const std::string& texto, bool descartable) {
        (void)equipo, (void)texto, (void)descartable;
    }

    // --- Movement sub-frames and name tags ---
    virtual int SlotActual() const { return 0; }             // the current batch slot, 0..3
    virtual int PingEquipo(int32_t equipo) const { (void)equipo; return 0; }  // ms; below 1 unknown

    // --- The peers' roles (the garage's icons); -1 when there is none ---
    virtual int32_t IdServidor() const { return -1; }
    virtual int32_t IdMaster() const { return -1; }
    virtual int32_t IdReserva() const { return -1; }
};

// A car's own list of sound slots. Files are data paths under the base
// folder ("Sonidos/Motor/Motor.wav"); frequency in Hz, volume and pan in
// hundredths of a decibel (0 loudest, -10000 silent; pan negative to the left).
class SonidosCoche {
public:
    virtual ~SonidosCoche() = default;
    virtual void Reproducir(int slot) { (void)slot; }
    virtual void Detener(int slot) { (void)slot; }
    virtual bool Sonando(int slot) const { return (void)slot, false; }
    virtual void Frecuencia(int slot, int hz) { (void)slot, (void)hz; }
    virtual void Volumen(int slot, int volumen) { (void)slot, (void)volumen; }
    virtual void Pan(int slot, int pan) { (void)slot, (void)pan; }
    virtual void Cargar(int slot, const std::string& nombre, const std::string& fichero, bool bucle, int maximo) {
        (void)slot, (void)nombre, (void)fichero, (void)bucle, (void)maximo;
    }
    // The slot plays the wave of a named cue of the main list.
    virtual void Compartir(int slot, const std::string& nombre, const std::string& cue, bool bucle, int maximo) {
        (void)slot, (void)nombre, (void)cue, (void)bucle, (void)maximo;
    }
};

// Everything a car needs from outside, handed to it when it is made.
struct EntornoCoche {
    const ConstantesFisica* Fisica = nullptr;
    const ConstantesLag* Lag = nullptr;
    const ValoresMarchas* Marchas = nullptr;
    const OpcionesCarrera* Opciones = nullptr;
    SesionCarrera* Sesion = nullptr;
    TransporteCoche* Red = nullptr;
    const CircuitoCoche* Circuito = nullptr;
    rtl::Generator* Azar = nullptr;
    // The main image list the car's pictures go into; none leaves the car
    // without pictures (a 32-pixel square).
    plat::ImageList* Imagenes = nullptr;
    // What the car's smoke, spray and sparks read once made; none: the car makes none.
    const EntornoSprites* Sprites = nullptr;
    // The circuit picture the race screen draws, which the skid marks are
    // burnt into; none: the car leaves no marks.
    plat::Surface* ImagenCircuito = nullptr;
    // Makes a car's own sound list; none means a silent list.
    std::function<std::unique_ptr<SonidosCoche>()> CrearSonidos;
    // The menus' side of loading the car's pictures, flag and sounds; none
    // loads with the default settings and asks nothing.
    ServiciosRecursos* Recursos = nullptr;

    // What placing and stepping a car cannot do without.
    bool Completo() const { return Fisica && Lag && Marchas && Opciones && Sesion && Circuito && Azar; }
};

#define GANCHOS_ENTORNO_COCHE(X) \
    X(Fisica) \
    X(Lag) \
    X(Marchas) \
    X(Opciones) \
    X(Sesion) \
    X(Red) \
    X(Circuito) \
    X(Azar) \
    X(Imagenes) \
    X(Sprites) \
    X(ImagenCircuito) \
    X(CrearSonidos) \
    X(Recursos)
HOOK_LIST(EntornoCoche, GANCHOS_ENTORNO_COCHE);
