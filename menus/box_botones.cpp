// The garage page's small buttons that reach other windows: the web chat,
// the results report of the session and the weather forecast.
#include "lang/textos_idioma.h"
#include "menus/pagina_box.h"

using namespace plat;

namespace {

void Soltar(TPaginaBox& b, const char* nombre) {
    if (auto* boton = b.C<TSpeedButton>(nombre)) boton->SetDown(false);
}

}  // namespace

void TPaginaBox::sb_chatClick() {
    Soltar(*this, "sb_chat2");
    // The chat speaks under the team's name: none typed, none to speak under.
    if (!Entorno.NombreEquipoPropio().empty()) {
        Entorno.MostrarChatWeb();
        return;
    }
    Entorno.Mensaje(Mensaje("m46"), Boton(1));
    Entorno.EnfocarEquipo();
}

void TPaginaBox::sb_res_carreraClick() {
    Soltar(*this, "sb_res_carrera");
    Entorno.MostrarEspera(Mensaje("m67"));
    Entorno.GenerarInformeResultados();
}

void TPaginaBox::i_meteo_boxClick() { Entorno.MostrarPrevision(); }
