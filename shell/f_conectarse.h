#pragma once
// The connect-to-the-web-service dialog. The form exists from start-up; its screen fills it.
#include <functional>

#include "platform/forms/form.h"

class TF_Conectarse;
inline TF_Conectarse* F_Conectarse = nullptr;
// The web subsystem lays the form out and gives it its behaviour (set before the start-up makes it).
inline std::function<void(TF_Conectarse&)> ConectarConectarse;

class TF_Conectarse : public plat::TForm {
public:
    explicit TF_Conectarse(plat::TComponent* owner) : plat::TForm(owner) {
        SetName("F_Conectarse");
        SetBorderStyle(plat::bsNone);
        if (ConectarConectarse) ConectarConectarse(*this);
        DoCreate();
    }
    ~TF_Conectarse() override {
        if (F_Conectarse == this) F_Conectarse = nullptr;
    }
    const char* ClassName() const override { return "TF_Conectarse"; }
};
