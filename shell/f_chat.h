#pragma once
// The web chat window. The form exists from start-up; its screen fills it.
#include "platform/forms/form.h"

class TF_Chat;
inline TF_Chat* F_Chat = nullptr;

class TF_Chat : public plat::TForm {
public:
    explicit TF_Chat(plat::TComponent* owner) : plat::TForm(owner) {
        SetName("F_Chat");
        SetBorderStyle(plat::bsNone);
        DoCreate();
    }
    ~TF_Chat() override {
        if (F_Chat == this) F_Chat = nullptr;
    }
    const char* ClassName() const override { return "TF_Chat"; }
};
