// The main form's set-up, AI and weather sliders and its two links. Every
// set-up change also clears the best lap kept with the set-up.
#include <algorithm>
#include <cmath>

#include "platform/core/rtl.h"
#include "platform/core/rtl_strings.h"
#include "shell/principal.h"

namespace {

// "00 %" of the share of a 1..64 slider.
std::string PorcentajeSetUp(int v) { return rtl::FormatFloat("00 %", (v - 1) / 63.0 * 100); }

// A valid time is below one hour less 1.5 ms: this one is not.
constexpr double TiempoInvalidado = 0.0416666493;

}  // namespace

// CrearDeslizador sets the position before the minimum is known, so it is set again once the range
// is complete.
plat::TTrackBar* TF_Principal::CrearDeslizadorRango(const char* nombre, int minimo, int maximo, int posicion) {
    plat::TTrackBar* t = CrearDeslizador(nombre, maximo, posicion);
    t->SetMin(minimo);
    t->SetPosition(posicion);
    return t;
}

// The sliders and both links must exist before this runs, as they are used unchecked. The handlers
// keep `this`, so they must not fire after the form is gone.
void TF_Principal::EnlazarDeslizadores() {
    tb_Relacion->OnChange = [this](plat::TObject*) { tb_RelacionChange(); };
    tb_Direccion->OnChange = [this](plat::TObject*) { tb_DireccionChange(); };
    tb_ABS->OnChange = [this](plat::TObject*) { tb_ABSChange(); };
    tb_Traccion->OnChange = [this](plat::TObject*) { tb_TraccionChange(); };
    tb_Gasolina->OnChange = [this](plat::TObject*) { tb_GasolinaChange(); };
    tb_VelocidadIA->OnChange = [this](plat::TObject*) { tb_VelocidadIAChange(); };
    tb_AceleracionIA->OnChange = [this](plat::TObject*) { tb_AceleracionIAChange(); };
    tb_GiroIA->OnChange = [this](plat::TObject*) { tb_GiroIAChange(); };
    tb_cpumeteorologia->OnChange = [this](plat::TObject*) { tb_cpumeteorologiaChange(); };
    l_web->OnClick = [this](plat::TObject*) { l_webClick(); };
    l_miemail->OnClick = [this](plat::TObject*) { l_miemailClick(); };
    for (plat::TLabel* l : {l_web, l_miemail}) {
        // `l` is captured by value because the loop variable is gone when the mouse arrives.
        // Entering and leaving touch only the underline bit, so other font styles survive.
        l->OnMouseEnter = [l](plat::TObject*) { l->Font().Style |= plat::fsUnderline; };
        l->OnMouseLeave = [l](plat::TObject*) { l->Font().Style &= static_cast<plat::TFontStyles>(~plat::fsUnderline); };
    }
    l_web->SetCaption(PaginaInicio());
    l_miemail->SetCaption(DireccionContacto());
}

// Times and speeds are cleared together, so nothing driven with the old set-up stays beside the
// new one.
void TF_Principal::InvalidarTiemposParciales() {
    RecordSetUpActual.Tiempos.fill(TiempoInvalidado);
    RecordSetUpActual.Velocidades.fill(0);
}

// Here the position is itself the percentage and is stored unchanged, unlike the 1..64 sliders
// below.
void TF_Principal::tb_RelacionChange() {
    const int v = tb_Relacion->Position();
    l_relacion->SetCaption(rtl::FormatFloat("00 %", v));
    if (CocheJugador) CocheJugador->SetUpRelacion = static_cast<int16_t>(v);
    InvalidarTiemposParciales();
}

void TF_Principal::tb_DireccionChange() {
    const int v = tb_Direccion->Position();
    l_direccion->SetCaption(PorcentajeSetUp(v));
    // The car's scale runs against the slider's: position 64 shows 100 % and stores 1, position 1
    // shows 0 % and stores 64.
    if (CocheJugador) CocheJugador->SetUpDireccion = static_cast<int16_t>(65 - v);
    InvalidarTiemposParciales();
}

void TF_Principal::tb_ABSChange() {
    const int v = tb_ABS->Position();
    l_ABS->SetCaption(PorcentajeSetUp(v));
    // Reversed like the steering: position 33 shows 51 % and stores 32.
    if (CocheJugador) CocheJugador->SetUpABS = static_cast<int16_t>(65 - v);
    InvalidarTiemposParciales();
}

