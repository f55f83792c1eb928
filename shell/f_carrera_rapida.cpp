/*
 * Lays out the quick-race dialog in the form's constructor and gives the sliders their ranges.
 * Each caption on the left belongs to the input on the same row, the rows being 32 apart. The
 * player, circuit and bot lists are left empty, and only the race type gets its items here.
 * ConectarCarreraRapida comes after the last control, since it receives the finished form, and
 * before DoCreate.
 */
#include "shell/f_carrera_rapida.h"

#include "shell/dialogo_menu.h"

using namespace plat;

TF_CarreraRapida::TF_CarreraRapida(TComponent* owner) : TForm(owner) {
    SetName("F_CarreraRapida");
    Shape1 = dialogo::Preparar(this, 352, 330);
    dialogo::Etiqueta(this, "l_titulo", "carrera rapida", 12, 8, -16);
    // The order has to follow the rows of controls below: caption i sits at 48 + 32 * i, so
    // "bots", i = 3, lands at 144 beside cb_Bots at 142.
    const char* const rotulos[] = {"jugador", "circuito", "meteo", "bots", "n\xBA bots", "vueltas", "tipo"};
    for (int i = 0; i < 7; ++i)
        dialogo::Etiqueta(this, std::string("l_r") + std::to_string(i), rotulos[i], 12, 48 + i * 32);
    cb_jugador = dialogo::Control<TComboBox>(this, "cb_jugador", 76, 46, 170, 20);
    // This list keeps its default style, so a name can also be typed; hence the limit of 10.
    cb_jugador->SetMaxLength(10);
    cb_circuito = dialogo::Control<TComboBox>(this, "cb_circuito", 76, 78, 170, 20);
    cb_circuito->SetStyle(csDropDownList);
    tb_ValorMeteo = dialogo::Control<TTrackBar>(this, "tb_ValorMeteo", 76, 110, 130, 24);
    tb_ValorMeteo->SetParams(0, 0, 127);
    bcb_MeteoAleatoria = dialogo::Control<TBitCheckBox>(this, "bcb_MeteoAleatoria", 210, 112, 90, 20);
    bcb_MeteoAleatoria->SetCaption("aleatoria");
    i_meteo = dialogo::Control<TImage>(this, "i_meteo", 308, 104, 32, 32);
    // The name of the weather picture shown, for whoever reads the dialog.
    l_meteo = dialogo::Etiqueta(this, "l_meteo", "", 250, 132);
    l_meteo->SetVisible(false);
    cb_Bots = dialogo::Control<TComboBox>(this, "cb_Bots", 76, 142, 170, 20);
    cb_Bots->SetStyle(csDropDownList);
    tb_NumBots = dialogo::Control<TTrackBar>(this, "tb_NumBots", 76, 174, 130, 24);
    tb_NumBots->SetParams(0, 0, 32);
    L_NumBots = dialogo::Etiqueta(this, "L_NumBots", "0", 214, 176);
    tb_VueltasCarrera = dialogo::Control<TTrackBar>(this, "tb_VueltasCarrera", 76, 206, 130, 24);
    // Position, minimum, maximum: 5 laps at first, within 3 to 250. The label below starts with
    // the same 5 and has to change with it.
    tb_VueltasCarrera->SetParams(5, 3, 250);
    l_VueltasCarrera = dialogo::Etiqueta(this, "l_VueltasCarrera", "5", 214, 208);
    cb_tipo = dialogo::Control<TComboBox>(this, "cb_tipo", 76, 238, 170, 20);
    cb_tipo->SetStyle(csDropDownList);
    cb_tipo->Items().Add("contrareloj");
    cb_tipo->Items().Add("carrera");
    // Index 1 is "carrera", the second item added. Swapping the two Add calls would change both
    // the default and what each index means.
    cb_tipo->SetItemIndex(1);
    sb_ayuda_menu = dialogo::Boton(this, "sb_ayuda_menu", "?", 320, 8, 22, 22);
    sb_Comprobar = dialogo::Boton(this, "sb_Comprobar", "validar", 254, 46, 86);
    sb_Jugar = dialogo::Boton(this, "sb_Jugar", "jugar", 152, 290);
    sb_Cancelar = dialogo::Boton(this, "sb_Cancelar", "cancelar", 250, 290);
    if (ConectarCarreraRapida) ConectarCarreraRapida(*this);
    DoCreate();
}

