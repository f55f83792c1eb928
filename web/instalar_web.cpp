/*
 * Fills the start-up's form hooks with the functions that prepare each form, then gives the voice
 * chat its callbacks for the driver's name, messages and links. The assignments only store
 * functions.
 */
#include "web/instalar_web.h"

#include "shell/f_chat.h"
#include "shell/f_conectarse.h"
#include "shell/f_subir_tiempos.h"
#include "shell/f_sub_menu.h"
#include "shell/f_sub_menu_chat.h"
#include "shell/f_team_speak.h"
#include "shell/f_validar_usuario.h"
#include "shell/principal.h"
#include "web/dialogo_subir_tiempos.h"
#include "web/dialogos_cuenta.h"
#include "web/servicios_web.h"
#include "web/sub_menu_piloto.h"
#include "web/textos_web.h"
#include "web/ventana_chat.h"

void InstalarWeb() {
    ConectarChat = PrepararVentanaChat;
    ConectarSubMenu = PrepararSubMenu;
    ConectarSubMenuChat = PrepararSubMenuChat;
    ConectarConectarse = PrepararConectarse;
    ConectarValidarUsuario = PrepararValidarUsuario;
    ConectarTeamSpeak = PrepararTeamSpeak;
    ConectarSubirTiempos = PrepararSubirTiempos;
    auto& ts = GanchosTeamSpeak();
    // The main form and its car are looked up at each call, so the name is the current one, or
    // empty while either is missing.
    ts.NombrePiloto = [] { return F_Principal && F_Principal->CocheJugador ? F_Principal->CocheJugador->Nombre : std::string(); };
    ts.Mensaje = [](const std::string& t) {
        auto s = ServiciosWebPrograma();
        if (s.Mensaje) s.Mensaje(t, "", TextosWeb().b1, "");
    };
    ts.AbrirEnlace = [](const std::string& enlace) { return AbrirEnlaceVoz(enlace); };
    // Copies the function set above, so it must come after it.
    AccionesSubMenu().NombreJugador = ts.NombrePiloto;
}
