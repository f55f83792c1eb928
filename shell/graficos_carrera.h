#pragma once
// The race graphics of a skin: the main image list of 147 named entries in
// their fixed order (the renderer reaches many by position), filled from the
// skin's pictures in graficos/, the ten bitmap fonts on its glyph sheets,
// the dashboard chosen by [rpm2] Activo and the pit-strategy board numbers.
#include "platform/draw/picture_budget.h"
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/ini_file.h"
#include "platform/core/paths.h"
#include "platform/sprites/image_list.h"
#include "platform/sprites/power_font.h"
#include "platform/core/hook_list.h"

namespace plat {
class BackgroundSprite;
class ImageSprite;
}  // namespace plat

// The entry names of the main image list, by position.
const std::vector<std::string>& NombresListaImagenes();
// Empties the list and adds the 147 entries, without pictures.
void CrearListaImagenes(plat::ImageList& lista);

// A picture key of the skin file and its default file name.
struct ClaveSkin {
    std::string seccion, clave, defecto;
};
// Every picture key the race-graphics loader reads (both dashboards).
std::vector<ClaveSkin> ClavesGraficosCarrera();

// How an entry's picture is cut into cells: per side, 0 the whole side, n > 0
// the side divided by n, kUnPixel one pixel; kCuadrada (width only) square
// cells as wide as the picture, stacked.
struct ReglaCeldas {
    static constexpr int kUnPixel = -1, kCuadrada = -2;
    int ancho = 0, alto = 0;
};
// Sets the entry's cells by the rule and its transparent colour to the
// bottom-left pixel of its first cell.
void AplicarCeldas(plat::ImageItem& entrada, ReglaCeldas regla, bool transparente);

struct FuentesCarrera {
    plat::PowerFont DXPF_RPM_Velocidad, DXPF_RPM_Marchas1, DXPF_RPM_Marchas2, DXPF_RPM_Litros;
    plat::PowerFont DXPF_OSD, DXPF_OSD_Velocidad, DXPF_OSD_Posicion;
    plat::PowerFont DXPFVelocidad, DXPFPeques, DXPFGrandes;
};

// [EstrategiaBox] numbers of the pit-strategy board and the overlays near the car.
struct NumerosEstrategia {
    int32_t DistanciaCoche = 50, DistanciaCocheTemp = 65, DistanciaTemperatura = 37;
    int32_t TiempoRuedas = 2000;
    int32_t XVelocidad = 1, YVelocidad = 23, Kmh_X = -3, Kmh_Y = 24;
};

// The three sprites the loader prepares; any may be missing.
struct SpritesCarrera {
    plat::BackgroundSprite* Fondo = nullptr;    // the circuit picture
    plat::ImageSprite* Semaforo = nullptr;      // the start lights
    plat::ImageSprite* MarcoChat = nullptr;     // the on-screen message frame
};

enum class ResultadoCarga {
    Cargada,
    // A picture of the dashboard (or a later step) failed: the skin falls back.
    Recambio,
    // Any other picture failed: the program ends (SalirConError was called).
    Fatal,
};

class TGraficosCarrera {
public:
    // `lista` is the main image list made by CrearListaImagenes.
    TGraficosCarrera(const plat::BaseFolder& base, plat::ImageList& lista) : base_(base), lista_(lista) {}

    bool Rpm2Activo = false;
    bool UsarRevoluciones2 = false;
    FuentesCarrera Fuentes;
    NumerosEstrategia Estrategia;
    SpritesCarrera Sprites;
    // Ends the program with the text (m97 + the file).
    std::function<void(const std::string& texto)> SalirConError;

    // Loads the skin's race pictures, fonts, numbers and sprites. On a
    // failure `fichero` names the picture that failed.
    ResultadoCarga Cargar(const plat::IniFile& skin, std::string& fichero);

private:
    struct Fallo {
        std::string fichero;
        bool fatal = false;
    };
    // Loads one entry: its file name from the key, its cells and key colour.
    void CargarEntrada(const plat::IniFile& skin, const char* entrada, const char* seccion, const char* clave,
                       const std::string& defecto, ReglaCeldas celdas, bool transparente, bool salpicadero);
    void PrepararFuentes(const plat::IniFile& skin);
    void PrepararSprites();

    const plat::BaseFolder& base_;
    plat::ImageList& lista_;
    // What the skin's race pictures take together (a rotation sheet at its
    // own size), from each load's start.
    plat::PictureBudget presupuesto_ = plat::SkinBudget();
    // The first failure; nothing more is loaded after it.
    std::optional<Fallo> fallo_;
};

#define GANCHOS_GRAFICOS_CARRERA(X) \
    X(SalirConError)
HOOK_LIST_OF(TGraficosCarrera, GANCHOS_GRAFICOS_CARRERA);
