/*
 * Brings the main form into the fixed state a sponsored event demands, through the form's own
 * controls and the optional hooks in its Campeonatos member. The controls it sets are also
 * disabled, so the player cannot move away from the event's values. The order counts: circuit
 * first, then session lengths or time trial, then the set-up lock and driving options, and only
 * after these the second weather pass, the banner and the player.
 */
#include "web/preparar_sulka.h"

#include "lang/textos_idioma.h"
#include "platform/core/clock.h"
#include "shell/mensaje.h"
#include "shell/principal.h"
#include "web/flujo_sulka.h"

namespace {

// The hooks are bound elsewhere and may be empty; an unbound one is skipped, so each step here is
// optional.
template <class F, class... A>
void Llamar(const F& f, A&&... a) {
    if (f) f(std::forward<A>(a)...);
}

// The weather is the event's: no random weather, no manual value, no rain changes.
void FijarMeteo(TF_Principal& f) {
    f.TendenciaMeteo = 2;
    f.bcb_MeteoAleatoria->SetChecked(false);
    f.bcb_MeteoAleatoria->SetEnabled(false);
    f.tb_ValorMeteo->SetPosition(0);
    f.tb_ValorMeteo->SetEnabled(false);
    f.tb_CambiosLluvia->SetPosition(0);
    f.tb_CambiosLluvia->SetEnabled(false);
    // The lookup may find nothing or something that is not a control; the weather is then fixed
    // without it.
    if (auto* t = f.FindComponent("i_TendenciaMeteo"))
        if (auto* c = dynamic_cast<plat::TControl*>(t)) c->SetEnabled(false);
    Llamar(f.Campeonatos.GenerarPrevisionMeteo);
}

// A session slider of the circuits page, when the page has made it.
void FijarDeslizador(TF_Principal& f, const char* nombre, int valor) {
    // A null from FindComponent passes through dynamic_cast as null, so a missing slider is
    // skipped. That is why the caller also stores the lengths in the form's own fields.
    if (auto* t = dynamic_cast<plat::TTrackBar*>(f.FindComponent(nombre))) {
        t->SetPosition(valor);
        t->SetEnabled(false);
    }
}

}  // namespace

void PrepararPartidaSulka(TF_Principal& f, const TPartidaSulka& p) {
    // Without an event nothing on the form is touched.
    if (!p.Evento) return;
    const TCampeonatosSulka& ev = *p.Evento;
    auto& s = f.Campeonatos;
    FijarMeteo(f);
    Llamar(s.CargarCircuitoSeleccionado, p.IndiceCircuito, p.PrimerCircuitoVisible);
    Llamar(s.MostrarInfoCircuito);
    if (!p.Contrarreloj) {
        Llamar(s.MostrarModoCarrera);
        f.VueltasPractica = ev.VueltasPractica;
        f.TiempoPractica = ev.TiempoPractica;
        f.VueltasClasificacion = ev.VueltasClasificacion;
        f.TiempoClasificacion = ev.TiempoClasificacion;
        f.VueltasCarrera = ev.VueltasCarrera;
        FijarDeslizador(f, "tb_VueltasPractica", ev.VueltasPractica);
        FijarDeslizador(f, "tb_TiempoPractica", ev.TiempoPractica);
        FijarDeslizador(f, "tb_VueltasClasificacion", ev.VueltasClasificacion);
        FijarDeslizador(f, "tb_TiempoClasificacion", ev.TiempoClasificacion);
        FijarDeslizador(f, "tb_VueltasCarrera", ev.VueltasCarrera);
    } else {
        // Counted in days, 1.0 / 24 is one hour from now. A time trial ends by this clock and
        // leaves the lap and minute fields as they were.
        f.FinSesion = plat::Now() + 1.0 / 24;
        Llamar(s.IniciarContrareloj);
    }
    f.ModoJuego = 2;
    f.CampeonatoPatrocinado = true;
    f.LimitesSetUp = p.Limites;
    f.bcb_setups_bloqueados->SetChecked(p.SetUpsBloqueados);
    Llamar(s.CargarSetUpCircuito, p.SetUpsBloqueados);
    const std::pair<TBitCheckBox*, bool> opciones[] = {{f.bcb_colisiones, ev.Colisiones}, {f.bcb_simulacion, ev.Simulacion},
                                                       {f.bcb_ruedas, ev.Ruedas},         {f.bcb_gasolina, ev.Gasolina},
                                                       {f.bcb_repostar, ev.Repostar},     {f.bcb_estrategia, ev.Estrategia}};
    for (auto [b, v] : opciones) {
        b->SetChecked(v);
        b->SetEnabled(false);
    }
    f.bcb_setups_bloqueados->SetEnabled(false);
    Llamar(s.ActualizarControlesSetUp);
    // The forecasts are in force once the options are: build them again.
    FijarMeteo(f);
    Llamar(s.PonerBanner, ev.Publicidad);
    Llamar(s.VaciarNavegador);
    // Stays false when the hook is unbound, so the message appears only after the hook itself has
    // returned true.
    bool creado = false;
    if (s.ElegirJugadorSulka) creado = s.ElegirJugadorSulka(p.Jugador, p.Nick);
    if (creado) MostrarMensaje(Mensaje("m312"), "", Boton(1), "");
}
