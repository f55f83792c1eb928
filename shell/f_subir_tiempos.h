#pragma once
// The lap-time upload dialog. The form exists from start-up; its screen fills it.
#include <functional>

#include "platform/forms/form.h"

class TF_SubirTiempos;
inline TF_SubirTiempos* F_SubirTiempos = nullptr;
// The web subsystem lays the form out and gives it its behaviour (set before the start-up makes it).
inline std::function<void(TF_SubirTiempos&)> ConectarSubirTiempos;

class TF_SubirTiempos : public plat::TForm {
public:
    explicit TF_SubirTiempos(plat::TComponent* owner) : plat::TForm(owner) {
        SetName("F_SubirTiempos");
        SetBorderStyle(plat::bsNone);
        if (ConectarSubirTiempos) ConectarSubirTiempos(*this);
        DoCreate();
    }
    ~TF_SubirTiempos() override {
        if (F_SubirTiempos == this) F_SubirTiempos = nullptr;
    }
    const char* ClassName() const override { return "TF_SubirTiempos"; }
};
