#pragma once
// The pit-strategy dialog. The form exists from start-up; its screen fills it.
#include "platform/forms/form.h"

class TF_Estrategia;
inline TF_Estrategia* F_Estrategia = nullptr;

class TF_Estrategia : public plat::TForm {
public:
    explicit TF_Estrategia(plat::TComponent* owner) : plat::TForm(owner) {
        SetName("F_Estrategia");
        SetBorderStyle(plat::bsNone);
        DoCreate();
    }
    ~TF_Estrategia() override {
        if (F_Estrategia == this) F_Estrategia = nullptr;
    }
    const char* ClassName() const override { return "TF_Estrategia"; }
};
