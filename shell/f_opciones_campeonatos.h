#pragma once
// The championship options dialog. The form exists from start-up; its screen fills it.
#include "platform/forms/form.h"

class TF_OpcionesCampeonatos;
inline TF_OpcionesCampeonatos* F_OpcionesCampeonatos = nullptr;

class TF_OpcionesCampeonatos : public plat::TForm {
public:
    explicit TF_OpcionesCampeonatos(plat::TComponent* owner) : plat::TForm(owner) {
        SetName("F_OpcionesCampeonatos");
        SetBorderStyle(plat::bsNone);
        DoCreate();
    }
    ~TF_OpcionesCampeonatos() override {
        if (F_OpcionesCampeonatos == this) F_OpcionesCampeonatos = nullptr;
    }
    const char* ClassName() const override { return "TF_OpcionesCampeonatos"; }
};
