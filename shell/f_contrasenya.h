#pragma once
// The password prompt of a protected online game: no blanks can be typed
// or pasted into it; Enter connects, Esc cancels.
#include "platform/forms/edits.h"
#include "platform/forms/form.h"
#include "platform/forms/stdctrls.h"

class TTransparentWnd;
class TF_Contrasenya;
inline TF_Contrasenya* F_Contrasenya = nullptr;

class TF_Contrasenya : public plat::TForm {
public:
    explicit TF_Contrasenya(plat::TComponent* owner);
    ~TF_Contrasenya() override;
    const char* ClassName() const override { return "TF_Contrasenya"; }

    plat::TShape* Shape1;
    plat::TLabel* l_clave;
    plat::TEdit* te_clave;
    plat::TSpeedButton *sb_Conectar, *sb_cancelar;
    TTransparentWnd* TransparentWnd;

    void te_claveKeyPress(char& tecla);
    void te_claveExit();
    void FormKeyPress(char& tecla);
};
