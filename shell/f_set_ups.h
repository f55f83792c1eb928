#pragma once
// The set-up files dialog. The form exists from start-up; its screen fills it.
#include "platform/forms/form.h"

class TF_SetUps;
inline TF_SetUps* F_SetUps = nullptr;

class TF_SetUps : public plat::TForm {
public:
    explicit TF_SetUps(plat::TComponent* owner) : plat::TForm(owner) {
        SetName("F_SetUps");
        SetBorderStyle(plat::bsNone);
        DoCreate();
    }
    ~TF_SetUps() override {
        if (F_SetUps == this) F_SetUps = nullptr;
    }
    const char* ClassName() const override { return "TF_SetUps"; }
};
