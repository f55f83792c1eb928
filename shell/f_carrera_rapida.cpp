#include "shell/f_carrera_rapida.h"

#include "shell/dialogo_menu.h"

using namespace plat;

TF_CarreraRapida::TF_CarreraRapida(TComponent* owner) : TForm(owner) {
    SetName("F_CarreraRapida");
    Shape1 = dialogo::Preparar(this, 420, 330);
    dialogo::Etiqueta(this, "l_titulo", "carrera rapida", 16, 8, -16);
    const char* const rotulos[] = {"jugador", "circuito", "meteo", "bots", "n\xBA bots", "vueltas", "tipo"};
    for (int i = 0; i < 7; ++i)
        dialogo::Etiqueta(this, std::string("l_r") + std::to_string(i), rotulos[i], 16, 48 + i * 32);
    cb_jugador = dialogo::Control<TComboBox>(this, "cb_jugador", 120, 46, 180, 20);
    cb_jugador->SetMaxLength(10);
    cb_circuito = dialogo::Control<TComboBox>(this, "cb_circuito", 120, 78, 180, 20);
    cb_circuito->SetStyle(csDropDownList);
    tb_ValorMeteo = dialogo::Control<TTrackBar>(this, "tb_ValorMeteo", 120, 110, 150, 24);
    tb_ValorMeteo->SetParams(0, 0, 127);
    bcb_MeteoAleatoria = dialogo::Control<TBitCheckBox>(this, "bcb_MeteoAleatoria", 280, 112, 90, 20);
    bcb_MeteoAleatoria->SetCaption("aleatoria");
    i_meteo = dialogo::Control<TImage>(this, "i_meteo", 370, 104, 32, 32);
    // The name of the weather picture shown, for whoever reads the dialog.
    l_meteo = dialogo::Etiqueta(this, "l_meteo", "", 300, 132);
    l_meteo->SetVisible(false);
    cb_Bots = dialogo::Control<TComboBox>(this, "cb_Bots", 120, 142, 180, 20);
    cb_Bots->SetStyle(csDropDownList);
    tb_NumBots = dialogo::Control<TTrackBar>(this, "tb_NumBots", 120, 174, 150, 24);
    tb_NumBots->SetParams(0, 0, 32);
    L_NumBots = dialogo::Etiqueta(this, "L_NumBots", "0", 280, 176);
    tb_VueltasCarrera = dialogo::Control<TTrackBar>(this, "tb_VueltasCarrera", 120, 206, 150, 24);
    tb_VueltasCarrera->SetParams(5, 3, 250);
    l_VueltasCarrera = dialogo::Etiqueta(this, "l_VueltasCarrera", "5", 280, 208);
    cb_tipo = dialogo::Control<TComboBox>(this, "cb_tipo", 120, 238, 180, 20);
    cb_tipo->SetStyle(csDropDownList);
    cb_tipo->Items().Add("contrareloj");
    cb_tipo->Items().Add("carrera");
    cb_tipo->SetItemIndex(1);
    sb_ayuda_menu = dialogo::Boton(this, "sb_ayuda_menu", "?", 388, 8, 22, 22);
    sb_Comprobar = dialogo::Boton(this, "sb_Comprobar", "validar", 310, 46);
    sb_Jugar = dialogo::Boton(this, "sb_Jugar", "jugar", 210, 290);
    sb_Cancelar = dialogo::Boton(this, "sb_Cancelar", "cancelar", 310, 290);
    if (ConectarCarreraRapida) ConectarCarreraRapida(*this);
    DoCreate();
}

