#pragma once
// The main form. The class is declared once here; each subsystem puts the
// methods it specifies in its own files (race/, net/, menus/ ...).
#include "engine/dx_timer.h"
#include "platform/forms/form.h"

class TF_Principal;
// The program's main form; nullptr until the start-up creates it.
inline TF_Principal* F_Principal = nullptr;

class TF_Principal : public plat::TForm {
public:
    explicit TF_Principal(plat::TComponent* owner);
    ~TF_Principal() override;
    const char* ClassName() const override { return "TF_Principal"; }

    // The frame timer; it stays disabled until the game loop enables it.
    TDXTimer DXTimer;
};
