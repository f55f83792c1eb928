// Championship mode on the circuits page: the host asks the web service for
// the championships, the user picks one race, and its circuit, sessions,
// set-up limits, switches and weather are imposed on the game.
#include <algorithm>
#include <string>

#include "lang/estado_idioma.h"
#include "lang/textos_idioma.h"
#include "menus/campeonatos.h"
#include "menus/catalogos.h"
#include "menus/reglas_paginas.h"
#include "platform/core/clock.h"
#include "platform/core/rtl_strings.h"
#include "platform/forms/application.h"
#include "shell/f_campeonatos.h"
#include "shell/mensaje.h"
#include "shell/principal.h"
#include "web/cliente_web.h"

using namespace plat;

// One object for the whole program, made at the first call and handed out by reference: a function
// put in PedirLista or Elegir replaces the web request or the dialog in MostrarModoCampeonato.
ServiciosCampeonato& ServiciosCampeonatoActuales() {
    static ServiciosCampeonato s;
    return s;
}

namespace {

// Returns the raw answer; telling an empty or broken one apart is left to LeerCampeonatos. The
// version sent is the same 112 the game uses among players.
std::string PedirListaWeb(const TF_Principal& f) {
    TClienteWeb cliente;
    cliente.URLBase = f.URLBase;
    return cliente.Pedir(TPeticionWeb::LeerCampeonatos, {{"VerZVK", "112"}, {"Lng", CodigoIdioma}, {"SVer", "C"}});
}

// Until the dialog lists them: OK takes the first championship and its first race not yet held.
bool ElegirPorDialogo(const std::vector<TCampeonatos>& lista, int& campeonato, int& carrera) {
    // On these exits the two results are untouched, so the caller's -1 values remain.
    if (!F_Campeonatos || lista.empty() || F_Campeonatos->ShowModal() != mrOk) return false;
    campeonato = 0;
    const auto& carreras = lista[0].Carreras;
    const double hoy = plat::Date();
    // First in list order, not nearest in time, and a race of today still counts: with days 100,
    // 107 and 114 and today 107 the result is 1. If all are past it is 0; with no races it is -1,
    // which the caller refuses.
    const auto it = std::find_if(carreras.begin(), carreras.end(), [hoy](const TCarrerasCampeonatos& c) {
        return c.Fecha >= hoy;
    });
    carrera = it == carreras.end() ? (carreras.empty() ? -1 : 0) : static_cast<int>(it - carreras.begin());
    return true;
}

void ModoCarrera(TF_Principal& f) { f.sb_mjCarreraClick(); }

// Imposes the chosen race on the form. Each control gets its value before it is disabled, so the
// host sees the terms but cannot change them.
void Aplicar(TF_Principal& f, const TCampeonatos& c, const TCarrerasCampeonatos& k) {
    f.CodigoCampeonato = c.Codigo;
    f.NumeroCarrera = k.NumeroCarrera;
    const std::pair<const char*, int> sesiones[] = {
        {"tb_VueltasPractica", k.VueltasPractica}, {"tb_TiempoPractica", k.TiempoPractica},
        {"tb_VueltasClasificacion", k.VueltasClasificacion}, {"tb_TiempoClasificacion", k.TiempoClasificacion},
        {"tb_VueltasCarrera", k.VueltasCarrera}};
    for (const auto& [nombre, valor] : sesiones)
        if (auto* tb = f.Find<TTrackBar>(nombre)) {
            tb->SetPosition(valor);
            tb->SetEnabled(false);
        }
    // Copies the slider positions into the session's values, so it has to come after the loop
    // above.
    f.SesionDeslizadoresAValores();
    const LimitesCampeonato l = CalcularLimites(k);
    OpcionesCarrera& o = f.OpcionesSesion;
    o.BloqueoRelacion = l.Relacion;
    o.BloqueoDireccion = l.Direccion;
    o.BloqueoTraccion = l.Traccion;
    o.BloqueoABS = l.ABS;
    o.BloqueoRuedas = l.Ruedas;
    o.BloqueoGasolina = l.Gasolina;
    f.BloqueoKers = l.Kers;
    // Looked up once and possibly absent, hence the two tests; its disabling waits until the other
    // switches are done.
    auto* bloqueo = f.Find<TBitCheckBox>("bcb_setups_bloqueados");
    if (bloqueo) bloqueo->SetChecked(l.Bloqueados);
    const std::pair<TBitCheckBox*, bool> interruptores[] = {
        {f.bcb_colisiones, c.Colisiones}, {f.bcb_simulacion, c.Simulacion}, {f.bcb_ruedas, c.Ruedas},
        {f.bcb_gasolina, c.Gasolina},     {f.bcb_repostar, c.Repostar},     {f.bcb_estrategia, c.Estrategia}};
    for (const auto& [caja, valor] : interruptores) {
        caja->SetChecked(valor);
        caja->SetEnabled(false);
    }
    if (bloqueo) bloqueo->SetEnabled(false);
    f.PrevisionPractica = k.PrevisionPractica;
    f.PrevisionClasificacion = k.PrevisionClasificacion;
    f.PrevisionCarrera = k.PrevisionCarrera;
    f.TendenciaMeteo = 2;
    // The weather is always the championship's: random weather is switched on and every weather
    // control locked, with the forecasts taken from the race.
    f.bcb_MeteoAleatoria->SetChecked(true);
    f.bcb_MeteoAleatoria->SetEnabled(false);
    f.tb_ValorMeteo->SetEnabled(false);
    f.tb_CambiosLluvia->SetPosition(100);
    f.tb_CambiosLluvia->SetEnabled(false);
    if (auto* i = f.Find<TControl>("i_TendenciaMeteo")) i->SetEnabled(false);
    f.BannerPartida = c.Publicidad;
    // Reads BannerPartida, so the championship's banner must be in place by now.
    f.VaciarNavegador();
    if (!f.CatalogosMenus) return;
    Catalogos& cat = *f.CatalogosMenus;
    const auto it = std::find_if(cat.ListaCircuitos.begin(), cat.ListaCircuitos.end(),
                                 [&](const std::string& x) { return rtl::SameText(x, k.Circuito); });
    // Compared without regard to case. The caller has already refused a circuit that is not
    // installed, so -1 is only a guard here.
    cat.CircuitoElegido = it == cat.ListaCircuitos.end() ? -1 : static_cast<int>(it - cat.ListaCircuitos.begin());
    cat.PrimerCircuito = PrimerCircuitoCentrado(cat.CircuitoElegido, static_cast<int>(cat.ListaCircuitos.size()));
    cat.CircuitosElegidos.clear();
    // The chosen circuits are the whole calendar in race order, while CircuitoElegido marks the
    // one race now picked in the installed list.
    for (const TCarrerasCampeonatos& r : c.Carreras) cat.CircuitosElegidos.push_back(r.Circuito);
    f.MostrarInfoCircuito();
}

}  // namespace

