#pragma once
// The options page (`ts_Opciones`): display, sound, volume, connection and
// weather switches, the TV-board frequencies, the global keys and joystick
// buttons, the language and three housekeeping buttons. Opening fills the
// controls from Brakkon.ini and the settings in memory; saving writes them
// back in a fixed order and applies what can be applied at once; five
// switches take effect only after a restart. The controls the main form
// already owns are placed on the page; the others are made on it.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/comctrls.h"
#include "shell/principal.h"
#include "shell/qnb_sonido.h"
#include "platform/core/hook_list.h"

// One global key of the page: its function (the configuration's name), key
// edit, button label and arrows.
struct TeclaPagina {
    const char* Funcion;
    const char* Edicion;
    const char* Etiqueta;
};
extern const std::array<TeclaPagina, 12> TeclasPagina;

class TPaginaOpciones {
public:
    TPaginaOpciones(TF_Principal& principal, plat::TWinControl& pagina);

    TF_Principal& F;
    // 4 when the page was opened from the garage, else 0.
    int OrigenPagina = 0;
    // The chosen mode on the slider.
    int ResolucionElegida = 0;
    // Where the page goes back to: the garage (true) or the intro page.
    std::function<void(bool box)> Volver;
    // Ends the program through the main form's closing.
    std::function<void()> CerrarPrograma;
    // The process priority class: high or normal.
    std::function<void(bool alta)> PrioridadAlta;
    // The sound device started again (false: it cannot start).
    std::function<bool()> ReiniciarSonido;
    // The music player (nullptr: none was made); unbound, the music switch
    // only enables its controls.
    std::function<TQNBSonido*()> Musica;
    // The display mode in use applied again (MaxAncho may have changed).
    std::function<void()> AplicarResolucion;

    void MostrarOpciones(bool desdeBox);
    void sb_GrabarOpcionesClick();
    void sb_AtrasOpcionesClick();
    // One of the restart switches was clicked (its state has toggled).
    void ClickReinicio(TBitCheckBox* casilla);
    void bcb_hardwareClick();
    void bcb_alphaClick();
    void bcb_verosdClick();
    void bcb_sonidosClick();
    // Checked: the menu music starts (m13a/m13b when it cannot); unchecked: it fades out.
    void bcb_musicaClick();
    // The music at round(general x music / 100) at once.
    void VolumenMusica(int musica);
    // TV-board frequency arrows: board 0..3 (positions, pit stops, gaps, comparison).
    void FlechaTV(int tablero, int paso);
    // Button arrows of a key (index into TeclasPagina), joystick index arrows.
    void FlechaBoton(int tecla, int paso);
    void FlechaJoystick(int paso);
    // A key pressed in a key edit.
    void CapturarTecla(int tecla, uint16_t& codigo);
    void AplicarVolumenes();
    void BorrarCarpeta(const std::string& carpeta, const std::string& pregunta);
    void sb_indicesClick();
    void CambiarLenguaje(int paso);

    std::array<int32_t*, 4> FrecuenciasTV() {
        return {&F.OSDPosicionesCada, &F.OSDParadasCada, &F.OSDDiferenciasCada, &F.OSDComparacionCada};
    }
    template <class T>
    T* C(const std::string& nombre) const {
        return dynamic_cast<T*>(F.FindComponent(nombre));
    }
    TBitCheckBox* B(const std::string& nombre) const { return C<TBitCheckBox>(nombre); }
    plat::TLabel* L(const std::string& nombre) const { return C<plat::TLabel>(nombre); }

private:
    void CrearControles();
    void MostrarBandera();
    void MostrarTV(int tablero);
    void MostrarTeclas();
    void MostrarResolucion();
    void ReleerVolumenes(bool desdeFichero);
    plat::TWinControl& pagina_;
    // The keys and buttons being edited (saved only by the save button).
    TeclasAtajo teclas_;
    int32_t indiceJoystick_ = -1;
    // The missing sound device was told while the page opens (told once).
    bool sinSonidoAvisado_ = false;
};

#define GANCHOS_PAGINA_OPCIONES(X) \
    X(Volver) \
    X(CerrarPrograma) \
    X(PrioridadAlta) \
    X(ReiniciarSonido) \
    X(Musica) \
    X(AplicarResolucion)
HOOK_LIST_OF(TPaginaOpciones, GANCHOS_PAGINA_OPCIONES);

// The named effects of the main list and their volume setting (0..100):
// the voices from the voices slider, the rest from the finish-line and rain
// sliders and the [Volumen] keys.
std::vector<std::pair<std::string, int>> VolumenesEfectos(const plat::IniFile& ini, int voces, int meta, int lluvia);

class TCoche;
// Each car's own sound list at its volume settings: a local car every slot
// from the [Volumen] keys, any other car only its engine (MotorRemotos);
// general x setting - 10000 hundredths of a decibel.
void VolumenesCoches(const std::vector<TCoche*>& coches, const plat::IniFile& ini, int general);

// Empties a folder of the base folder and makes it again; links inside are
// removed, never followed.
bool VaciarCarpeta(const plat::BaseFolder& base, const std::string& carpeta);
