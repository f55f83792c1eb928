#pragma once
// The chat sub-menu. The form exists from start-up; its screen fills it.
#include "platform/forms/form.h"

class TF_SubMenuChat;
inline TF_SubMenuChat* F_SubMenuChat = nullptr;

class TF_SubMenuChat : public plat::TForm {
public:
    explicit TF_SubMenuChat(plat::TComponent* owner) : plat::TForm(owner) {
        SetName("F_SubMenuChat");
        SetBorderStyle(plat::bsNone);
        DoCreate();
    }
    ~TF_SubMenuChat() override {
        if (F_SubMenuChat == this) F_SubMenuChat = nullptr;
    }
    const char* ClassName() const override { return "TF_SubMenuChat"; }
};
