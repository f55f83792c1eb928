#pragma once
// The player login dialog. The form exists from start-up; its screen fills it.
#include <functional>

#include "platform/forms/form.h"

class TF_ValidarUsuario;
inline TF_ValidarUsuario* F_ValidarUsuario = nullptr;
// The web subsystem lays the form out and gives it its behaviour (set before the start-up makes it).
inline std::function<void(TF_ValidarUsuario&)> ConectarValidarUsuario;

class TF_ValidarUsuario : public plat::TForm {
public:
    explicit TF_ValidarUsuario(plat::TComponent* owner) : plat::TForm(owner) {
        SetName("F_ValidarUsuario");
        SetBorderStyle(plat::bsNone);
        if (ConectarValidarUsuario) ConectarValidarUsuario(*this);
        DoCreate();
    }
    ~TF_ValidarUsuario() override {
        if (F_ValidarUsuario == this) F_ValidarUsuario = nullptr;
    }
    const char* ClassName() const override { return "TF_ValidarUsuario"; }
};
