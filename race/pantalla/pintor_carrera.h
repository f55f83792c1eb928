#pragma once
// One frame of the race screen, its layers in their fixed order: rain drops,
// the circuit and every sprite (cars, ghosts, furniture, smoke, the start
// lights), the racing-line trail, the minimap, the overlay queues the car
// step filled, the weather widget, the information layers (dashboard, TV
// area, clock, towers: hung on by their own code through Capas), the
// technical lines, the debug layer, the board timers, the on-screen
// messages, and the flip.
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/sprites/entorno_sprites.h"
#include "platform/draw/surface.h"
#include "platform/sprites/image_list.h"
#include "platform/core/hook_list.h"

class SesionPrincipal;
class TCoche;
struct FuentesCarrera;
namespace plat {
class PowerFont;
}

// A car the minimap marks: placed on the circuit, visible and not retired.
bool MarcadoEnMinimapa(const TCoche& c);

// The places in the frame where the information layers hang, in frame order.
enum class CapaInformacion {
    Salpicadero,     // the dashboard (head-up display and its dashboard on, panel 2 free)
    AreaTV,          // the team-radio banner and the TV board (panel 0 free)
    RelojSesion,     // the session clock box (panel 1 free)
    TorreCarrera,    // race and after: the standings tower, ticker and lap box (panel 5 free)
    TorreTiempos,    // other sessions: the time tower (panel 6 free, a session best exists)
    Compacta,        // the head-up display off: big clock, standings list, KERS
    Depuracion,      // test and physics switches: the debug text layer
    Temporizadores,  // after the layers: the boards' and ticker's clocks
    Total
};

class PintorCarrera {
public:
    using Capa = std::function<void(plat::Surface& destino, int lag)>;

    // Draws `sesion`'s race screen with the pictures of `imagenes` and the
    // fonts (none: no texts). Attaches itself to the session.
    PintorCarrera(SesionPrincipal& sesion, plat::ImageList& imagenes, FuentesCarrera* fuentes);
    ~PintorCarrera();
    PintorCarrera(const PintorCarrera&) = delete;
    PintorCarrera& operator=(const PintorCarrera&) = delete;

    // The back surface the frame is drawn on, and what shows it.
    plat::Surface* Destino = nullptr;
    std::function<void()> Voltear;
    // Where a frame that covers the whole back surface is drawn instead:
    // the screen's own pixels when the display can take it there (the
    // frame's copy onto the screen is spared), or the back surface.
    std::function<plat::Surface&(plat::Surface& trasera)> Lienzo;
    // The surface the last frame was drawn on (nullptr before the first).
    plat::Surface* Dibujado() const { return d_; }

    // One frame with the frame's lag in ms.
    void Pintar(int lag);

    // The information layers, each list called in order at its place.
    std::array<std::vector<Capa>, static_cast<size_t>(CapaInformacion::Total)> Capas;
    void Agregar(CapaInformacion donde, Capa capa) { Capas[static_cast<size_t>(donde)].push_back(std::move(capa)); }

    // Settings: [Pantalla] VerOSD, VerOSDKm, VerOSDMapa, VerFrames; the
    // switches of the message frame, the simulation and the tyres; the debug
    // switches; the pit-lane speed limit in speed units.
    bool VerOSD = true, VerOSDKm = true, VerOSDMapa = true, VerFrames = false;
    bool AlphaOSD = false, Simulacion = true, Ruedas = true;
    bool ModoTest = false, VerFisica1 = false, VerFisica2 = false;
    bool EsServidorDedicado = false, MinimizadoEnBandeja = false;
    int VelocidadMaximaBoxes = 80 * 40, DivVelocidad = 40;
    int XVelocidad = 1, YVelocidad = 23, Kmh_X = -3, Kmh_Y = 24;
    // The on-screen message lines and how long the first has shown.
    std::vector<std::string> ListaMensajesPista;
    int TiempoPrimerMensaje = 0;
    // Rain drops owed but not yet made.
    double AcumGotas = 0;
    // The frame timer's frames per second, for the technical lines.
    int FotogramasPorSegundo = 0;
    // The wall clock's "hh:nn" for the technical lines.
    std::function<std::string()> Hora;
    // The network's state for the technical lines; none (or not active): no lines.
    struct EstadoRedTecnico {
        bool Activo = false;      // a game is open and the own entry exists
        bool EsServidor = false;
        int Lapso = 0;            // the host's sending lapse, or the client's received one
        int Ping = 0;             // a client's ping to its host
        bool UDP = false;         // UDP in use and working for the entry that matters
    };
    std::function<EstadoRedTecnico()> EstadoRed;
    // The network lines under the clock and the frame rate: a host's lapse
    // and link, a client's lapse, ping and link.
    std::vector<std::string> LineasRed() const;
    // The replay's playback speed (rain scales with it).
    double VelocidadReproduccion = 1;
    // The message frame's size when shown (width 0: hidden).
    int AnchoMarcoMensajes = 0, AltoMarcoMensajes = 0;
    // Frames drawn, and whether the pointer has been hidden.
    int Fotogramas = 0;
    bool CursorOculto = false;
    // What hides the wait box and the pointer on the first frame.
    std::function<void()> OcultarCursor;

    // The racing-line index nearest to a car, kept between frames.
    std::map<const TCoche*, int> PuntoTrazada;
    // A car gone from the session: a new one made where it was starts afresh.
    void OlvidarCoche(const TCoche& coche) { PuntoTrazada.erase(&coche); }

private:
    void Gotas();
    void Sprites();
    void Trazadas();
    void Minimapa();
    void Marcas();
    void Meteo();
    void Informacion(int lag);
    void LineasTecnicas();
    void Mensajes(int lag);
    void Capas_(CapaInformacion donde, int lag);
    bool CircuitoCubre() const;
    plat::ImageItem* Imagen(const char* nombre);

    SesionPrincipal& sesion_;
    plat::ImageList& imagenes_;
    FuentesCarrera* fuentes_;
    plat::Surface* d_ = nullptr;
    std::map<std::string, plat::ImageItem*> cache_;
    // What the rain drops read: the session's camera and the screen size.
    EntornoSprites entornoSprites_;
};

#define GANCHOS_PINTOR_CARRERA(X) \
    X(Destino) \
    X(Voltear) \
    X(Lienzo) \
    X(Hora) \
    X(EstadoRed) \
    X(OcultarCursor)
HOOK_LIST_OF(PintorCarrera, GANCHOS_PINTOR_CARRERA);
