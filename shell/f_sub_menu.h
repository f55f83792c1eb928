#pragma once
// The web sub-menu. The form exists from start-up; its screen fills it.
#include "platform/forms/form.h"

class TF_SubMenu;
inline TF_SubMenu* F_SubMenu = nullptr;

class TF_SubMenu : public plat::TForm {
public:
    explicit TF_SubMenu(plat::TComponent* owner) : plat::TForm(owner) {
        SetName("F_SubMenu");
        SetBorderStyle(plat::bsNone);
        DoCreate();
    }
    ~TF_SubMenu() override {
        if (F_SubMenu == this) F_SubMenu = nullptr;
    }
    const char* ClassName() const override { return "TF_SubMenu"; }
};
