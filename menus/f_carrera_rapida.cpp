/*
 * Runs the quick race dialog: its handlers keep dependent controls in step with the choices, and
 * the play button closes it once the choices pass a check. The enabled state of the weather slider
 * doubles as the record of whether the weather is random, so it has to be set before the picture
 * is chosen.
 */
#include "shell/f_carrera_rapida.h"

#include "lang/textos_idioma.h"
#include "menus/dialogos_menus.h"
#include "menus/dialogos_partida.h"
#include "shell/dialogo_menu.h"
#include "shell/hueco_dialogo.h"
#include "shell/mensaje.h"

using namespace plat;

// The handlers hold f by reference, so the form must outlive them.
void ConectarDialogoCarreraRapida(TF_CarreraRapida& f) {
    f.cb_Bots->OnChange = [&f](TObject*) { f.cb_BotsChange(); };
    f.cb_tipo->OnChange = [&f](TObject*) { f.cb_tipoChange(); };
    f.bcb_MeteoAleatoria->OnClick = [&f](TObject*) { f.bcb_MeteoAleatoriaClick(); };
    f.tb_ValorMeteo->OnChange = [&f](TObject*) { f.MostrarMeteo(); };
    f.tb_NumBots->OnChange = [&f](TObject*) { f.L_NumBots->SetCaption(std::to_string(f.tb_NumBots->Position())); };
    f.tb_VueltasCarrera->OnChange = [&f](TObject*) {
        f.l_VueltasCarrera->SetCaption(std::to_string(f.tb_VueltasCarrera->Position()));
    };
    f.sb_Jugar->OnClick = [&f](TObject*) { f.sb_JugarClick(); };
    f.sb_Cancelar->OnClick = [&f](TObject*) { f.sb_CancelarClick(); };
    dialogo::CancelarConEscape(f, [&f] { f.sb_CancelarClick(); });
    f.sb_Comprobar->OnClick = [&f](TObject*) { f.sb_ComprobarClick(); };
    f.sb_ayuda_menu->OnClick = [&f](TObject*) { f.sb_ayuda_menuClick(); };
    f.OnShow = [&f](TObject*) { f.FormShow(); };
}

void TF_CarreraRapida::FormShow() {
    dialogo::AlMostrar(this);
    // Beside the menu's captions, not over them.
    dialogo::ColocarSobreHueco(*this);
    // Run the change handlers by hand, so that limits, enabled states and captions match the
    // current choices before the player touches anything.
    cb_BotsChange();
    bcb_MeteoAleatoriaClick();
    cb_tipoChange();
}

// The chosen category sets the slider's maximum. The caption is written after that, from the
// position that holds under the new limit. With no category chosen the old maximum stays.
void TF_CarreraRapida::cb_BotsChange() {
    if (CargarCategoriaBots && cb_Bots->ItemIndex() >= 0)
        tb_NumBots->SetMax(CargarCategoriaBots(cb_Bots->ItemIndex()));
    L_NumBots->SetCaption(std::to_string(tb_NumBots->Position()));
}

// Index 0 is the one type without a lap count; any other index, even -1 for no choice, leaves the
// laps enabled.
void TF_CarreraRapida::cb_tipoChange() {
    const bool carrera = cb_tipo->ItemIndex() != 0;
    tb_VueltasCarrera->SetEnabled(carrera);
    l_VueltasCarrera->SetVisible(carrera);
}

void TF_CarreraRapida::bcb_MeteoAleatoriaClick() {
    tb_ValorMeteo->SetEnabled(!bcb_MeteoAleatoria->Checked());
    MostrarMeteo();
}

void TF_CarreraRapida::MostrarMeteo() {
    // A disabled slider means random weather, which is passed as the second argument.
    ImagenMeteoActual = ImagenMeteo(tb_ValorMeteo->Position(), !tb_ValorMeteo->Enabled());
    l_meteo->SetCaption(ImagenMeteoActual);
    if (PonerImagenMeteo) PonerImagenMeteo(i_meteo, ImagenMeteoActual);
}

// Result 1 is set only when the check names no field. Otherwise the dialog stays open, the message
// is shown and the focus goes to the field at fault.
void TF_CarreraRapida::sb_JugarClick() {
    const RevisionCarreraRapida r = RevisarCarreraRapida(cb_jugador->Text(), cb_circuito->ItemIndex() >= 0,
                                                         cb_Bots->ItemIndex() >= 0, tb_NumBots->Position());
    TWinControl* foco = nullptr;
    switch (r.Campo) {
        case CampoCarreraRapida::Ninguno: SetModalResult(1); return;
        case CampoCarreraRapida::Jugador: foco = cb_jugador; break;
        case CampoCarreraRapida::Circuito: foco = cb_circuito; break;
        case CampoCarreraRapida::Bots: foco = cb_Bots; break;
    }
    MostrarMensaje(r.Mensaje, Boton(1), "", "");
    // Setting the focus on a control that cannot take it is an error in VCL-style forms, hence the
    // test.
    if (foco && foco->CanFocus()) foco->SetFocus();
}
