// The page moves of the main form and what each resets, the memory
// release and the dialogs' order, the garage's two navigation buttons, the
// notification area, the type-ahead and the numbered look-ups.
#include <cstdio>
#include <string>

#include "lang/textos_idioma.h"
#include "menus/catalogos.h"
#include "menus/garaje_programa.h"
#include "menus/paginas_principal.h"
#include "menus/reglas_paginas.h"
#include "platform/core/clock.h"
#include "platform/core/rtl.h"
#include "platform/core/rtl_strings.h"
#include "platform/draw/display.h"
#include "platform/forms/application.h"
#include "platform/forms/edits.h"
#include "shell/estado_programa.h"
#include "shell/mensaje.h"
#include "shell/musica_juego.h"
#include "shell/qnb_sonido.h"
#include "shell/principal.h"
#include "web/estado_campeonato.h"
#include "web/banner_web.h"

using namespace plat;

namespace {

// Shown at the start of a page move; MostrarPagina puts the normal cursor back, so a move that
// ends early must do it itself, as VersionDistinta does.
void Reloj() { Screen->SetCursor(crHourGlass); }

// Pads to two figures, as the chat labels are numbered: 7 gives "07" and 12 gives "12".
std::string DosCifras(int n) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", n);
    return b;
}

}  // namespace

// A snapshot built anew at each call: a change of bot category is seen only by contexts made after
// it. Without catalogues the category keeps its default.
ContextoMenus ContextoPaginas(const TF_Principal& f) {
    ContextoMenus ctx;
    ctx.ServidorDedicado = EsServidorDedicado;
    ctx.Minimizado = f.MinimizadoEnBandeja;
    ctx.Avisos = AvisosActuales();
    if (f.CatalogosMenus) ctx.CategoriaBots = f.CatalogosMenus->CategoriaBots();
    return ctx;
}

// The common end of the page moves: the page is shown and painted first, then the wait box and the
// hourglass go. A null page changes nothing but still gets this tidying.
void TF_Principal::MostrarPagina(TTabSheet* pagina) {
    if (PageControl && pagina) PageControl->SetActivePage(pagina);
    Application->ProcessMessages();
    OcultarEspera();
    Screen->SetCursor(crDefault);
    // The focus goes to this control so that typed letters reach the search; on the players page
    // FormKeyPress searches only while it has the focus.
    if (auto* e = Find<TWinControl>("e_SetFocus"); e && e->CanFocus()) e->SetFocus();
}

// No memory is released, whatever the name says; what callers get is the pending messages handled
// and the dialogs raised. The second round lets the new order be painted.
void TF_Principal::LiberarMemoria() {
    // The working set is the system's own business here; the dialogs still come forward.
    Application->ProcessMessages();
    TraerDialogosAlFrente();
    Application->ProcessMessages();
}

void TF_Principal::TraerDialogosAlFrente() {
    // The page comes over the menus, the wait box over the page.
    if (CajaOPaginaAlFrente()) return;
    // Each one raised covers those before it, so the order is the stacking: F_MError, the last,
    // ends above the rest.
    for (const char* nombre : {"F_Espera", "F_Creditos", "F_CrearPartida", "F_Campeonatos", "F_CampeonatosSulka",
                               "F_OpcionesCampeonatos", "F_CrearCampeonato", "F_CarreraRapida", "F_Estrategia",
                               "F_Prevision", "F_Conectarse", "F_Contrasenya", "F_ValidarUsuario", "F_RuedaPrensa",
                               "F_SubirTiempos", "F_TeamSpeak", "F_Repeticiones", "F_SetUps", "F_MError"})
        if (auto* f = Screen->FindForm(nombre); f && f->Visible()) f->BringToFront();
}

void TF_Principal::VaciarNavegador() {
    Application->ProcessMessages();
    // Blank first, then the banner of the game in play (or the program's own).
    if (auto* banner = dynamic_cast<TBannerWeb*>(FindComponent("WBPubli"))) {
        // The address is set before the blanking, so the banner already knows what to show next.
        banner->DireccionBanner = BannerPartida;
        banner->VaciarNavegador();
    }
}

namespace {

// The intro's and the menu's end of any championship or sponsored event.
void FinCampeonato(TF_Principal& f) {
    // Everything a championship leaves on the form goes back to its resting value here, so a later
    // game does not inherit its code, race number or nick.
    f.SesionActual().TipoSesion = 0;
    f.NumeroCarrera = 0;
    f.RecordSulka = 0.0416666493;
    f.CampeonatoPatrocinado = false;
    f.ModoPrueba = "R";
    f.CodigoCampeonato.clear();
    f.NickSulka.clear();
    f.URLAvisoPiloto.clear();
    f.ServicioCuenta.clear();
    OlvidarEventoSulka(EstadoCampeonato());
}

}  // namespace

