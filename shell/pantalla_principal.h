#pragma once
// The main form's display: the mode list and the mode chosen at start-up,
// full screen or window, and the race surface sized for each circuit and
// shown letter- or pillar-boxed in the display control.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ini_file.h"
#include "platform/draw/display.h"
#include "shell/modos_pantalla.h"
#include "platform/core/hook_list.h"

class TAvisos;
class TCustomDXTimer;
namespace plat {
class TForm;
class TControl;
class TDisplayBox;
class TTrackBar;
class SpriteEngine;
}  // namespace plat

// Display options of the configuration: kept for the record, the SDL
// screen has no use for them.
struct OpcionesDirectDraw {
    bool doDirectX7Mode = false, doHardware = false, doSystemMemory = false, do3D = false;
    bool doFullScreen = false, doFlip = false;
    bool doSelectDriver = false, doAllowReboot = false, doWaitVBlank = false;
    bool doAllowPalette256 = false, doRetainedMode = false, doZBuffer = false;
};

class TPantallaPrincipal {
public:
    explicit TPantallaPrincipal(plat::IniFile& config);
    ~TPantallaPrincipal();

    std::vector<std::unique_ptr<TResoluciones>> ListaResoluciones;
    TResoluciones* ResolucionActual = nullptr;
    int32_t IndiceResolucion = 0;
    int16_t ClasePantalla = 0;
    int32_t AnchoPorDefecto = 1024, AnchoPorDefecto2 = 1024, AltoPorDefecto = 768;
    int AnchoMenus = 1024, AltoMenus = 768;
    double EscalaX = 1.0, EscalaY = 1.0;
    bool SuperficiesValidas = false;
    int ProfundidadColor = 32;  // 16 or 32
    OpcionesDirectDraw Opciones;
    // The race surface (the back surface the race screen draws into).
    plat::GameDisplay DXDraw;

    // What the display works on; any may be missing (tests, dedicated server).
    plat::TForm* Forma = nullptr;           // the main form
    plat::TDisplayBox* Control = nullptr;   // shows the race surface
    plat::TControl* Paginas = nullptr;      // the page control holding every page
    plat::TControl* te_Chat = nullptr;      // the race chat edit
    plat::TTrackBar* tb_res1jug = nullptr;  // the normal-resolution slider
    TCustomDXTimer* DXTimer = nullptr;
    plat::SpriteEngine* Sprites = nullptr;
    TAvisos* Avisos = nullptr;
    // Sets the water levels of the circuit to 0 and restarts the wet track's drawing.
    std::function<void()> ReiniciarAgua;
    // The race-screen layout of the skin, from the surface and the scale factors.
    std::function<void()> CalcularDisposicion;
    // The fatal-error path: shows the text and ends the program.
    std::function<void(const std::string& texto)> SalirConError;
    // Opens the screen (plat::OpenScreen unless a test puts another).
    std::function<bool(int width, int height, int bpp, bool completa)> AbrirPantalla;

    // Builds the mode list and picks the mode of the configuration. False
    // (after message m8) when no mode is usable: the program must end.
    bool ListarResoluciones(bool servidorDedicado);
    // Full screen (true) or window; (re)creates the screen in the current mode.
    void CambiarModoPantalla(bool completa);
    // The display's colour table: the screen is 16 or 32 bits, there is none.
    void RefrescarPaleta() {}
    // Sizes the race surface for a circuit picture of cw x ch; `extendida`
    // is the extended-resolution option. Nothing on a dedicated server or
    // while the main form is minimised.
    void AplicarResolucion(int cw, int ch, bool extendida, bool servidorDedicado = false, bool minimizado = false);

    bool PantallaCompleta() const { return completa_; }

private:
    bool Inicializar(bool completa);
    void MostrarError();

    plat::IniFile& config_;
    bool completa_ = false;
    // The race surface's size from the last AplicarResolucion (0: the mode's).
    int anchoSuperficie_ = 0, altoSuperficie_ = 0;
    bool colocacionGuardada_ = false;
    int colocacion_[4] = {0, 0, 0, 0};
};

#define GANCHOS_PANTALLA_PRINCIPAL(X) \
    X(ReiniciarAgua) \
    X(CalcularDisposicion) \
    X(SalirConError) \
    X(AbrirPantalla)
HOOK_LIST_OF(TPantallaPrincipal, GANCHOS_PANTALLA_PRINCIPAL);
