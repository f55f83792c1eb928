#pragma once
// The championship menu: six answers (create a championship game, the
// administration page, a new championship, the information page, the
// regular championships, cancel) and the help button. The form exists
// from start-up; the circuits page's championship button shows it.
#include <functional>
#include <string>

#include "platform/forms/form.h"
#include "platform/forms/stdctrls.h"

class TF_OpcionesCampeonatos;
// The dialog's behaviour comes from the web subsystem, which installs it at
// start-up (InstalarDialogosWeb); without it the dialog only shows its controls.
inline void (*ConectarOpcionesCampeonatos)(TF_OpcionesCampeonatos&) = nullptr;
inline TF_OpcionesCampeonatos* F_OpcionesCampeonatos = nullptr;

class TF_OpcionesCampeonatos : public plat::TForm {
public:
    explicit TF_OpcionesCampeonatos(plat::TComponent* owner);
    ~TF_OpcionesCampeonatos() override {
        if (F_OpcionesCampeonatos == this) F_OpcionesCampeonatos = nullptr;
    }
    const char* ClassName() const override { return "TF_OpcionesCampeonatos"; }

    plat::TSpeedButton *sb_CrearPartida = nullptr, *sb_AdministrarCampeonato = nullptr,
                       *sb_CrearCampeonato = nullptr, *sb_InfoCampeonato = nullptr, *sb_DailyZVK = nullptr,
                       *sb_cancelar = nullptr, *sb_ayuda_menu = nullptr;
    plat::TShape *Shape1 = nullptr, *Shape2 = nullptr, *Shape3 = nullptr;
    // The page window for the help page (none: the program's).
    std::function<void(const std::string& direccion)> AbrirPagina;
};
