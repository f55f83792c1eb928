// The weekend's session as the menu pages start it: made on the first
// circuit load with the form's physics, options and sounds, then told the
// chosen circuit and the session lengths before each load.
#include "menus/catalogos.h"
#include "menus/paginas_principal.h"
#include "race/sesion/sesion_principal.h"
#include "shell/mensaje.h"
#include "shell/principal.h"

namespace {

std::shared_ptr<SesionPrincipal> NuevaSesion(TF_Principal& f) {
    std::shared_ptr<SesionPrincipal> s =
        FabricaSesion ? FabricaSesion(f) : std::make_shared<SesionPrincipal>(*f.CircuitoActual);
    s->Fisica = f.Fisica;
    s->Lag = f.Lag;
    s->Marchas = f.Marchas;
    s->Opciones = f.OpcionesSesion;
    s->Entorno.Imagenes = f.EntornoCoches.Imagenes ? f.EntornoCoches.Imagenes : &f.DXImageList;
    s->Entorno.CrearSonidos = f.EntornoCoches.CrearSonidos;
    s->Entorno.Recursos = f.EntornoCoches.Recursos;
    s->EsServidorDedicado = EsServidorDedicado;
    s->FirmaDigital = f.FirmaDigital;
    s->DigestoPrograma = f.DigestoEjecutable;
    s->PrevisionMeteo = f.Sesion->PrevisionMeteo;
    return s;
}

}  // namespace

SesionPrincipal& SesionJuegoMenus(TF_Principal& f) {
    if (!f.SesionJuego) {
        f.SesionJuego = NuevaSesion(f);
        f.SesionEnJuego = f.SesionJuego.get();
        f.ConectarTickSesion();
    }
    return *f.SesionJuego;
}

bool TF_Principal::CargarCircuitoSeleccionado() {
    SesionPrincipal& s = SesionJuegoMenus(*this);
    if (CatalogosMenus) {
        s.ListaCircuitos = CatalogosMenus->ListaCircuitos;
        s.CircuitoElegido = CatalogosMenus->CircuitoElegido;
    }
    s.ModoJuego = ModoJuego;
    s.TiempoPractica = TiempoPractica;
    s.TiempoClasificacion = TiempoClasificacion;
    s.TiempoCarrera = TiempoCarrera;
    s.TiempoFinCarrera = TiempoFinCarrera;
    s.VueltasCarrera = VueltasCarrera;
    s.EntornoCircuito.ValorMeteo = tb_ValorMeteo->Position();
    s.Opciones = OpcionesSesion;
    std::string error;
    const bool cargado = s.CargarCircuitoSeleccionado(error);
    CircuitoEnJuego = &s.CircuitoActual();
    if (!cargado) SalirConError(error);
    return cargado;
}
