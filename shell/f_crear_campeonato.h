#pragma once
// The new-championship dialog: the name (50 characters) and the password
// (15, shown as "*"). It checks nothing itself: the championship menu's
// flow does. The form exists from start-up.
#include "platform/forms/form.h"
#include "platform/forms/stdctrls.h"
#include "shell/trans_comp.h"

class TF_CrearCampeonato;
inline void (*ConectarCrearCampeonato)(TF_CrearCampeonato&) = nullptr;
inline TF_CrearCampeonato* F_CrearCampeonato = nullptr;

class TF_CrearCampeonato : public plat::TForm {
public:
    explicit TF_CrearCampeonato(plat::TComponent* owner);
    ~TF_CrearCampeonato() override {
        if (F_CrearCampeonato == this) F_CrearCampeonato = nullptr;
    }
    const char* ClassName() const override { return "TF_CrearCampeonato"; }

    TTransEdit *te_nombre = nullptr, *te_clave = nullptr;
    plat::TSpeedButton *sb_Crear = nullptr, *sb_cancelar = nullptr;
    plat::TShape* Shape1 = nullptr;
};
