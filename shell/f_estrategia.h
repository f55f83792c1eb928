#pragma once
// The pit-strategy dialog: the fuel and tyre part of the garage's set-up
// panel for one car, with the driver, the circuit, the laps of each session
// and the weather forecast. The form exists from start-up; its behaviour
// comes from the menus (the garage's own handlers do every change).
#include <array>
#include <string>

#include "platform/forms/comctrls.h"
#include "platform/forms/form.h"
#include "platform/forms/stdctrls.h"
#include "platform/forms/timer.h"
#include "shell/bit_check_box.h"

class TF_Estrategia;
class TPaginaBox;
inline void (*ConectarEstrategia)(TF_Estrategia&) = nullptr;
inline TF_Estrategia* F_Estrategia = nullptr;

class TF_Estrategia : public plat::TForm {
public:
    explicit TF_Estrategia(plat::TComponent* owner);
    ~TF_Estrategia() override {
        if (F_Estrategia == this) F_Estrategia = nullptr;
    }
    const char* ClassName() const override { return "TF_Estrategia"; }

    // The garage page the dialog mirrors (set before showing).
    TPaginaBox* Box = nullptr;
    // The weather colour ramp and the race laps of the session.
    std::array<plat::TColor, 256> ColoresMeteo{};
    // Set at each showing in qualifying: the warning is shown once.
    bool AvisoClasificacion = false;

    void FormShow();
    void MostrarEstrategia();
    void sb_aceptarClick();
    void sb_cancelarClick() { SetModalResult(2); }
    // The off-track phase handler's blink: the qualifying warning, once per showing.
    void AvisarClasificacion();
    // The same from inside the frame tick: the box waits for its player, and
    // the tick (the game and its network) must go on meanwhile, so it is
    // shown from the message loop right after the tick.
    void PedirAvisoClasificacion();

    plat::TTrackBar* tb_Gasolina = nullptr;
    plat::TImage *i_meteo = nullptr, *i_coche = nullptr, *i_circuito = nullptr, *i_BanderaPiloto = nullptr;
    plat::TSpeedButton *sb_aceptar = nullptr, *sb_cancelar = nullptr;
    TBitCheckBox *bcb_blandas = nullptr, *bcb_duras = nullptr, *bcb_agua = nullptr;
    plat::TLabel* Etiqueta(const std::string& nombre) const { return Find<plat::TLabel>(nombre); }

private:
    plat::TTimer* aviso_ = nullptr;
};
