#pragma once
// The credits box. The form exists from start-up; its screen fills it.
#include "platform/forms/form.h"

class TF_Creditos;
inline TF_Creditos* F_Creditos = nullptr;

class TF_Creditos : public plat::TForm {
public:
    explicit TF_Creditos(plat::TComponent* owner) : plat::TForm(owner) {
        SetName("F_Creditos");
        SetBorderStyle(plat::bsNone);
        DoCreate();
    }
    ~TF_Creditos() override {
        if (F_Creditos == this) F_Creditos = nullptr;
    }
    const char* ClassName() const override { return "TF_Creditos"; }
};
