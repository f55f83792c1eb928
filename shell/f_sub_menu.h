#pragma once
// The web sub-menu. The form exists from start-up; its screen fills it.
#include <functional>

#include "platform/forms/form.h"

class TF_SubMenu;
inline TF_SubMenu* F_SubMenu = nullptr;
// The web subsystem lays the form out and gives it its behaviour (set before the start-up makes it).
inline std::function<void(TF_SubMenu&)> ConectarSubMenu;

class TF_SubMenu : public plat::TForm {
public:
    explicit TF_SubMenu(plat::TComponent* owner) : plat::TForm(owner) {
        SetName("F_SubMenu");
        SetBorderStyle(plat::bsNone);
        if (ConectarSubMenu) ConectarSubMenu(*this);
        DoCreate();
    }
    ~TF_SubMenu() override {
        if (F_SubMenu == this) F_SubMenu = nullptr;
    }
    const char* ClassName() const override { return "TF_SubMenu"; }
};
