#pragma once
// The create-game dialog. The form exists from start-up; its screen fills it.
#include "platform/forms/form.h"

class TF_CrearPartida;
inline TF_CrearPartida* F_CrearPartida = nullptr;

class TF_CrearPartida : public plat::TForm {
public:
    explicit TF_CrearPartida(plat::TComponent* owner) : plat::TForm(owner) {
        SetName("F_CrearPartida");
        SetBorderStyle(plat::bsNone);
        DoCreate();
    }
    ~TF_CrearPartida() override {
        if (F_CrearPartida == this) F_CrearPartida = nullptr;
    }
    const char* ClassName() const override { return "TF_CrearPartida"; }
};
