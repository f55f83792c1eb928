#pragma once
// The championship list. The form exists from start-up; its screen fills it.
#include "platform/forms/form.h"

class TF_Campeonatos;
inline TF_Campeonatos* F_Campeonatos = nullptr;

class TF_Campeonatos : public plat::TForm {
public:
    explicit TF_Campeonatos(plat::TComponent* owner) : plat::TForm(owner) {
        SetName("F_Campeonatos");
        SetBorderStyle(plat::bsNone);
        DoCreate();
    }
    ~TF_Campeonatos() override {
        if (F_Campeonatos == this) F_Campeonatos = nullptr;
    }
    const char* ClassName() const override { return "TF_Campeonatos"; }
};
