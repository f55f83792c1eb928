#pragma once
// The create-championship dialog. The form exists from start-up; its screen fills it.
#include "platform/forms/form.h"

class TF_CrearCampeonato;
inline TF_CrearCampeonato* F_CrearCampeonato = nullptr;

class TF_CrearCampeonato : public plat::TForm {
public:
    explicit TF_CrearCampeonato(plat::TComponent* owner) : plat::TForm(owner) {
        SetName("F_CrearCampeonato");
        SetBorderStyle(plat::bsNone);
        DoCreate();
    }
    ~TF_CrearCampeonato() override {
        if (F_CrearCampeonato == this) F_CrearCampeonato = nullptr;
    }
    const char* ClassName() const override { return "TF_CrearCampeonato"; }
};
