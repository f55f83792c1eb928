#pragma once
// The create-game dialog: team, publication, votes, the maximum number of
// players, password, port, comment and banner. The form exists from
// start-up; the game-creation flow reads it after it closes.
#include <functional>
#include <string>

#include "platform/forms/form.h"
#include "platform/forms/stdctrls.h"
#include "shell/bit_check_box.h"
#include "shell/trans_comp.h"

namespace plat {
class IniFile;
}

class TF_CrearPartida;
// The dialog's behaviour comes from the menus, which install it at start-up
// (InstalarDialogosMenus); without it the dialog only shows its controls.
inline void (*ConectarCrearPartida)(TF_CrearPartida&) = nullptr;
inline TF_CrearPartida* F_CrearPartida = nullptr;

class TF_CrearPartida : public plat::TForm {
public:
    explicit TF_CrearPartida(plat::TComponent* owner);
    ~TF_CrearPartida() override {
        if (F_CrearPartida == this) F_CrearPartida = nullptr;
    }
    const char* ClassName() const override { return "TF_CrearPartida"; }

    void FormShow();
    void sb_crearClick();
    void sb_CancelarClick() { SetModalResult(2); }
    void ib_MaxJugIzqClick();
    void ib_MaxJugDerClick();
    void sb_ayuda_menuClick();
    // The page window for the help page (none: the program's).
    std::function<void(const std::string& direccion)> AbrirPagina;

    // The game settings the configuration file keeps.
    TTransEdit* te_Equipo = nullptr;
    TTransEdit* te_Puerto = nullptr;
    TBitCheckBox* bcb_Publicar = nullptr;
    TBitCheckBox* bcb_PorVotacion = nullptr;
    TTransEdit* te_Comentario = nullptr;
    TTransEdit* te_Banner = nullptr;
    TTransEdit* te_Contrasenya = nullptr;
    plat::TLabel* l_MaxJugadores = nullptr;
    TImgBtn *ib_MaxJugIzq = nullptr, *ib_MaxJugDer = nullptr;
    plat::TSpeedButton *sb_crear = nullptr, *sb_Cancelar = nullptr, *sb_ayuda_menu = nullptr;
    plat::TShape* Shape1 = nullptr;

    // The maximum number of players and its limit; taken from the main
    // form on show when there is one, and given back to it on create.
    int MaxJugadores = 32;
    int LimiteJugadores = 32;
    std::string SufijoInstancia;
    plat::IniFile* Configuracion = nullptr;  // none: the main form's
    // The port the host asked for, once "crear" accepted it.
    uint16_t Puerto = 6500;
    // Expulsions of the local player counted by the main form; a new game clears them.
    int* Expulsiones = nullptr;

private:
    template <class T>
    T* Crear(const char* nombre) {
        T* c = new T(this);
        c->SetName(nombre);
        c->SetParent(this);
        return c;
    }
};
