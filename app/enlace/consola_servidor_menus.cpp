#include "app/enlace/consola_servidor_menus.h"

#include "menus/catalogos.h"
#include "race/sesion/sesion_principal.h"
#include "shell/f_crear_partida.h"
#include "shell/principal.h"

void EnlazarConsolaServidor(TF_Principal& f) {
    TF_Principal* forma = &f;
    // Hosting as the menu's "create game" does, without its dialog: the
    // console has already copied its settings into the main form.
    f.Acciones.CrearPartidaOnline = [forma] {
        if (!forma->Acciones.IniciarConexion || !forma->Acciones.IniciarConexion(true)) return;
        if (F_CrearPartida && F_CrearPartida->bcb_Publicar && F_CrearPartida->bcb_Publicar->Checked() &&
            forma->Acciones.PublicarPartida)
            forma->Acciones.PublicarPartida(true);
    };
    f.Acciones.IrAConexion = [forma] { forma->IrAConexion(); };
    f.Acciones.IrABox = [forma] { forma->IrABox(); };
    // An index outside the list keeps the circuit already chosen.
    f.Acciones.CargarCircuito = [forma](int indice) {
        if (Catalogos* c = forma->CatalogosMenus;
            c && indice >= 0 && indice < static_cast<int>(c->ListaCircuitos.size()))
            c->CircuitoElegido = indice;
        forma->CargarCircuitoSeleccionado();
    };
    f.Acciones.EnviarOpcionesPartida = [forma] {
        if (forma->SesionJuego) forma->SesionJuego->EnviarOpcionesPartida(false);
    };
}
