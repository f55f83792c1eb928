#include "menus/records_programa.h"

#include "menus/garaje_programa.h"
#include "menus/pagina_box.h"
#include "menus/paginas_principal.h"
#include "race/sesion/sesion_principal.h"
#include "shell/principal.h"

namespace {

// The session's limits: its copy of the options while a weekend runs,
// else the form's (the next weekend starts from them).
SetUpsSesion LimitesSetUp(TF_Principal& f) {
    const OpcionesCarrera& o = f.SesionJuego ? f.SesionJuego->Opciones : f.OpcionesSesion;
    SetUpsSesion s;
    s.Bloqueados = o.SetupsBloqueados;
    s.Kers = o.BloqueoKers, s.Relacion = o.BloqueoRelacion, s.Direccion = o.BloqueoDireccion;
    s.Traccion = o.BloqueoTraccion, s.ABS = o.BloqueoABS, s.Ruedas = o.BloqueoRuedas, s.Gasolina = o.BloqueoGasolina;
    // The garage's sliders hold the ranges once the page exists; before, the
    // ranges it makes them with.
    s.MaxKers = 100, s.MinRelacion = 0, s.MaxRelacion = 100, s.MinAjuste = 1, s.MaxAjuste = 64;
    s.MinGasolina = 1, s.MaxGasolina = 180;
    if (const TPaginaBox* box = GarajeHecho()) {
        s.MaxKers = box->tb_kers->Max();
        s.MinRelacion = box->tb_Relacion->Min(), s.MaxRelacion = box->tb_Relacion->Max();
        s.MinAjuste = box->tb_Direccion->Min(), s.MaxAjuste = box->tb_Direccion->Max();
        s.MinGasolina = box->tb_Gasolina->Min(), s.MaxGasolina = box->tb_Gasolina->Max();
    }
    return s;
}

}  // namespace

EntornoRecords EntornoRecordsPrincipal(TF_Principal& f) {
    EntornoRecords e;
    e.Circuito = f.SesionJuego ? f.SesionJuego->CircuitoEscribible() : nullptr;
    if (!e.Circuito) e.Circuito = f.CircuitoActual.get();
    e.FechaHoy = f.FechaHoy;
    e.SetUps = LimitesSetUp(f);
    TF_Principal* forma = &f;
    e.CargarVueltasFantasma = [forma](const std::string&) {
        if (forma->Acciones.CargarVueltasFantasma) forma->Acciones.CargarVueltasFantasma();
    };
    e.MostrarRecordCircuito = [] {
        if (TPaginaBox* box = GarajeHecho()) box->MostrarRecordCircuito();
    };
    return e;
}

ContextoMenus ContextoRecords(const TF_Principal& f) {
    ContextoMenus ctx = ContextoPaginas(f);
    ctx.PaginaCarrera = f.PaginaActiva() == "ts_pista";
    ctx.GrabandoIA = f.GrabandoIA;
    return ctx;
}
