#pragma once
// The track editor's controls window. The form exists from start-up; its screen fills it.
#include "platform/forms/form.h"

class TF_ControlesCrearCircuito;
inline TF_ControlesCrearCircuito* F_ControlesCrearCircuito = nullptr;

class TF_ControlesCrearCircuito : public plat::TForm {
public:
    explicit TF_ControlesCrearCircuito(plat::TComponent* owner) : plat::TForm(owner) {
        SetName("F_ControlesCrearCircuito");
        SetBorderStyle(plat::bsNone);
        DoCreate();
    }
    ~TF_ControlesCrearCircuito() override {
        if (F_ControlesCrearCircuito == this) F_ControlesCrearCircuito = nullptr;
    }
    const char* ClassName() const override { return "TF_ControlesCrearCircuito"; }
};
