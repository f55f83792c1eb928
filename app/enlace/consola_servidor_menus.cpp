#include "app/enlace/consola_servidor_menus.h"

#include "menus/catalogos.h"
#include "menus/paginas_principal.h"
#include "platform/forms/stdctrls.h"
#include "race/sesion/sesion_principal.h"
#include "shell/f_crear_partida.h"
#include "shell/f_server.h"
#include "shell/principal.h"

namespace {

// The session buttons the console presses on the main form: while the
// garage page has none of its own, hidden ones run the weekend's session.
void BotonesSesion(TF_Principal& f) {
    using Clic = void (SesionPrincipal::*)();
    const std::pair<const char*, Clic> botones[] = {{"sb_Practica", &SesionPrincipal::sb_PracticaClick},
                                                    {"sb_Clasificacion", &SesionPrincipal::sb_ClasificacionClick},
                                                    {"sb_Carrera", &SesionPrincipal::sb_CarreraClick}};
    TF_Principal* forma = &f;
    for (const auto& [nombre, clic] : botones) {
        if (f.Find<plat::TSpeedButton>(nombre) || !f.ts_Box) continue;
        auto* b = new plat::TSpeedButton(&f);
        b->SetName(nombre);
        b->SetParent(f.ts_Box);
        b->SetVisible(false);
        b->OnClick = [forma, clic = clic](plat::TObject*) {
            if (forma->SesionJuego) ((*forma->SesionJuego).*clic)();
        };
    }
}

}  // namespace

void EnlazarConsolaServidor(TF_Principal& f) {
    TF_Principal* forma = &f;
    BotonesSesion(f);
    // Hosting as the menu's "create game" does, without its dialog: the
    // console has already copied its settings into the main form and the
    // dialog's fields.
    f.Acciones.CrearPartidaOnline = [forma] { forma->CrearPartidaOnline(); };
    f.Acciones.IrAConexion = [forma] { forma->IrAConexion(); };
    f.Acciones.IrABox = [forma] { forma->IrABox(); };
    // An index outside the list keeps the circuit already chosen.
    f.Acciones.CargarCircuito = [forma](int indice) {
        if (Catalogos* c = forma->CatalogosMenus;
            c && indice >= 0 && indice < static_cast<int>(c->ListaCircuitos.size()))
            c->CircuitoElegido = indice;
        // The weather set on the console (or in its settings) is the
        // weekend's, as the circuits page makes it for a player's game.
        forma->PrevisionMeteoElegida();
        forma->CargarCircuitoSeleccionado();
    };
    f.Acciones.EnviarOpcionesPartida = [forma] {
        if (!forma->SesionJuego) return;
        // The console's laps and minutes are the game's from now on, its
        // circuit loaded again or not.
        ValoresSesionDeForma(*forma, *forma->SesionJuego);
        if (F_Server) forma->SesionJuego->AdmitirNuevosJugadores(F_Server->cb_nuevos_jugadores->Checked());
        forma->SesionJuego->EnviarOpcionesPartida(false);
    };
}
