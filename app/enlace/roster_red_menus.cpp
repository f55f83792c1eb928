/*
 * Fills the shared connection services with calls that look up the session when they run, not when
 * they are bound. Three of them do nothing offline; publishing goes through the form's own action
 * instead.
 */
#include "app/enlace/roster_red_menus.h"

#include "engine/coche/coche.h"
#include "menus/conexion_jugador.h"
#include "net/juego/sesion_red.h"
#include "shell/principal.h"

namespace {

// The weekend's network session while a game is on; none offline.
SesionRed* Red(TF_Principal& f) {
    // The cast gives null for no session or one of another kind, so callers need test only the
    // result.
    auto* red = dynamic_cast<SesionRed*>(f.SesionJuego.get());
    return red && red->Canal.Activo() ? red : nullptr;
}

}  // namespace

void EnlazarRosterRed(TF_Principal& f) {
    TF_Principal* forma = &f;
    ServiciosConexion& s = ServiciosConexionActuales();
    s.EnviarDatosJugador = [forma](TCoche& coche) {
        if (SesionRed* red = Red(*forma)) red->Canal.AcumularSubTrama(false, coche.CrearTramaJugador(), false);
    };
    s.EnviarEstadisticas = [forma] {
        if (SesionRed* red = Red(*forma)) red->Partida.EnviarEstadisticas();
    };
    s.PublicarPartida = [forma] {
        if (forma->Acciones.PublicarPartida) forma->Acciones.PublicarPartida(false);
    };
    s.ElegirMaster = [forma] {
        if (SesionRed* red = Red(*forma)) red->Partida.ElegirMaster(false, 0);
    };
}
