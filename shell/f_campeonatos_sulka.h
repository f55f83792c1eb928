#pragma once
// The sponsored event and login dialog: the event, its description, the
// sponsor's account name and password, the registration link. The form
// exists from start-up; the sponsored flow gives it the list.
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/form.h"
#include "platform/forms/lists.h"
#include "platform/forms/stdctrls.h"
#include "shell/trans_comp.h"

struct TCampeonatosSulka;

class TF_CampeonatosSulka;
inline void (*ConectarCampeonatosSulka)(TF_CampeonatosSulka&) = nullptr;
inline TF_CampeonatosSulka* F_CampeonatosSulka = nullptr;

class TF_CampeonatosSulka : public plat::TForm {
public:
    explicit TF_CampeonatosSulka(plat::TComponent* owner);
    ~TF_CampeonatosSulka() override {
        if (F_CampeonatosSulka == this) F_CampeonatosSulka = nullptr;
    }
    const char* ClassName() const override { return "TF_CampeonatosSulka"; }

    void FormShow();
    void cb_campeonatosChange();
    void sb_ValidarClick();
    void l_registrarseClick();

    plat::TComboBox* cb_campeonatos = nullptr;
    plat::TLabel *l_texto = nullptr, *l_registrarse = nullptr;
    TTransEdit *e_usuario = nullptr, *e_clave = nullptr;
    plat::TSpeedButton *sb_Validar = nullptr, *sb_Cancelar = nullptr;
    plat::TShape* Shape1 = nullptr;

    // Set by the caller before showing; owned by the caller.
    std::vector<TCampeonatosSulka>* ListaCampeonatos = nullptr;
    TCampeonatosSulka* CampeonatoActual = nullptr;
    // The sponsor's nick once the account check accepted the player.
    std::string NickSulka;
    // Posts the account check to the event's address; the reply, empty
    // when there was none. Set by the caller.
    std::function<std::string(const TCampeonatosSulka&, const std::string& usuario, const std::string& clave)>
        EnviarCuenta;
    // Opens an address in the web page window (the registration page).
    std::function<void(const std::string&)> AbrirPagina;
};
