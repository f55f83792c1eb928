#pragma once
// The replay browser. The form exists from start-up; its screen fills it.
#include "platform/forms/form.h"

class TF_Repeticiones;
inline TF_Repeticiones* F_Repeticiones = nullptr;

class TF_Repeticiones : public plat::TForm {
public:
    explicit TF_Repeticiones(plat::TComponent* owner) : plat::TForm(owner) {
        SetName("F_Repeticiones");
        SetBorderStyle(plat::bsNone);
        DoCreate();
    }
    ~TF_Repeticiones() override {
        if (F_Repeticiones == this) F_Repeticiones = nullptr;
    }
    const char* ClassName() const override { return "TF_Repeticiones"; }
};
