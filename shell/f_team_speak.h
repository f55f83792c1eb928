#pragma once
// The voice-chat settings dialog. The form exists from start-up; its screen fills it.
#include <functional>

#include "platform/forms/form.h"

class TF_TeamSpeak;
inline TF_TeamSpeak* F_TeamSpeak = nullptr;
// The web subsystem lays the form out and gives it its behaviour (set before the start-up makes it).
inline std::function<void(TF_TeamSpeak&)> ConectarTeamSpeak;

class TF_TeamSpeak : public plat::TForm {
public:
    explicit TF_TeamSpeak(plat::TComponent* owner) : plat::TForm(owner) {
        SetName("F_TeamSpeak");
        SetBorderStyle(plat::bsNone);
        if (ConectarTeamSpeak) ConectarTeamSpeak(*this);
        DoCreate();
    }
    ~TF_TeamSpeak() override {
        if (F_TeamSpeak == this) F_TeamSpeak = nullptr;
    }
    const char* ClassName() const override { return "TF_TeamSpeak"; }
};
