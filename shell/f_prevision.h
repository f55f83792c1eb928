#pragma once
// The weather-forecast dialog: the session's forecast as a bar chart. The
// form exists from start-up; the garage and the console open it.
#include <array>
#include <string>

#include "platform/forms/form.h"
#include "platform/forms/stdctrls.h"

class TF_Prevision;
// The chart drawing comes from the menus (InstalarDialogosMenus).
inline void (*ConectarPrevision)(TF_Prevision&) = nullptr;
inline TF_Prevision* F_Prevision = nullptr;

class TF_Prevision : public plat::TForm {
public:
    explicit TF_Prevision(plat::TComponent* owner);
    ~TF_Prevision() override {
        if (F_Prevision == this) F_Prevision = nullptr;
    }
    const char* ClassName() const override { return "TF_Prevision"; }

    plat::TImage* i_meteo = nullptr;
    plat::TSpeedButton* sb_aceptar = nullptr;
    plat::TShape* Shape12 = nullptr;

    // What the chart shows, set by the caller before showing: the session
    // forecast (one coded value per minute), the minute in force and the
    // weather colour ramp.
    std::string PrevisionMeteo;
    int MinutoMeteo = 0;
    std::array<plat::TColor, 256> ColoresMeteo{};
};
