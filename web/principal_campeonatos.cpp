// The main form's championship entries: the circuits page's championship
// button, the Box page's standings picture and the main menu's sponsored
// events, wired to the dialogs, the service and the pages' seams.
#include <memory>

#include "lang/estado_idioma.h"
#include "platform/forms/application.h"
#include "shell/f_campeonatos_sulka.h"
#include "shell/f_crear_campeonato.h"
#include "shell/f_opciones_campeonatos.h"
#include "shell/mensaje.h"
#include "shell/principal.h"
#include "web/cliente_web.h"
#include "web/estado_campeonato.h"
#include "web/flujo_campeonatos.h"
#include "web/flujo_sulka.h"
#include "web/preparar_sulka.h"

// One state for the whole run, built on the first call. The sponsored events flow receives it by
// reference and i_campeonatoClick reads it later, so what the flow stores there decides which
// standings page opens.
TEstadoSulka& EstadoCampeonato() {
    static TEstadoSulka estado;
    return estado;
}

namespace {

// Busy means a message on screen or an open web window. Both the dialog pointer and the hook are
// tested before use, so a form without them counts as not busy.
bool Ocupado(TF_Principal& f) {
    const bool mensaje = F_Mensaje && F_Mensaje->Visible();
    return mensaje || (f.Campeonatos.VentanaWebAbierta && f.Campeonatos.VentanaWebAbierta());
}

}  // namespace

void TF_Principal::sb_mjCampeonatoClick() {
    if (auto* b = dynamic_cast<plat::TSpeedButton*>(FindComponent("sb_mjCampeonato"))) b->SetDown(false);
    TEntornoCampeonatos e;
    e.Servicios = ServiciosWebPrograma();
    // Reads through the services set on the line above, so those must be filled in first.
    e.Sitio = LeerSitioWeb(e.Servicios);
    e.Ocupado = [this] { return Ocupado(*this); };
    e.ProcesarMensajes = [] { plat::Application->ProcessMessages(); };
    // Without the dialog there is no answer (a cancel result would read as "administer").
    e.MostrarMenu = [] { return F_OpcionesCampeonatos ? static_cast<int>(F_OpcionesCampeonatos->ShowModal()) : 0; };
    // The dialog object is reused, so both fields are emptied before it shows and an earlier name
    // or password does not reappear. The caller's strings are written only after mrOk; a cancel
    // leaves them as they were.
    e.PedirCampeonato = [](std::string& nombre, std::string& clave) {
        if (!F_CrearCampeonato) return false;
        F_CrearCampeonato->te_nombre->SetText("");
        F_CrearCampeonato->te_clave->SetText("");
        if (F_CrearCampeonato->ShowModal() != plat::mrOk) return false;
        nombre = F_CrearCampeonato->te_nombre->Text();
        clave = F_CrearCampeonato->te_clave->Text();
        return true;
    };
    e.AnfitrionActivo = [this] { return Campeonatos.AnfitrionPublicado && Campeonatos.AnfitrionPublicado(); };
    // Copies the function just assigned, so it has to follow that line: both questions get the
    // same answer from AnfitrionPublicado.
    e.PartidaPublicada = e.AnfitrionActivo;
    e.MostrarModoCampeonato = [this] {
        // The mode is set before the hooks run, so they already find the form in championship
        // mode.
        ModoJuego = 2;
        if (Campeonatos.MostrarModoCampeonato) Campeonatos.MostrarModoCampeonato();
        if (Campeonatos.MostrarInfoCircuito) Campeonatos.MostrarInfoCircuito();
    };
    TClienteWeb cliente = ClienteWebPrograma();
    MenuCampeonatos(e, cliente);
}

void TF_Principal::i_campeonatoClick() {
    const TServiciosWeb s = ServiciosWebPrograma();
    const TEstadoSulka& c = EstadoCampeonato();
    const std::string direccion =
        DireccionClasificacion(c.EventoSulka, c.URLResultados2, LeerSitioWeb(s).Sitio, c.CodigoCampeonato, c.NumeroCarrera);
    // An empty address means there are no standings to show, and the click then does nothing.
    if (s.AbrirPagina && !direccion.empty()) s.AbrirPagina(direccion, "", true);
}

void TF_Principal::sb_sulkaClick() {
    if (auto* b = dynamic_cast<plat::TSpeedButton*>(FindComponent("sb_sulka"))) b->SetDown(false);
    AbrirCampeonatosSulka();
}

// Gathers what the sponsored events flow needs and hands it over. The free function of the same
// name is called with "::", because inside this member the plain name would find the member again.
void TF_Principal::AbrirCampeonatosSulka() {
    TEntornoSulka e;
    e.Servicios = ServiciosWebPrograma();
    e.CodigoIdioma = CodigoIdioma;
    e.Circuitos = ListaCarpetasCircuitos;
    e.Base = &plat::Base();
    e.Ocupado = [this] { return Ocupado(*this); };
    e.ProcesarMensajes = [] { plat::Application->ProcessMessages(); };
    e.ModoCampeonato = [this] { ModoJuego = 2; };
    // The way back to an ordinary race: it clears the sponsored mark that PrepararPartidaSulka
    // sets, before the page's hook runs.
    e.ModoCarrera = [this] {
        CampeonatoPatrocinado = false;
        ModoJuego = 1;
        if (Campeonatos.ModoCarrera) Campeonatos.ModoCarrera();
    };
    TClienteWeb cliente = ClienteWebPrograma();
    const TServiciosWeb servicios = e.Servicios;
    e.ElegirEvento = [&cliente, servicios](std::vector<TCampeonatosSulka>& lista, const TCampeonatosSulka*& elegido,
                                          std::string& usuario, std::string& nick) {
        TF_CampeonatosSulka* d = F_CampeonatosSulka;
        if (!d) return false;
        // The dialog works on the caller's own list, not on a copy, so the list must stay in place
        // while the dialog is open.
        d->ListaCampeonatos = &lista;
        d->EnviarCuenta = [&cliente](const TCampeonatosSulka& c, const std::string& u, const std::string& k) {
            return EnviarCuentaSulka(cliente, c, u, k);
        };
        d->AbrirPagina = [servicios](const std::string& dir) {
            if (servicios.AbrirPagina) servicios.AbrirPagina(dir, "", true);
        };
        // Closing with mrOk is not enough: an event must be chosen too, otherwise the outputs keep
        // their values and the result is false.
        const bool ok = d->ShowModal() == plat::mrOk && d->CampeonatoActual;
        if (ok) {
            // Passes on the dialog's pointer, not a copy of the event, so the event it points to
            // must outlive this call.
            elegido = d->CampeonatoActual;
            usuario = d->e_usuario->Text();
            nick = d->NickSulka;
        }
        // The dialog object lives on after this call, so it must not keep pointers to the caller's
        // events. They are cleared only now because the chosen event is read from them above.
        d->ListaCampeonatos = nullptr;
        d->CampeonatoActual = nullptr;
        return ok;
    };
    e.PrepararPartida = [this](const TPartidaSulka& p) { PrepararPartidaSulka(*this, p); };
    ::AbrirCampeonatosSulka(e, EstadoCampeonato(), cliente);
}