void TF_Principal::tb_TraccionChange() {
    const int v = tb_Traccion->Position();
    l_Traccion->SetCaption(PorcentajeSetUp(v));
    if (CocheJugador) CocheJugador->SetUpTraccion = static_cast<int16_t>(65 - v);
    InvalidarTiemposParciales();
    // True only at slider position 64, where 65 - 64 stores 1. It reads the field written above,
    // so it must come after that assignment.
    if (CocheJugador) CocheJugador->TraccionMaxima = CocheJugador->SetUpTraccion == 1;
}

void TF_Principal::tb_GasolinaChange() {
    const int v = tb_Gasolina->Position();
    const double consumo = CocheJugador ? CocheJugador->SetUpConsumo : 0;
    // Consumption can be 0 or the car absent; the laps then show as "?" instead of dividing by
    // zero. Otherwise only whole laps count: 50 litres at 2.3 a lap give 21.
    if (consumo != 0)
        l_Gasolina->SetCaption(rtl::FormatFloat("00 ", v) + "Ltrs (" +
                               rtl::FormatFloat("0", std::trunc(v / consumo)) + " Laps)");
    else
        l_Gasolina->SetCaption(rtl::FormatFloat("00 ", v) + "Ltrs (? Laps)");
    if (OpcionesSesion.BloqueoGasolina < v) {
        // Setting it runs this handler again with the imposed value.
        tb_Gasolina->SetPosition(OpcionesSesion.BloqueoGasolina);
        // The nested call has already stored the imposed value and corrected the caption. Going on
        // would write the old one over it: with a limit of 40 and the slider at 60, the car would
        // end with 60.
        return;
    }
    if (CocheJugador) {
        // Session types 4 and 5 use a fuel load of their own; any other type, or no session, sets
        // SetUpGasolinaQ.
        const int tipo = Sesion ? Sesion->TipoSesion : 0;
        (tipo == 4 || tipo == 5 ? CocheJugador->SetUpGasolinaR : CocheJugador->SetUpGasolinaQ) =
            static_cast<int16_t>(v);
    }
    InvalidarTiemposParciales();
}

// The AI sliders mark the car's AI values as modified and leave the best lap's times alone.
// Without a car only the caption changes.
void TF_Principal::tb_VelocidadIAChange() {
    const int v = tb_VelocidadIA->Position();
    if (CocheJugador) CocheJugador->IAModificada = true, CocheJugador->IAVelocidad = v;
    lv_VelocidadIA->SetCaption(rtl::FormatFloat("0 %", v));
}

void TF_Principal::tb_AceleracionIAChange() {
    const int v = tb_AceleracionIA->Position();
    if (CocheJugador) CocheJugador->IAModificada = true, CocheJugador->IAAceleracion = v;
    lv_AceleracionIA->SetCaption(rtl::FormatFloat("0 %", v));
}

void TF_Principal::tb_GiroIAChange() {
    const int v = tb_GiroIA->Position();
    if (CocheJugador) CocheJugador->IAModificada = true, CocheJugador->IAGiro = v;
    lv_GiroIA->SetCaption(rtl::FormatFloat("0 %", v));
}

void TF_Principal::tb_cpumeteorologiaChange() {
    const int v = tb_cpumeteorologia->Position();
    // The cap at 6 keeps the divisor positive: position 8 would give -8 without it and gives 24
    // with it. The factor and the caption use the uncapped position, so 8 gives 64 and 100 %,
    // while 4 gives 56, 16 and 50 %.
    DivisorLluviaCPU = static_cast<int16_t>(120 - std::min(v, 6) * 16);
    FactorMeteoCPU = static_cast<int16_t>(v * v);
    l_vaor_cpumeteorologia->SetCaption(rtl::FormatFloat("0 %", v * 12.5));
}

// Read from the configuration at each call; the built-in address serves while no configuration is
// open or the key is missing.
std::string TF_Principal::PaginaInicio() const {
    return IniConfiguracion ? IniConfiguracion->ReadString("Configuracion", "PaginaInicio", "https://brakkon.net/")
                            : "https://brakkon.net/";
}

std::string TF_Principal::DireccionContacto() const {
    return IniConfiguracion ? IniConfiguracion->ReadString("Configuracion", "Contacto", "equipo@brakkon.net")
                            : "equipo@brakkon.net";
}

void TF_Principal::l_webClick() {
    if (Acciones.AbrirWeb) Acciones.AbrirWeb(PaginaInicio() + "?publi=n");
}

// The mailto: prefix makes the system treat the text as a mail address. Without the AbrirEnSistema
// hook the click does nothing.
void TF_Principal::l_miemailClick() {
    if (Acciones.AbrirEnSistema) Acciones.AbrirEnSistema("mailto:" + DireccionContacto());
}
