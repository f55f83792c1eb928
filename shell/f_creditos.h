/*
 * Declares a form with two labels, a button and a key handler; the global F_Creditos is null until
 * assigned.
 */
#pragma once
// The credits box: the version, the people, the player signature.
#include "platform/forms/form.h"
#include "platform/forms/stdctrls.h"

class TTransparentWnd;
class TF_Creditos;
inline TF_Creditos* F_Creditos = nullptr;

class TF_Creditos : public plat::TForm {
public:
    explicit TF_Creditos(plat::TComponent* owner);
    ~TF_Creditos() override;
    const char* ClassName() const override { return "TF_Creditos"; }

    // These pointers have no initial value, so the constructor must set them before use.
    plat::TShape* Shape1;
    plat::TLabel *l_version, *l_firma;
    plat::TSpeedButton* sb_Salir;
    TTransparentWnd* TransparentWnd;

    void FormKeyPress(char& tecla);
};
