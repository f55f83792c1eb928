#include "shell/f_crear_partida.h"

#include "lang/textos_idioma.h"
#include "menus/dialogos_partida.h"
#include "platform/core/ini_file.h"
#include "shell/dialogo_menu.h"
#include "shell/mensaje.h"
#include "shell/principal.h"

using namespace plat;

namespace {
void Colocar(TControl* c, int x, int y, int w, int h) { c->SetBounds(x, y, w, h); }
}  // namespace

TF_CrearPartida::TF_CrearPartida(TComponent* owner) : TForm(owner) {
    SetName("F_CrearPartida");
    Shape1 = dialogo::Preparar(this, 420, 330);
    dialogo::Etiqueta(this, "l_titulo", "crear partida online", 16, 8, -16);
    const char* const rotulos[] = {"equipo", "jugadores", "contrase\xF1" "a", "puerto", "comentario", "banner"};
    for (int i = 0; i < 6; ++i)
        dialogo::Etiqueta(this, std::string("l_r") + std::to_string(i), rotulos[i], 16, 48 + i * 32);
    te_Equipo = Crear<TTransEdit>("te_Equipo");
    Colocar(te_Equipo, 130, 46, 180, 20);
    te_Equipo->SetMaxLength(15);
    l_MaxJugadores = dialogo::Etiqueta(this, "l_MaxJugadores", "32", 160, 80);
    ib_MaxJugIzq = dialogo::Boton(this, "ib_MaxJugIzq", "<", 130, 78, 22, 20);
    ib_MaxJugDer = dialogo::Boton(this, "ib_MaxJugDer", ">", 186, 78, 22, 20);
    te_Contrasenya = Crear<TTransEdit>("te_Contrasenya");
    Colocar(te_Contrasenya, 130, 110, 180, 20);
    te_Contrasenya->SetMaxLength(15);
    te_Puerto = Crear<TTransEdit>("te_Puerto");
    Colocar(te_Puerto, 130, 142, 60, 20);
    te_Puerto->SetMaxLength(5);
    te_Puerto->SetText("6500");
    te_Comentario = Crear<TTransEdit>("te_Comentario");
    Colocar(te_Comentario, 130, 174, 270, 20);
    te_Comentario->SetMaxLength(100);
    te_Banner = Crear<TTransEdit>("te_Banner");
    Colocar(te_Banner, 130, 206, 270, 20);
    te_Banner->SetMaxLength(100);
    bcb_Publicar = Crear<TBitCheckBox>("bcb_Publicar");
    Colocar(bcb_Publicar, 16, 242, 180, 20);
    bcb_Publicar->SetCaption("internet / lan");
    bcb_PorVotacion = Crear<TBitCheckBox>("bcb_PorVotacion");
    Colocar(bcb_PorVotacion, 210, 242, 180, 20);
    bcb_PorVotacion->SetCaption("por votaciones");
    sb_ayuda_menu = dialogo::Boton(this, "sb_ayuda_menu", "?", 388, 8, 22, 22);
    sb_crear = dialogo::Boton(this, "sb_crear", "crear", 210, 290);
    sb_Cancelar = dialogo::Boton(this, "sb_Cancelar", "cancelar", 310, 290);
    ib_MaxJugIzq->OnClick = [this](TObject*) { ib_MaxJugIzqClick(); };
    ib_MaxJugDer->OnClick = [this](TObject*) { ib_MaxJugDerClick(); };
    sb_crear->OnClick = [this](TObject*) { sb_crearClick(); };
    sb_Cancelar->OnClick = [this](TObject*) { sb_CancelarClick(); };
    OnShow = [this](TObject*) { FormShow(); };
    DoCreate();
}

void TF_CrearPartida::FormShow() {
    dialogo::AlMostrar(this);
    if (F_Principal) {
        MaxJugadores = F_Principal->MaxJugadores;
        LimiteJugadores = F_Principal->LimiteJugadores;
        SufijoInstancia = F_Principal->SufijoInstancia;
    }
    te_Contrasenya->SetText("");
    l_MaxJugadores->SetCaption(TextoMaxJugadores(MaxJugadores));
}

void TF_CrearPartida::ib_MaxJugIzqClick() {
    MaxJugadores = PasoMaxJugadores(MaxJugadores, -1, LimiteJugadores);
    l_MaxJugadores->SetCaption(TextoMaxJugadores(MaxJugadores));
}

void TF_CrearPartida::ib_MaxJugDerClick() {
    MaxJugadores = PasoMaxJugadores(MaxJugadores, +1, LimiteJugadores);
    l_MaxJugadores->SetCaption(TextoMaxJugadores(MaxJugadores));
}

void TF_CrearPartida::sb_crearClick() {
    if (Expulsiones) *Expulsiones = 0;
    // The number of players is kept even when the team is missing.
    IniFile* ini = Configuracion;
    if (!ini && F_Principal) {
        F_Principal->MaxJugadores = MaxJugadores;
        if (!F_Principal->IniConfiguracion) F_Principal->AbrirConfiguracion();
        ini = F_Principal->IniConfiguracion.get();
    }
    if (ini) GuardarMaxJugadores(*ini, MaxJugadores, SufijoInstancia);
    if (te_Equipo->Text().empty()) {
        MostrarMensaje(Mensaje("m46"), Boton(1), "", "");
        te_Equipo->SetFocus();
        return;
    }
    const auto puerto = LeerPuerto(te_Puerto->Text());
    if (!puerto) {
        MostrarMensaje(MensajePuertoInvalido(), Boton(1), "", "");
        te_Puerto->SetFocus();
        return;
    }
    Puerto = *puerto;
    SetModalResult(1);
}
