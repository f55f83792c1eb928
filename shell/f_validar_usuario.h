#pragma once
// The player login dialog. The form exists from start-up; its screen fills it.
#include "platform/forms/form.h"

class TF_ValidarUsuario;
inline TF_ValidarUsuario* F_ValidarUsuario = nullptr;

class TF_ValidarUsuario : public plat::TForm {
public:
    explicit TF_ValidarUsuario(plat::TComponent* owner) : plat::TForm(owner) {
        SetName("F_ValidarUsuario");
        SetBorderStyle(plat::bsNone);
        DoCreate();
    }
    ~TF_ValidarUsuario() override {
        if (F_ValidarUsuario == this) F_ValidarUsuario = nullptr;
    }
    const char* ClassName() const override { return "TF_ValidarUsuario"; }
};
