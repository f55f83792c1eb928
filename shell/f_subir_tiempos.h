#pragma once
// The lap-time upload dialog. The form exists from start-up; its screen fills it.
#include "platform/forms/form.h"

class TF_SubirTiempos;
inline TF_SubirTiempos* F_SubirTiempos = nullptr;

class TF_SubirTiempos : public plat::TForm {
public:
    explicit TF_SubirTiempos(plat::TComponent* owner) : plat::TForm(owner) {
        SetName("F_SubirTiempos");
        SetBorderStyle(plat::bsNone);
        DoCreate();
    }
    ~TF_SubirTiempos() override {
        if (F_SubirTiempos == this) F_SubirTiempos = nullptr;
    }
    const char* ClassName() const override { return "TF_SubirTiempos"; }
};
