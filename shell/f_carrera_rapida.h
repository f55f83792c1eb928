#pragma once
// The quick-race dialog. The form exists from start-up; its screen fills it.
#include "platform/forms/form.h"

class TF_CarreraRapida;
inline TF_CarreraRapida* F_CarreraRapida = nullptr;

class TF_CarreraRapida : public plat::TForm {
public:
    explicit TF_CarreraRapida(plat::TComponent* owner) : plat::TForm(owner) {
        SetName("F_CarreraRapida");
        SetBorderStyle(plat::bsNone);
        DoCreate();
    }
    ~TF_CarreraRapida() override {
        if (F_CarreraRapida == this) F_CarreraRapida = nullptr;
    }
    const char* ClassName() const override { return "TF_CarreraRapida"; }
};
