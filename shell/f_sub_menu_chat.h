#pragma once
// The chat sub-menu. The form exists from start-up; its screen fills it.
#include <functional>

#include "platform/forms/form.h"

class TF_SubMenuChat;
inline TF_SubMenuChat* F_SubMenuChat = nullptr;
// The web subsystem lays the form out and gives it its behaviour (set before the start-up makes it).
inline std::function<void(TF_SubMenuChat&)> ConectarSubMenuChat;

class TF_SubMenuChat : public plat::TForm {
public:
    explicit TF_SubMenuChat(plat::TComponent* owner) : plat::TForm(owner) {
        SetName("F_SubMenuChat");
        SetBorderStyle(plat::bsNone);
        if (ConectarSubMenuChat) ConectarSubMenuChat(*this);
        DoCreate();
    }
    ~TF_SubMenuChat() override {
        if (F_SubMenuChat == this) F_SubMenuChat = nullptr;
    }
    const char* ClassName() const override { return "TF_SubMenuChat"; }
};
