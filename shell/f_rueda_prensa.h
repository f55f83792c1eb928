#pragma once
// The press-conference dialog. The form exists from start-up; its screen fills it.
#include "platform/forms/form.h"

class TF_RuedaPrensa;
inline TF_RuedaPrensa* F_RuedaPrensa = nullptr;

class TF_RuedaPrensa : public plat::TForm {
public:
    explicit TF_RuedaPrensa(plat::TComponent* owner) : plat::TForm(owner) {
        SetName("F_RuedaPrensa");
        SetBorderStyle(plat::bsNone);
        DoCreate();
    }
    ~TF_RuedaPrensa() override {
        if (F_RuedaPrensa == this) F_RuedaPrensa = nullptr;
    }
    const char* ClassName() const override { return "TF_RuedaPrensa"; }
};
