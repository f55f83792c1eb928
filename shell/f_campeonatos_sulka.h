#pragma once
// The sponsored championship list. The form exists from start-up; its screen fills it.
#include "platform/forms/form.h"

class TF_CampeonatosSulka;
inline TF_CampeonatosSulka* F_CampeonatosSulka = nullptr;

class TF_CampeonatosSulka : public plat::TForm {
public:
    explicit TF_CampeonatosSulka(plat::TComponent* owner) : plat::TForm(owner) {
        SetName("F_CampeonatosSulka");
        SetBorderStyle(plat::bsNone);
        DoCreate();
    }
    ~TF_CampeonatosSulka() override {
        if (F_CampeonatosSulka == this) F_CampeonatosSulka = nullptr;
    }
    const char* ClassName() const override { return "TF_CampeonatosSulka"; }
};