// Starts from race mode and turns it into a championship. Only the host goes on to ask for the
// list, and until the last line nothing of the championship is imposed: a failure or refusal on
// the way falls back to race mode.
void TF_Principal::MostrarModoCampeonato() {
    MostrarModoCarrera();
    ModoJuego = 2;
    for (const char* n : {"i_mjContrareloj", "i_mjCarrera"})
        if (auto* i = Find<TControl>(n)) i->SetVisible(false);
    if (auto* i = Find<TControl>("i_mjCampeonato")) i->SetVisible(true);
    const bool anfitrion = ConexionRed && ConexionRed->Activa() && ConexionRed->EsServidor();
    // Clients, a dedicated server and a minimised program stay in championship mode without asking
    // anything.
    if (!anfitrion || EsServidorDedicado || MinimizadoEnBandeja) return;
    ServiciosCampeonato& s = ServiciosCampeonatoActuales();
    MostrarEspera(Mensaje("m158"));
    const std::string respuesta = s.PedirLista ? s.PedirLista() : PedirListaWeb(*this);
    const LecturaCampeonatos lectura = LeerCampeonatos(respuesta);
    if (lectura.SinRespuesta) {
        OcultarEspera();
        MostrarMensaje(Mensaje("m43"), "", Boton(1), "");
        ModoCarrera(*this);
        return;
    }
    // One message for each championship that could not be read; the good ones are still offered.
    for (int i = 0; i < lectura.Erroneos; ++i) MostrarMensaje(Mensaje("m160"), "", Boton(1), "");
    OcultarEspera();
    if (lectura.Campeonatos.empty()) {
        MostrarMensaje(Mensaje("m157"), "", Boton(1), "");
        ModoCarrera(*this);
        return;
    }
    while ((F_Mensaje && F_Mensaje->Visible()) || Screen->FindForm("F_Web")) {
        // The program is ending, so this exit does not bother to go back to race mode.
        if (Application->Terminated()) return;
        Application->ProcessMessages();
    }
    int campeonato = -1, carrera = -1;
    const bool elegido = s.Elegir ? s.Elegir(lectura.Campeonatos, campeonato, carrera)
                                  : ElegirPorDialogo(lectura.Campeonatos, campeonato, carrera);
    const int n = static_cast<int>(lectura.Campeonatos.size());
    // The bounds are tested here as well because the answer may come from a replaced Elegir.
    if (!elegido || campeonato < 0 || campeonato >= n) {
        ModoCarrera(*this);
        return;
    }
    // A copy, since AsegurarDirecciones works on the championship's addresses and the list read is
    // constant.
    TCampeonatos c = lectura.Campeonatos[static_cast<size_t>(campeonato)];
    if (carrera < 0 || carrera >= static_cast<int>(c.Carreras.size())) {
        ModoCarrera(*this);
        return;
    }
    // Addresses that would carry the player's name or password elsewhere are not used.
    if (!AsegurarDirecciones(c, URLBase) && c.ValidarUsuario && c.URLValidacion.empty()) {
        ModoCarrera(*this);
        return;
    }
    // A race on a circuit that is not installed cannot be held here.
    const std::string& circuito = c.Carreras[static_cast<size_t>(carrera)].Circuito;
    // Without catalogues there is nothing to compare with and the test is passed over.
    if (CatalogosMenus && std::none_of(CatalogosMenus->ListaCircuitos.begin(), CatalogosMenus->ListaCircuitos.end(),
                                       [&](const std::string& x) { return rtl::SameText(x, circuito); })) {
        MostrarMensaje(Mensaje("m99") + circuito, "", Boton(1), "");
        ModoCarrera(*this);
        return;
    }
    // The outside account check of a sponsored championship belongs to the web pages.
    if (c.ValidarUsuario && !(Acciones.ValidarUsuarioWeb && Acciones.ValidarUsuarioWeb(c.TextoValidacion, c.URLRegistro,
                                                                                       c.URLValidacion, c.URLAvisoJugador,
                                                                                       c.URLResultados, c.ClaveMD5))) {
        // No check action counts as a refusal: a championship that demands an account is not
        // started without one.
        ModoCarrera(*this);
        return;
    }
    Aplicar(*this, c, c.Carreras[static_cast<size_t>(carrera)]);
}
