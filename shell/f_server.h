#pragma once
// The dedicated server's console, made by the main form in dedicated-server mode.
#include "platform/forms/form.h"

class TF_Server;
inline TF_Server* F_Server = nullptr;

class TF_Server : public plat::TForm {
public:
    explicit TF_Server(plat::TComponent* owner) : plat::TForm(owner) {
        SetName("F_Server");
        SetBorderStyle(plat::bsNone);
        DoCreate();
    }
    ~TF_Server() override {
        if (F_Server == this) F_Server = nullptr;
    }
    const char* ClassName() const override { return "TF_Server"; }
};
