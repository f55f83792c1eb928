// The weekend's session as the menu pages start it: made on the first
// circuit load with the form's physics, options and sounds, then told the
// chosen circuit and the session lengths before each load.
#include "menus/catalogos.h"
#include "menus/paginas_principal.h"
#include "race/sesion/sesion_principal.h"
#include "shell/bit_check_box.h"
#include "shell/mensaje.h"
#include "shell/principal.h"

namespace {

// The game switches as the form shows them (loaded from the profile, set
// by a championship, a dedicated server or the garage) are the options the
// session runs with and a host sends.
void OpcionesDeInterruptores(TF_Principal& f) {
    OpcionesCarrera& o = f.OpcionesSesion;
    const std::pair<const TBitCheckBox*, bool*> interruptores[] = {
        {f.bcb_colisiones, &o.Colisiones}, {f.bcb_simulacion, &o.Simulacion}, {f.bcb_ruedas, &o.Ruedas},
        {f.bcb_gasolina, &o.Gasolina},     {f.bcb_repostar, &o.Repostar},     {f.bcb_estrategia, &o.Estrategia},
        {f.Find<TBitCheckBox>("bcb_setups_bloqueados"), &o.SetupsBloqueados}};
    for (const auto& [caja, valor] : interruptores)
        if (caja) *valor = caja->Checked();
}

std::shared_ptr<SesionPrincipal> NuevaSesion(TF_Principal& f) {
    std::shared_ptr<SesionPrincipal> s =
        FabricaSesion ? FabricaSesion(f) : std::make_shared<SesionPrincipal>(*f.CircuitoActual);
    s->Fisica = f.Fisica;
    s->Lag = f.Lag;
    s->Marchas = f.Marchas;
    OpcionesDeInterruptores(f);
    s->Opciones = f.OpcionesSesion;
    s->Entorno.Imagenes = f.EntornoCoches.Imagenes ? f.EntornoCoches.Imagenes : &f.DXImageList;
    s->Entorno.CrearSonidos = f.EntornoCoches.CrearSonidos;
    s->Entorno.Recursos = f.EntornoCoches.Recursos;
    s->EsServidorDedicado = EsServidorDedicado;
    s->FirmaDigital = f.FirmaDigital;
    s->DigestoPrograma = f.DigestoEjecutable;
    if (f.Sesion) s->PrevisionMeteo = f.Sesion->PrevisionMeteo;
    return s;
}

}  // namespace

void ValoresSesionDeForma(const TF_Principal& f, SesionPrincipal& s) {
    s.TiempoPractica = f.TiempoPractica;
    s.TiempoClasificacion = f.TiempoClasificacion;
    s.TiempoCarrera = f.TiempoCarrera;
    s.TiempoFinCarrera = f.TiempoFinCarrera;
    s.VueltasPractica = f.VueltasPractica;
    s.VueltasClasificacion = f.VueltasClasificacion;
    s.VueltasCarrera = f.VueltasCarrera;
}

SesionPrincipal& SesionJuegoMenus(TF_Principal& f) {
    if (!f.SesionJuego) {
        f.SesionJuego = NuevaSesion(f);
        f.SesionEnJuego = f.SesionJuego.get();
        f.ConectarTickSesion();
    }
    return *f.SesionJuego;
}

void TF_Principal::PrevisionMeteoElegida() {
    SesionPrincipal& s = SesionJuegoMenus(*this);
    // A championship holds its own forecasts.
    if (ModoJuego != 2) {
        s.ValorMeteo = tb_ValorMeteo->Position();
        s.CambiosLluvia = tb_CambiosLluvia->Position();
        s.TendenciaMeteo = TendenciaMeteo;
        s.MeteoAleatoria = bcb_MeteoAleatoria->Checked();
    }
    s.GenerarPrevisionMeteo();
}

bool TF_Principal::CargarCircuitoSeleccionado() {
    SesionPrincipal& s = SesionJuegoMenus(*this);
    if (CatalogosMenus) {
        s.ListaCircuitos = CatalogosMenus->ListaCircuitos;
        s.CircuitoElegido = CatalogosMenus->CircuitoElegido;
    }
    s.ModoJuego = ModoJuego;
    ValoresSesionDeForma(*this, s);
    s.EntornoCircuito.ValorMeteo = tb_ValorMeteo->Position();
    OpcionesDeInterruptores(*this);
    s.Opciones = OpcionesSesion;
    std::string error;
    const bool cargado = s.CargarCircuitoSeleccionado(error);
    CircuitoLiberado = false;
    // The circuit in play as the session may write it (none: the form's own, lent to it).
    CircuitoEnJuego = s.CircuitoEscribible();
    if (!cargado) SalirConError(error);
    return cargado;
}
