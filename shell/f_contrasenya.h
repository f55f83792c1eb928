#pragma once
// The password prompt. The form exists from start-up; its screen fills it.
#include "platform/forms/form.h"

class TF_Contrasenya;
inline TF_Contrasenya* F_Contrasenya = nullptr;

class TF_Contrasenya : public plat::TForm {
public:
    explicit TF_Contrasenya(plat::TComponent* owner) : plat::TForm(owner) {
        SetName("F_Contrasenya");
        SetBorderStyle(plat::bsNone);
        DoCreate();
    }
    ~TF_Contrasenya() override {
        if (F_Contrasenya == this) F_Contrasenya = nullptr;
    }
    const char* ClassName() const override { return "TF_Contrasenya"; }
};
