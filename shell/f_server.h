#pragma once
// The dedicated server's console, made by the main form in dedicated-server mode.
#include "platform/forms/edits.h"
#include "platform/forms/form.h"

class TF_Server;
inline TF_Server* F_Server = nullptr;

class TF_Server : public plat::TForm {
public:
    explicit TF_Server(plat::TComponent* owner) : plat::TForm(owner) {
        SetName("F_Server");
        SetBorderStyle(plat::bsNone);
        e_banner = new plat::TEdit(this);
        e_banner->SetName("e_banner");
        e_Puerto2 = new plat::TEdit(this);
        e_Puerto2->SetName("e_Puerto2");
        DoCreate();
    }
    ~TF_Server() override {
        if (F_Server == this) F_Server = nullptr;
    }
    const char* ClassName() const override { return "TF_Server"; }

    // The banner text and the second port of a dedicated server, kept in the configuration file.
    plat::TEdit* e_banner = nullptr;
    plat::TEdit* e_Puerto2 = nullptr;
};
