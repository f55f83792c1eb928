#pragma once
// The voice-chat settings dialog. The form exists from start-up; its screen fills it.
#include "platform/forms/form.h"

class TF_TeamSpeak;
inline TF_TeamSpeak* F_TeamSpeak = nullptr;

class TF_TeamSpeak : public plat::TForm {
public:
    explicit TF_TeamSpeak(plat::TComponent* owner) : plat::TForm(owner) {
        SetName("F_TeamSpeak");
        SetBorderStyle(plat::bsNone);
        DoCreate();
    }
    ~TF_TeamSpeak() override {
        if (F_TeamSpeak == this) F_TeamSpeak = nullptr;
    }
    const char* ClassName() const override { return "TF_TeamSpeak"; }
};
