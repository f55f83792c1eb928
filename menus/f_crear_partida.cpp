/*
 * Runs the dialog that creates a game: it takes the player limits from the main form when shown,
 * lets the arrows step the maximum, and checks team and port on accepting. The maximum is saved
 * before those checks, while the port is handed over only after both pass. Modal result 1 tells
 * the caller that Puerto is ready.
 */
#include "shell/f_crear_partida.h"

#include "lang/textos_idioma.h"
#include "menus/dialogos_menus.h"
#include "menus/dialogos_partida.h"
#include "platform/core/ini_file.h"
#include "shell/dialogo_menu.h"
#include "shell/hueco_dialogo.h"
#include "shell/mensaje.h"
#include "shell/principal.h"

using namespace plat;

void ConectarDialogoCrearPartida(TF_CrearPartida& f) {
    f.ib_MaxJugIzq->OnClick = [&f](TObject*) { f.ib_MaxJugIzqClick(); };
    f.ib_MaxJugDer->OnClick = [&f](TObject*) { f.ib_MaxJugDerClick(); };
    f.sb_crear->OnClick = [&f](TObject*) { f.sb_crearClick(); };
    f.sb_Cancelar->OnClick = [&f](TObject*) { f.sb_CancelarClick(); };
    dialogo::CancelarConEscape(f, [&f] { f.sb_CancelarClick(); });
    f.sb_ayuda_menu->OnClick = [&f](TObject*) { f.sb_ayuda_menuClick(); };
    f.OnShow = [&f](TObject*) { f.FormShow(); };
}

void TF_CrearPartida::FormShow() {
    dialogo::AlMostrar(this);
    // Beside the menu's captions, not over them.
    dialogo::ColocarSobreHueco(*this);
    // Without a main form the dialog keeps the values it already has. The copy must come before
    // the caption below, which shows MaxJugadores.
    if (F_Principal) {
        MaxJugadores = F_Principal->MaxJugadores;
        LimiteJugadores = F_Principal->LimiteJugadores;
        SufijoInstancia = F_Principal->SufijoInstancia;
    }
    te_Contrasenya->SetText("");
    l_MaxJugadores->SetCaption(TextoMaxJugadores(MaxJugadores));
}

// Both arrows share PasoMaxJugadores and differ just in the sign of the step; LimiteJugadores goes
// along as the bound.
void TF_CrearPartida::ib_MaxJugIzqClick() {
    MaxJugadores = PasoMaxJugadores(MaxJugadores, -1, LimiteJugadores);
    l_MaxJugadores->SetCaption(TextoMaxJugadores(MaxJugadores));
}

void TF_CrearPartida::ib_MaxJugDerClick() {
    MaxJugadores = PasoMaxJugadores(MaxJugadores, +1, LimiteJugadores);
    l_MaxJugadores->SetCaption(TextoMaxJugadores(MaxJugadores));
}

void TF_CrearPartida::sb_crearClick() {
    // The counter belongs to someone else and is optional; it is reset even if a check below stops
    // the creation.
    if (Expulsiones) *Expulsiones = 0;
    // The number of players is kept even when the team is missing.
    IniFile* ini = Configuracion;
    // Configuracion has priority. Without it the main form's settings are used, opened here if
    // they are not yet, and its own MaxJugadores is brought up to date too.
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
    // LeerPuerto gives an empty result for text that is no valid port; Puerto then keeps its
    // former value.
    const auto puerto = LeerPuerto(te_Puerto->Text());
    if (!puerto) {
        MostrarMensaje(MensajePuertoInvalido(), Boton(1), "", "");
        te_Puerto->SetFocus();
        return;
    }
    Puerto = *puerto;
    SetModalResult(1);
}
