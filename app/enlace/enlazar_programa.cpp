#include "app/enlace/enlazar_programa.h"

#include "app/enlace/enlazar_subsistemas.h"
#include "menus/campeonatos.h"
#include "menus/conexion_jugador.h"
#include "menus/dialogos_menus.h"
#include "shell/estado_programa.h"
#include "shell/inicio.h"
#include "shell/principal.h"
#include "web/dialogos_campeonatos.h"
#include "web/dialogos_cuenta.h"
#include "web/instalar_web.h"
#include "web/principal_web.h"

void EnlazarPrograma() {
    // The menus give the race dialogs their behaviour before the start-up makes them.
    InstalarDialogosMenus();
    // The web forms get their parts before the start-up makes them.
    InstalarWeb();
    InstalarDialogosCampeonatos();
    EnlazarAlArrancar();
    // The wait box keeps off the race screen.
    PaginaCarreraActiva = [] { return F_Principal && F_Principal->PaginaActiva() == "ts_pista"; };
    AlCrearPrincipal = [enlazar = AlCrearPrincipal](TF_Principal& f) {
        if (enlazar) enlazar(f);
        EnlazarWebPrincipal(f);
    };
}

void DesenlazarPrograma() {
    AlCrearPrincipal = nullptr;
    PaginaCarreraActiva = nullptr;
    ServiciosConexionActuales() = {};
    GanchosUnionWeb() = {};
    PublicacionWeb() = {};
    ServiciosCampeonatoActuales() = {};
    // The voice chat's hooks that reach the form that is gone.
    GanchosTeamSpeak().EsAnfitrionActivo = nullptr;
    GanchosTeamSpeak().EnviarOpcionesPartida = nullptr;
}