// Paints the picture's whole area blank and sets the scroll back to -50, so the intro starts over
// instead of resuming.
void TF_Principal::IrAIntro() {
    Reloj();
    if (auto* i = Find<TImage>("i_FondoIntro")) {
        i->Canvas().FillRect({0, 0, i->Picture().Width(), i->Picture().Height()});
    }
    DesplazamientoIntro = -50;
    Application->ProcessMessages();
    // Skipped while the program is starting, when dialogs need not be raised.
    if (!Arrancando) LiberarMemoria();
    FinCampeonato(*this);
    MostrarPagina(ts_intro);
}

void TF_Principal::IrAMenu() {
    Reloj();
    Application->ProcessMessages();
    if (!Arrancando) LiberarMemoria();
    FinCampeonato(*this);
    MostrarPagina(ts_Menu);
}

void TF_Principal::IrAConexion() {
    Reloj();
    Application->ProcessMessages();
    // Type 1 is set on entering the lobby; creating a game sets 2 and the menu 0.
    SesionActual().TipoSesion = 1;
    SesionActual().FaseCarrera = 0;
    GrabandoIA = false;
    // Until a host states its version the program assumes its own, so VersionDistinta stays quiet.
    VersionServidor = 112;
    PrefijoChatPrivado.clear();
    if (auto* l = Find<TLabel>("l_buscar_jugador")) l->SetCaption(Mensaje("m317"));
    if (auto* e = Find<TCustomEdit>("te_BuscarJugador")) e->SetText("");
    // Set before the click, which works from this value.
    VerJugadores = 0;
    sb_JugadoresClick();
    LiberarMemoria();
    if (Acciones.MostrarPartidas) Acciones.MostrarPartidas();
    MostrarPagina(ts_conexion);
    // The lobby opens on the games of the moment: searched at once as its
    // button searches (and told the same way when the games server cannot
    // be reached), never on a dedicated server, which has no lobby.
    if (!EsServidorDedicado) PulsarBoton("sb_BuscarPartidas");
}

// True means the user has been taken out of the game and told why, so the page move must stop. It
// is never true without a live connection, with version 112 or in mode 3.
bool TF_Principal::VersionDistinta() {
    if (!ConexionRed || !ConexionRed->Activa() || VersionServidor == 112 || ModoJuego == 3) return false;
    Application->ProcessMessages();
    // The game is left before the message is shown, so the connection does not wait on the user's
    // answer.
    if (Acciones.AbandonarPartida) Acciones.AbandonarPartida(0);
    Application->ProcessMessages();
    const std::string texto = Mensaje("m30a") + "\r" + Mensaje("m30b") +
                              rtl::FormatFloat("0.00", VersionServidor / 100.0) + Mensaje("m30c") +
                              rtl::FormatFloat("0.00", 1.12);
    MostrarMensaje(texto, "", Boton(1), "");
    OcultarEspera();
    Screen->SetCursor(crDefault);
    return true;
}

void TF_Principal::IrAJugadores() {
    Reloj();
    Application->ProcessMessages();
    if (VersionDistinta()) return;
    LiberarMemoria();
    // In a championship the controls are not enabled again: what was locked stays locked.
    const bool libre = ModoJuego != 2;
    for (const char* n : {"te_Escuderia", "l_neumaticos", "te_Numero", "ib_JugTipoIzq", "ib_JugTipoDer",
                          "ib_JugMarcaIzq", "ib_JugMarcaDer", "ib_JugModeloIzq", "ib_JugModeloDer", "ib_JugAutorIzq",
                          "ib_JugAutorDer", "ib_MecGrafIzq", "ib_MecGrafDer", "l_tipo_coche", "l_marca_coche",
                          "l_modelo_coche", "l_autor_coche", "l_mecanico", "i_PerfGuardado1", "i_PerfGuardado2",
                          "i_PerfGuardado3", "i_PerfGuardado4", "i_PerfGuardado5", "i_PerfGuardado6"})
        if (libre)
            if (auto* c = Find<TControl>(n)) c->SetEnabled(true);
    MostrarControlesRoster();
    if (VerJugadores == 0) CargarListaIA();
    MostrarPerfil();
    const TTabSheet* actual = PageControl ? PageControl->ActivePage() : nullptr;
    // Read before MostrarPagina changes the active page. It records where the user came from: 4
    // for the garage, 1 for the lobby, 2 for anything else.
    OrigenPagina = actual == ts_Box ? 4 : actual == ts_conexion ? 1 : 2;
    MostrarPagina(ts_Jugadores);
}

