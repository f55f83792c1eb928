#include "shell/f_carrera_rapida.h"

#include "lang/textos_idioma.h"
#include "menus/dialogos_partida.h"
#include "shell/dialogo_menu.h"
#include "shell/mensaje.h"

using namespace plat;

namespace {
template <class T>
T* Crear(TForm* f, const char* nombre, int x, int y, int w, int h) {
    T* c = new T(f);
    c->SetName(nombre);
    c->SetParent(f);
    c->SetBounds(x, y, w, h);
    return c;
}
}  // namespace

TF_CarreraRapida::TF_CarreraRapida(TComponent* owner) : TForm(owner) {
    SetName("F_CarreraRapida");
    Shape1 = dialogo::Preparar(this, 420, 330);
    dialogo::Etiqueta(this, "l_titulo", "carrera rapida", 16, 8, -16);
    const char* const rotulos[] = {"jugador", "circuito", "meteo", "bots", "n\xBA bots", "vueltas", "tipo"};
    for (int i = 0; i < 7; ++i)
        dialogo::Etiqueta(this, std::string("l_r") + std::to_string(i), rotulos[i], 16, 48 + i * 32);
    cb_jugador = Crear<TComboBox>(this, "cb_jugador", 120, 46, 180, 20);
    cb_jugador->SetMaxLength(10);
    cb_circuito = Crear<TComboBox>(this, "cb_circuito", 120, 78, 180, 20);
    cb_circuito->SetStyle(csDropDownList);
    tb_ValorMeteo = Crear<TTrackBar>(this, "tb_ValorMeteo", 120, 110, 150, 24);
    tb_ValorMeteo->SetParams(0, 0, 127);
    bcb_MeteoAleatoria = Crear<TBitCheckBox>(this, "bcb_MeteoAleatoria", 280, 112, 90, 20);
    bcb_MeteoAleatoria->SetCaption("aleatoria");
    i_meteo = Crear<TImage>(this, "i_meteo", 370, 104, 32, 32);
    l_meteo = dialogo::Etiqueta(this, "l_meteo", "", 300, 132);
    cb_Bots = Crear<TComboBox>(this, "cb_Bots", 120, 142, 180, 20);
    cb_Bots->SetStyle(csDropDownList);
    tb_NumBots = Crear<TTrackBar>(this, "tb_NumBots", 120, 174, 150, 24);
    tb_NumBots->SetParams(0, 0, 32);
    L_NumBots = dialogo::Etiqueta(this, "L_NumBots", "0", 280, 176);
    tb_VueltasCarrera = Crear<TTrackBar>(this, "tb_VueltasCarrera", 120, 206, 150, 24);
    tb_VueltasCarrera->SetParams(5, 3, 250);
    l_VueltasCarrera = dialogo::Etiqueta(this, "l_VueltasCarrera", "5", 280, 208);
    cb_tipo = Crear<TComboBox>(this, "cb_tipo", 120, 238, 180, 20);
    cb_tipo->SetStyle(csDropDownList);
    cb_tipo->Items().Add("contrareloj");
    cb_tipo->Items().Add("carrera");
    cb_tipo->SetItemIndex(1);
    sb_ayuda_menu = dialogo::Boton(this, "sb_ayuda_menu", "?", 388, 8, 22, 22);
    sb_Comprobar = dialogo::Boton(this, "sb_Comprobar", "validar", 310, 46);
    sb_Jugar = dialogo::Boton(this, "sb_Jugar", "jugar", 210, 290);
    sb_Cancelar = dialogo::Boton(this, "sb_Cancelar", "cancelar", 310, 290);
    cb_Bots->OnChange = [this](TObject*) { cb_BotsChange(); };
    cb_tipo->OnChange = [this](TObject*) { cb_tipoChange(); };
    bcb_MeteoAleatoria->OnClick = [this](TObject*) { bcb_MeteoAleatoriaClick(); };
    tb_ValorMeteo->OnChange = [this](TObject*) { MostrarMeteo(); };
    tb_NumBots->OnChange = [this](TObject*) { L_NumBots->SetCaption(std::to_string(tb_NumBots->Position())); };
    tb_VueltasCarrera->OnChange = [this](TObject*) {
        l_VueltasCarrera->SetCaption(std::to_string(tb_VueltasCarrera->Position()));
    };
    sb_Jugar->OnClick = [this](TObject*) { sb_JugarClick(); };
    sb_Cancelar->OnClick = [this](TObject*) { sb_CancelarClick(); };
    OnShow = [this](TObject*) { FormShow(); };
    DoCreate();
}

void TF_CarreraRapida::FormShow() {
    dialogo::AlMostrar(this);
    cb_BotsChange();
    bcb_MeteoAleatoriaClick();
    cb_tipoChange();
}

void TF_CarreraRapida::cb_BotsChange() {
    if (CargarCategoriaBots && cb_Bots->ItemIndex() >= 0)
        tb_NumBots->SetMax(CargarCategoriaBots(cb_Bots->ItemIndex()));
    L_NumBots->SetCaption(std::to_string(tb_NumBots->Position()));
}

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
    ImagenMeteoActual = ImagenMeteo(tb_ValorMeteo->Position(), !tb_ValorMeteo->Enabled());
    l_meteo->SetCaption(ImagenMeteoActual);
    if (PonerImagenMeteo) PonerImagenMeteo(i_meteo, ImagenMeteoActual);
}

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
    if (foco && foco->CanFocus()) foco->SetFocus();
}
