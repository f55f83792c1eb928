#pragma once
// The web chat window. The form exists from start-up; its screen fills it.
#include <functional>

#include "platform/forms/form.h"

class TF_Chat;
inline TF_Chat* F_Chat = nullptr;
// The web subsystem lays the form out and gives it its behaviour (set before the start-up makes it).
inline std::function<void(TF_Chat&)> ConectarChat;

class TF_Chat : public plat::TForm {
public:
    explicit TF_Chat(plat::TComponent* owner) : plat::TForm(owner) {
        SetName("F_Chat");
        SetBorderStyle(plat::bsNone);
        if (ConectarChat) ConectarChat(*this);
        DoCreate();
    }
    ~TF_Chat() override {
        if (F_Chat == this) F_Chat = nullptr;
    }
    const char* ClassName() const override { return "TF_Chat"; }
};
