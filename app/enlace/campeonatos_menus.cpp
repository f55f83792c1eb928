#include "app/enlace/campeonatos_menus.h"

#include "app/enlace/pantalla_carrera_menus.h"
#include "lang/estado_idioma.h"
#include "menus/catalogos.h"
#include "menus/paginas_principal.h"
#include "menus/panel_repeticion.h"
#include "platform/core/rtl_strings.h"
#include "race/sesion/sesion_principal.h"
#include "shell/conexion_red.h"
#include "shell/f_crear_partida.h"
#include "shell/principal.h"
#include "web/estado_campeonato.h"
#include "web/f_web.h"

namespace {

// An ordinary championship race chosen on the circuits page: the standings
// picture and the results report read the program's championship state.
void TomarCampeonatoMenus(const TF_Principal& f) {
    TEstadoSulka& e = EstadoCampeonato();
    if (f.ModoJuego != 2 || f.CodigoCampeonato.empty()) return;
    e.EventoSulka = false;
    e.CodigoCampeonato = f.CodigoCampeonato;
    e.NumeroCarrera = f.NumeroCarrera;
    e.PrevisionCampeonato = f.PrevisionPractica;
    e.PrevisionCampeonatoClasificacion = f.PrevisionClasificacion;
    e.PrevisionCampeonatoCarrera = f.PrevisionCarrera;
}

// A sponsored event set up: its state on the form and on the session.
void TomarEventoSulka(TF_Principal& f, const std::string& nick) {
    const TEstadoSulka& e = EstadoCampeonato();
    f.NickSulka = nick;
    f.CodigoCampeonato = e.CodigoCampeonato;
    f.NumeroCarrera = e.NumeroCarrera;
    f.ModoPrueba = e.ModoPrueba;
    f.RecordSulka = e.RecordSulka;
    f.URLAvisoPiloto = e.URLAvisoPiloto;
    SesionPrincipal& s = SesionJuegoMenus(f);
    s.NickSulka = nick;
    s.EventoPatrocinado = e.EventoSulka;
    s.ModoPrueba = e.ModoPrueba;
    s.CodigoCampeonato = e.CodigoCampeonato;
    s.NumeroCarrera = e.NumeroCarrera;
    s.RecordSulka = e.RecordSulka;
    s.URLBase = f.URLBase;
    s.CodigoIdioma = CodigoIdioma;
}

// Leaving the game empties the championship's code, nick and addresses and
// ends a sponsored event; the race number and the record stay until the
// intro page.
void OlvidarAlDesconectar(TEstadoSulka& e) {
    e.CodigoCampeonato.clear();
    e.NickSulka.clear();
    e.URLAvisoPiloto.clear();
    e.URLResultados2.clear();
    e.EventoSulka = false;
    e.ModoPrueba = "R";
}

}  // namespace

void EnlazarCampeonatos(TF_Principal& f) {
    TF_Principal* forma = &f;
    f.Acciones.AbrirRepeticiones = [forma] {
        forma->l_repeticionesClick();
        // The race screen's panels take their places as entering the track
        // gives them: a replay played first after start-up had its minimap
        // and logo in the screen's corner, under the playback panel.
        if (forma->ModoJuego == 3) PrepararDisenoCarrera(*forma);
    };

    TSeamsCampeonatos& c = f.Campeonatos;
    c.ModoCarrera = [forma] { forma->sb_mjCarreraClick(); };
    c.MostrarModoCarrera = [forma] { forma->MostrarModoCarrera(); };
    c.MostrarModoCampeonato = [forma] {
        forma->MostrarModoCampeonato();
        TomarCampeonatoMenus(*forma);
    };
    c.MostrarInfoCircuito = [forma] { forma->MostrarInfoCircuito(); };
    // A championship race is held only by the host of a game published on the internet.
    c.AnfitrionPublicado = [forma] {
        const bool anfitrion = forma->ConexionRed && forma->ConexionRed->Activa() && forma->ConexionRed->EsServidor();
        return anfitrion && F_CrearPartida && F_CrearPartida->bcb_Publicar && F_CrearPartida->bcb_Publicar->Checked();
    };
    c.VentanaWebAbierta = [] { return HayVentanaWeb(); };
    c.CargarCircuitoSeleccionado = [forma](int indice, int primero) {
        if (forma->CatalogosMenus) {
            forma->CatalogosMenus->CircuitoElegido = indice;
            forma->CatalogosMenus->PrimerCircuito = primero;
        }
        forma->CargarCircuitoSeleccionado();
    };
    c.VaciarNavegador = [forma] { forma->VaciarNavegador(); };
    c.GenerarPrevisionMeteo = [forma] {
        if (forma->SesionJuego) forma->SesionJuego->GenerarPrevisionMeteo();
    };
    c.IniciarContrareloj = [forma] {
        forma->MostrarModoContrareloj();
        SesionJuegoMenus(*forma).IniciarContrareloj();
    };
    // The event's player drives alone, under the sponsor's nick; the session
    // sends the event's laps with the event's state.
    c.ElegirJugadorSulka = [forma](const std::string& jugador, const std::string& nick) {
        const bool creado = ElegirPerfilUnico(*forma, jugador) == PerfilUnico::Creado;
        if (forma->CatalogosMenus) forma->CatalogosMenus->JugadoresElegidos = {jugador};
        TomarEventoSulka(*forma, nick);
        forma->sb_SiguienteJugadoresClick();
        // The first car of the session, when it is the account's player,
        // drives under the sponsor's nick.
        const auto& coches = SesionJuegoMenus(*forma).ListaCoches;
        if (!coches.empty() && coches.front() && rtl::SameText(coches.front()->Nombre, jugador))
            coches.front()->NickSulka = nick;
        return creado;
    };
    c.PonerBanner = [forma](const std::string& direccion) { forma->BannerPartida = direccion; };

    auto abandonar = f.Acciones.AbandonarPartida;
    f.Acciones.AbandonarPartida = [abandonar, forma](int motivo) {
        if (abandonar) abandonar(motivo);
        OlvidarAlDesconectar(EstadoCampeonato());
        // Leaving a replay being played ends it.
        if (forma->ModoJuego == 3) TerminarReproduccion(*forma);
    };
}