// The order matters: the version is checked, the edited car settled, and only then the set-up and
// the garage are shown, since both deal with that car.
void TF_Principal::IrABox() {
    Reloj();
    Application->ProcessMessages();
    rtl::Randomize();
    if (VersionDistinta()) return;
    LiberarMemoria();
    if (ModoJuego != 2)
        for (TBitCheckBox* b : {bcb_colisiones, bcb_simulacion, bcb_ruedas, bcb_gasolina, bcb_repostar, bcb_estrategia})
            b->SetEnabled(true);
    SesionCarrera& s = SesionActual();
    // Phase 2 survives a return to the garage; any other starts again from 0.
    if (s.FaseCarrera != 2) s.FaseCarrera = 0;
    if (PageControl) PageControl->SetActivePage(ts_Box);
    Application->ProcessMessages();
    // The edited car: a local human of the session, else the profile car without a name.
    if (!CocheJugador || CocheJugador->Bot || CocheJugador->Nombre.empty()) {
        // The first local human in the session's order is taken; bots and remote cars are passed
        // over.
        TCoche* elegido = nullptr;
        for (TCoche* c : s.ListaCoches)
            if (c->Local && !c->Bot) {
                elegido = c;
                break;
            }
        if (!elegido && CochePerfil) {
            // The empty name marks that nobody local is playing; the quick race tests for the same
            // thing.
            CochePerfil->Nombre.clear();
            elegido = CochePerfil;
        }
        // The form and the session hold separate pointers and must name the same car.
        if (elegido) CocheJugador = s.CocheJugador = elegido;
    }
    if (Acciones.MostrarSetUp) Acciones.MostrarSetUp();
    // The garage: its grid of the session's cars, the set-up and the records.
    MostrarGaraje(*this);
    // Two of its switches are the profile's: bound once the garage made them.
    if (auto* b = Find<TBitCheckBox>("bcb_Fantasma"); b && !b->OnClick)
        b->OnClick = [this](TObject*) { bcb_FantasmaClick(); };
    if (auto* l = Find<TLabel>("l_setup_kers"); l && !l->OnClick)
        l->OnClick = [this](TObject*) { l_setup_kersClick(); };
    MostrarPagina(ts_Box);
}

// Counts the humans, local or remote, leaving out those in network state 4. With no cars the
// result is 0.
int TF_Principal::ContarVotantes() {
    int n = 0;
    for (const TCoche* c : SesionActual().ListaCoches)
        if (!c->Bot && c->EstadoRedCoche != 4) ++n;
    return n;
}

// The two navigation buttons are off while the move runs, because it handles messages on the way
// and a second click could start another move inside it.
void TF_Principal::sb_JugadoreClick() {
    HabilitarNavegacionBox(false);
    // Saved before leaving, while CocheJugador is still the car whose set-up was being edited.
    if (CocheJugador && Acciones.GrabarSetUpCircuito) Acciones.GrabarSetUpCircuito(*CocheJugador);
    VerJugadores = 0;
    sb_JugadoresClick();
    IrAJugadores();
    HabilitarNavegacionBox(true);
}

void TF_Principal::sb_circuitosClick() {
    HabilitarNavegacionBox(false);
    if (CocheJugador && Acciones.GrabarSetUpCircuito) Acciones.GrabarSetUpCircuito(*CocheJugador);
    // Offline this instance is the host; an online client votes (the session's own vote).
    if (!ConexionRed || !ConexionRed->Activa()) {
        // A sponsored championship fixes the circuit, so the page is refused with a message. With
        // a live connection this handler only saves the set-up.
        if (ModoJuego == 2 && CampeonatoPatrocinado)
            MostrarMensaje(Mensaje("m308"), "", Boton(1), "");
        else
            IrACircuitos();
    }
    HabilitarNavegacionBox(true);
}

void TF_Principal::rl_minimizarClick() {
    // No notification area here: the window is iconified and the music
    // fades out (the player stays for the return).
    MinimizadoEnBandeja = true;
    if (TQNBSonido* m = Acciones.ReproductorMusica ? Acciones.ReproductorMusica() : nullptr) m->PararMusica(250);
    SetVisible(false);
    IconifyWindow();
}

void TF_Principal::Restaurar1Click() {
    MinimizadoEnBandeja = false;
    SetVisible(true);
    // Applies the mode in force again after the window returns; without a screen object it means
    // windowed.
    CambiarModoPantalla(Pantalla && Pantalla->PantallaCompleta());
    if (TQNBSonido* m = Acciones.ReproductorMusica ? Acciones.ReproductorMusica() : nullptr)
        m->ReproducirMusica(kMusicaMenu, -1, kFundidoMusica);
    PulsarBoton("sb_Refrescar");
}

