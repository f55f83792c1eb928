#include "shell/principal.h"

TF_Principal::TF_Principal(plat::TComponent* owner) : plat::TForm(owner) {
    SetName("F_Principal");
    SetCaption("Brakkon");
    SetBorderStyle(plat::bsSingle);
    SetClientWidth(1024);
    SetClientHeight(768);
    SetPosition(plat::poScreenCenter);
    SetColor(plat::clBlack);
    DXTimer.SetEnabled(false);
    DoCreate();
}

TF_Principal::~TF_Principal() {
    DXTimer.SetEnabled(false);
    if (F_Principal == this) F_Principal = nullptr;
}
