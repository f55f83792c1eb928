#pragma once
// The quick-race dialog: player, circuit, weather, bot set and count, laps
// and type. The main menu fills its lists and applies its choices. The
// form exists from start-up.
#include <functional>
#include <string>

#include "platform/forms/comctrls.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"
#include "platform/forms/stdctrls.h"
#include "shell/bit_check_box.h"

class TF_CarreraRapida;
class TClienteWeb;
// The dialog's behaviour comes from the menus, which install it at start-up
// (InstalarDialogosMenus); without it the dialog only shows its controls.
inline void (*ConectarCarreraRapida)(TF_CarreraRapida&) = nullptr;
inline TF_CarreraRapida* F_CarreraRapida = nullptr;

class TF_CarreraRapida : public plat::TForm {
public:
    explicit TF_CarreraRapida(plat::TComponent* owner);
    ~TF_CarreraRapida() override {
        if (F_CarreraRapida == this) F_CarreraRapida = nullptr;
    }
    const char* ClassName() const override { return "TF_CarreraRapida"; }

    void FormShow();
    void sb_JugarClick();
    void sb_CancelarClick() { SetModalResult(2); }
    void cb_BotsChange();
    void cb_tipoChange();
    void bcb_MeteoAleatoriaClick();
    void MostrarMeteo();
    // Asks the web service whether the player's name is taken, and offers
    // the registration page when it is free.
    void sb_ComprobarClick();
    void sb_ayuda_menuClick();

    plat::TComboBox *cb_jugador = nullptr, *cb_circuito = nullptr, *cb_Bots = nullptr, *cb_tipo = nullptr;
    TBitCheckBox* bcb_MeteoAleatoria = nullptr;
    plat::TTrackBar *tb_ValorMeteo = nullptr, *tb_NumBots = nullptr, *tb_VueltasCarrera = nullptr;
    plat::TImage* i_meteo = nullptr;
    plat::TLabel *L_NumBots = nullptr, *l_VueltasCarrera = nullptr, *l_meteo = nullptr;
    plat::TSpeedButton *sb_Jugar = nullptr, *sb_Cancelar = nullptr, *sb_Comprobar = nullptr,
                       *sb_ayuda_menu = nullptr;
    plat::TShape* Shape1 = nullptr;

    // The weather picture shown ("Meteo1".."Meteo6").
    std::string ImagenMeteoActual;
    // Makes the chosen bot set the current one, loads its bots and returns
    // how many there are (the main menu's catalogues).
    std::function<int(int indice)> CargarCategoriaBots;
    // The picture of a weather name from the main image list.
    std::function<void(plat::TImage*, const std::string&)> PonerImagenMeteo;
    // The web client of the name check (none: the program's) and the page
    // window (none: the program's) for registration and help.
    TClienteWeb* ClienteWeb = nullptr;
    std::function<void(const std::string& direccion)> AbrirPagina;
};
