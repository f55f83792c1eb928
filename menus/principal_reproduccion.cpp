// The main menu's replays entry: the browser, then the chosen replay set up
// on the session for playback.
#include "engine/vueltas/repeticion.h"
#include "lang/textos_idioma.h"
#include "menus/dialogos_menus.h"
#include "menus/paginas_principal.h"
#include "menus/panel_repeticion.h"
#include "menus/plan_reproduccion.h"
#include "menus/reproduccion.h"
#include "menus/reproduccion_sesion.h"
#include "race/sesion/sesion_principal.h"
#include "shell/mensaje.h"
#include "shell/principal.h"

namespace {

// Where the view starts so that pit box 1 shows.
void InicioVista(TF_Principal& f, TRepeticiones& r) {
    if (!f.SesionJuego || !f.DXDrawControl) return;
    const TCircuito& c = f.SesionJuego->CircuitoActual();
    const int ancho = f.DXDrawControl->Width(), alto = f.DXDrawControl->Height();
    if (auto x = InicioCamara(ancho, c.Ancho, c.BoxX[1], ancho)) r.InicioCamaraX = *x;
    if (auto y = InicioCamara(alto, c.Alto, c.BoxY[1], alto)) r.InicioCamaraY = *y;
}

}  // namespace

void TF_Principal::l_repeticionesClick() {
    std::unique_ptr<TRepeticiones> r = ElegirRepeticion(ListaCarpetasCircuitos);
    if (!r) return;
    MostrarEspera(Mensaje("m184"));
    const auto plan = PlanReproduccion(*r, ListaCarpetasCircuitos, Fisica.IncVelocidadTope, Marchas.NumeroMarchas);
    if (!plan) {
        OcultarEspera();
        MostrarMensaje(Mensaje("m187"), "", Boton(1), "");
        return;
    }
    // Playback needs no network: no socket is opened for it.
    r->Detenida = true;
    // The weekend's session as the menus make it (with its race screen's
    // painter): played first thing after start-up there is none yet.
    if (!SesionJuego && CircuitoActual) SesionJuegoMenus(*this);
    bool preparada = false;
    std::string error;
    if (SesionJuego) {
        SesionJuego->ListaCircuitos = ListaCarpetasCircuitos;
        preparada = PrepararReproduccionSesion(*SesionJuego, *r, *plan, error);
    }
    if (!preparada) {
        // The half-made playback leaves no replay mode behind on the session.
        if (SesionJuego) SesionJuego->ModoJuego = ModoJuego;
        OcultarEspera();
        MostrarMensaje(Mensaje("m202"), "", Boton(1), "");
        if (Acciones.AbandonarPartida) Acciones.AbandonarPartida(0);
        return;
    }
    ModoJuego = 3;
    VueltasPractica = plan->VueltasPractica;
    VueltasClasificacion = plan->VueltasClasificacion;
    VueltasCarrera = plan->VueltasCarrera;
    bcb_gasolina->SetChecked(plan->Gasolina);
    bcb_ruedas->SetChecked(plan->Ruedas);
    bcb_simulacion->SetChecked(plan->Simulacion);
    InicioVista(*this, *r);
    r->VelocidadReproduccion = 0;
    r->Reloj = 0;
    r->Detenida = false;
    const int ultima = r->Lineas.empty() ? 0 : static_cast<int>(r->Lineas.size()) - 1;
    RepeticionActual = std::move(r);
    CrearPanelRepeticion(*this);
    SesionJuego->MandosRepeticion = MandosPanelRepeticion(*this);
    if (auto* barra = dynamic_cast<plat::TTrackBar*>(FindComponent("rxs_repposicion"))) barra->SetParams(0, 0, ultima);
    if (auto* l = dynamic_cast<plat::TLabel*>(FindComponent("l_velrep"))) l->SetCaption("stop");
    if (auto* l = dynamic_cast<plat::TLabel*>(FindComponent("l_repsesion"))) l->SetCaption(Mensaje("repeticion"));
    // Before play is pressed the replay shows a recorded car on the track,
    // on the screen and on the minimap.
    AbrirReproduccion(*SesionJuego, *RepeticionActual, *SesionJuego->MandosRepeticion);
    // The race page shows the replay, the panel over it.
    SesionJuego->EnPantallaCarrera = true;
    LiberarMemoria();
    MostrarPagina(ts_pista);
    if (auto* panel = dynamic_cast<plat::TControl*>(FindComponent("p_Repeticion"))) {
        panel->SetVisible(true);
        panel->BringToFront();
    }
    OcultarEspera();
}

void TerminarReproduccion(TF_Principal& f) {
    if (auto* panel = dynamic_cast<plat::TControl*>(f.FindComponent("p_Repeticion"))) panel->SetVisible(false);
    RepeticionActual.reset();
    f.ModoJuego = 1;
    if (f.SesionJuego) {
        SesionPrincipal& s = *f.SesionJuego;
        // The recorded drivers leave with their replay.
        for (TCoche* c : s.ListaCoches) {
            if (c->IDCoche > 0 && c->IDCoche < static_cast<int>(CochesPorID.size()) && CochesPorID[c->IDCoche] == c)
                CochesPorID[c->IDCoche] = nullptr;
            s.OlvidarCoche(*c);
            c->Dead();
        }
        s.ListaCoches.clear();
        s.SpriteCamara = nullptr;
        s.MandosRepeticion = nullptr;
        s.ModoJuego = 1;
        s.TipoSesion = SesionNinguna;
        s.FaseCarrera = FaseFueraDePista;
        s.EnPantallaCarrera = false;
        // The menus go back to their size, as after a game: no session tick
        // would free the cars now, and the circuit's pictures go with them.
        s.Motor.Dead();
        s.SoltarCircuito();
    }
    f.IrAMenu();
}