void TF_Principal::Salir1Click() { Close(); }

void TF_Principal::FormKeyPress(TObject*, char& c) {
    // One character is dropped on request: the mark is taken down at once and the key is zeroed so
    // that no control receives it.
    if (TragarCaracter) {
        TragarCaracter = false;
        c = 0;
        return;
    }
    if (EsServidorDedicado || MinimizadoEnBandeja) return;
    // There is no return here, so the slash goes on and is also typed into the chat or the search.
    if (c == '/') VerCocheReferencia = !VerCocheReferencia;
    const TTabSheet* pagina = PageControl ? PageControl->ActivePage() : nullptr;
    if (pagina == ts_Box) {
        auto* chat = Find<TCustomEdit>("e_chat");
        // When the chat already has the focus it receives the key by itself; adding it here too
        // would double it. The unsigned cast keeps accented letters, negative as plain char, on
        // the printable side.
        if (chat && !chat->Focused() && static_cast<unsigned char>(c) > 31) {
            // The edit takes the focus first: entering it selects its text,
            // which the next key would otherwise type over.
            if (chat->CanFocus()) chat->SetFocus();
            chat->SetText(chat->Text() + c);
            // The caret goes to the end, so the next key follows this one.
            chat->SetSelStart(static_cast<int>(chat->Text().size()));
        }
    }
    if (static_cast<unsigned char>(c) <= 31) return;
    // The search text and the tick of its last key live in the form between presses; they are lent
    // to the rule and copied back.
    Busqueda b{TextoBusqueda, TickBusqueda};
    TeclearBusqueda(b, c, GetTicks());
    TextoBusqueda = b.Texto;
    TickBusqueda = b.Tick;
    if (pagina == ts_Circuitos && CatalogosMenus) {
        if (auto* l = Find<TLabel>("l_buscar_circuito")) l->SetCaption(TextoBusqueda);
        const int i = PrimeraCoincidencia(CatalogosMenus->NombresCircuitos, TextoBusqueda);
        // Without a match the list stays where it was. A match only scrolls the list: the chosen
        // circuit does not change.
        if (i >= 0) {
            CatalogosMenus->PrimerCircuito =
                PrimerCircuitoCentrado(i, static_cast<int>(CatalogosMenus->NombresCircuitos.size()));
            MostrarInfoCircuito();
        }
    } else if (pagina == ts_Jugadores) {
        auto* oculto = Find<TWinControl>("e_SetFocus");
        // Typing in one of the page's own edits is not a search, hence the test of the focus.
        if (oculto && oculto->Focused()) {
            if (auto* l = Find<TLabel>("l_buscar_coche")) l->SetCaption(TextoBusqueda);
            BuscarEnPerfil();
        }
    }
}

// ---- numbered controls ----

TLabel* TF_Principal::EtiquetaChatJugador(int n) { return Find<TLabel>("l_n" + DosCifras(n)); }
// The chat labels use two figures, l_m07, while the controls below use the plain number,
// i_Perfil7. A number without a control makes these look-ups return null, so callers test the
// result.
TLabel* TF_Principal::EtiquetaChatMensaje(int n) { return Find<TLabel>("l_m" + DosCifras(n)); }
TImage* TF_Principal::ImagenPrevCircuito(int n) { return Find<TImage>("i_PrevCircuito" + std::to_string(n)); }
TImage* TF_Principal::ImagenSelCircuito(int n) { return Find<TImage>("i_SelCircuito" + std::to_string(n)); }
TLabel* TF_Principal::EtiquetaSelCircuito(int n) { return Find<TLabel>("l_SelCircuito" + std::to_string(n)); }
TImage* TF_Principal::ImagenPerfil(int n) { return Find<TImage>("i_Perfil" + std::to_string(n)); }
TSpeedButton* TF_Principal::BotonCochePer(int n) { return Find<TSpeedButton>("sb_CochePer" + std::to_string(n)); }
TSpeedButton* TF_Principal::BotonNombrePer(int n) { return Find<TSpeedButton>("sb_NombrePer" + std::to_string(n)); }
TImage* TF_Principal::ImagenSelPer(int n) { return Find<TImage>("i_SelPer" + std::to_string(n)); }
TImage* TF_Principal::ImagenParrilla(int n) { return Find<TImage>("i_Parrilla" + std::to_string(n)); }
TLabel* TF_Principal::EtiquetaNombrePiloto(int n) { return Find<TLabel>("l_NombrePiloto" + std::to_string(n)); }
