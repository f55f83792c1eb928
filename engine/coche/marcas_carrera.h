#pragma once
// What the car step leaves for the next paint of the race screen: the overlay
// marks and labels, the shared TV board, the flags that hide head-up panels
// under a car and the camera car's texts. The step queues items; the paint
// draws every queued item once and empties the queues, so an item is queued
// again in every step in which it is to be seen.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Flag mark kinds.
enum : uint8_t { BanderaAzulMarca = 0, BanderaNegraMarca = 1, BanderaAmarillaMarca = 2, BanderaCuadros = 3,
                 BanderaVerdeMarca = 4, BanderaRoja = 5 };

struct TBandera {
    uint8_t Tipo = 0;
    int16_t X = 0, Y = 0;
};
struct TLAG {
    int16_t X = 0, Y = 0;
};
// The invalid-lap mark.
struct TRebufo {
    int16_t X = 0, Y = 0;
};
struct TDRSyKERS {
    uint8_t MostrarDRS = 0;
    int16_t TipoDRS = 0;  // 0 open, 1 available
    int16_t DRSX = 0, DRSY = 0;
    uint8_t MostrarKers = 0;
    int16_t KersX = 0, KersY = 0;
};
// Tyre overlay, surface pixels.
struct TEstadoRuedas {
    int16_t TipoRuedas = 0;
    std::array<int16_t, 4> Desgaste{};  // front-left, front-right, rear-left, rear-right
    std::array<int16_t, 4> RuedaX{}, RuedaY{};
    int16_t EtiquetaX = 0, EtiquetaY = 0;
    int32_t NivelTemperatura = 0;  // 0..21
};
// Pit-strategy icon, surface pixels.
struct TEstadoEstrategia {
    int16_t X = 0, Y = 0;
    int16_t Velocidad = 0;
    int16_t Estado = 0;
};
// A text label; the race screen draws it with its own fonts from the text and place.
// A mark's place on the race surface as it is queued: rounded or truncated
// to whole pixels, held to 16 bits.
int16_t RedondeoMarca(double v);
int16_t TruncadoMarca(double v);

struct TMarcador {
    std::string Texto;
    int16_t X = 0, Y = 0;
    int32_t Color = 0;
    int16_t Tamanyo = 0;
    std::string Fuente;
};

// Receives every queued item at a paint.
class PintorMarcas {
public:
    virtual ~PintorMarcas() = default;
    virtual void Bandera(const TBandera&) {}
    virtual void LAG(const TLAG&) {}
    virtual void Rebufo(const TRebufo&) {}
    virtual void DRSyKERS(const TDRSyKERS&) {}
    virtual void EstadoRuedas(const TEstadoRuedas&) {}
    virtual void EstadoEstrategia(const TEstadoEstrategia&) {}
    virtual void Marcador(const TMarcador&) {}
};

struct MarcasCarrera {
    std::vector<TBandera> ListaBanderas;
    std::vector<TLAG> ListaLAG;
    std::vector<TRebufo> ListaRebufos;
    std::vector<TDRSyKERS> ListaDRSyKERS;
    std::vector<TEstadoRuedas> ListaEstadoRuedas;
    std::vector<TEstadoEstrategia> ListaEstadoEstrategia;
    std::vector<TMarcador> ListaMarcadores;

    // The paint: every item once, in list order, then every queue empty.
    void Pintar(PintorMarcas& pintor);
    void Vaciar();
    size_t Total() const;
};

// The shared TV board.
struct PanelTVCarrera {
    uint8_t Tipo = 0;  // 0 none, 4 lap in progress, 5 split, 8 pit stop, 12 telemetry ...
    std::vector<std::string> Lineas;
    std::vector<std::string> Lineas2;  // picture indexes
    int32_t Tiempo = 0;                // ms left
};

// Head-up panel positions of the layout, nominal pixels already scaled.
struct DisenoPaneles {
    int RevX = 0, RevY = 0, PosX = 0, PosY = 0, PoleX = 0, PoleY = 0, LogoX = 0, LogoY = 0;
    int VueltasX = 0, VueltasY = 0, MapaX = 0, MapaY = 0, MeteoX = 0, MeteoY = 0;
};

// The race screen's state that the car step reads and writes.
struct PantallaCarrera {
    // Options of section [Pantalla] and the name tags.
    bool VerOSD = true, OcultarOSD = true, VerOSDMapa = true;
    bool NombresFijos = false, NombresMostrados = false;
    bool VerPing = false;            // the ping option: hosts show peers' pings in name tags
    int PrecisionFantasma = 90;      // ms between lap frames
    // Skin values.
    int DistanciaCoche = 50, DistanciaCocheTemp = 65, DistanciaTemperatura = 37;
    DisenoPaneles Diseno;
    // The minimap.
    bool MapaDisponible = false;
    double EscalaMapa = 0;
    // Scroll offset of the sprite engine (set by the camera).
    double DesplazamientoX = 0, DesplazamientoY = 0;
    // The TV board and its place on the surface (left, top, right, bottom).
    PanelTVCarrera PanelTV;
    std::array<int32_t, 4> RectanguloPanelTV{};
    // Camera car texts.
    std::string TextoDiferenciaCamara, TextoRelojCamara;
    int32_t TiempoDiferenciaCamara = 0;
    // Panel flags: set by the tick before the sprites move, cleared by a car under them.
    bool MostrarPanelTV = true, MostrarPanelVueltas = true, MostrarPanelRev = true, MostrarPanelMapa = true;
    bool MostrarPanelMeteo = true, MostrarPanelLogo = true, MostrarPanelPos = true, MostrarPanelPole = true;
    void MostrarPaneles();
};
