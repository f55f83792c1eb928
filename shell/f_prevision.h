#pragma once
// The weather-forecast dialog. The form exists from start-up; its screen fills it.
#include "platform/forms/form.h"

class TF_Prevision;
inline TF_Prevision* F_Prevision = nullptr;

class TF_Prevision : public plat::TForm {
public:
    explicit TF_Prevision(plat::TComponent* owner) : plat::TForm(owner) {
        SetName("F_Prevision");
        SetBorderStyle(plat::bsNone);
        DoCreate();
    }
    ~TF_Prevision() override {
        if (F_Prevision == this) F_Prevision = nullptr;
    }
    const char* ClassName() const override { return "TF_Prevision"; }
};
