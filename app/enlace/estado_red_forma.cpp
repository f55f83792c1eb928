#include "app/enlace/estado_red_forma.h"

#include <algorithm>

#include "menus/garaje_programa.h"
#include "menus/pagina_box.h"
#include "net/juego/sesion_red.h"
#include "platform/forms/forms.h"
#include "platform/forms/stdctrls.h"
#include "race/pantalla/formulario_pista.h"
#include "race/pantalla/pintor_carrera.h"
#include "shell/bit_check_box.h"
#include "shell/f_contrasenya.h"
#include "shell/f_m_error.h"
#include "shell/f_server.h"
#include "shell/principal.h"
#include "shell/estado_programa.h"

using namespace plat;

namespace {

constexpr size_t kMaxLineasChat = 100;

// Where each page shows the connection picture.
struct IconoPagina {
    const char* nombre;
    TTabSheet* TF_Principal::*pagina;
};
constexpr IconoPagina kIconos[] = {{"i_EstadoConexion", &TF_Principal::ts_Box},
                                   {"i_EstadoConexionC", &TF_Principal::ts_Circuitos},
                                   {"i_EstadoConexionJ", &TF_Principal::ts_Jugadores},
                                   {"i_EstadoConexionO", &TF_Principal::ts_Opciones}};

void CrearIconos(TF_Principal& f) {
    for (const IconoPagina& i : kIconos) {
        TTabSheet* pagina = f.*(i.pagina);
        if (!pagina || f.FindComponent(i.nombre)) continue;
        auto* img = new TImage(&f);
        img->SetName(i.nombre);
        img->SetParent(pagina);
        // Made after the creation's layout: it takes the layout offsets itself.
        // As wide as the label under it: the link pictures are up to 30 pixels wide.
        img->SetBounds(986 + f.DesplazamientoX, 726 + f.DesplazamientoY, 32, 20);
        img->SetCenter(true);
        img->SetTransparent(true);
    }
    // The garage names the link in use beside its picture.
    if (f.ts_Box && !f.FindComponent("l_TCPUDP")) {
        auto* protocolo = new TLabel(&f);
        protocolo->SetName("l_TCPUDP");
        protocolo->SetParent(f.ts_Box);
        protocolo->SetAutoSize(false);
        // Under the picture: left of it stands the page's last button.
        protocolo->SetBounds(986 + f.DesplazamientoX, 746 + f.DesplazamientoY, 32, 14);
        protocolo->SetAlignment(taCenter);
        protocolo->SetTransparent(true);
        protocolo->Font().Color = clWhite;
        protocolo->SetCaption("");
    }
}

void Recortar(std::vector<std::string>& lista) {
    if (lista.size() > kMaxLineasChat) lista.erase(lista.begin(), lista.end() - kMaxLineasChat);
}

void CambiarHabilitado(TF_Principal& f, const char* nombre, bool habilitado) {
    if (auto* c = dynamic_cast<TControl*>(f.FindComponent(nombre))) c->SetEnabled(habilitado);
}

// The host's settings (message 103) on the form: its switches, the mode
// controls, the play button and the garage.
void OpcionesRecibidas(TF_Principal& f, SesionRed& red, bool circuitoCargado) {
    const OpcionesCarrera& o = red.Opciones;
    const bool campeonato = !red.Partida.CodigoCampeonato.empty();
    struct Casilla {
        TBitCheckBox* caja;
        bool valor;
    };
    for (const Casilla& c : {Casilla{f.bcb_colisiones, o.Colisiones}, Casilla{f.bcb_simulacion, o.Simulacion},
                             Casilla{f.bcb_ruedas, o.Ruedas}, Casilla{f.bcb_gasolina, o.Gasolina},
                             Casilla{f.bcb_repostar, o.Repostar}, Casilla{f.bcb_estrategia, o.Estrategia},
                             Casilla{f.bcb_setups_bloqueados, o.SetupsBloqueados}}) {
        if (!c.caja) continue;
        c.caja->SetChecked(c.valor);
        // A championship race's rules are the championship's.
        c.caja->SetEnabled(!campeonato);
    }
    // The form's copy too: a garage made after this starts from the host's
    // settings, and one switch turned there does not send the others back
    // as they were here before.
    CopiarOpcionesSesion(o, f.OpcionesSesion);
    // The garage of this game takes the settings and its set-up limits.
    if (TPaginaBox* box = GarajeHecho(); box && &box->Sesion == &red) box->OpcionesRecibidas(o, red.Partida.NuevosJugadores);
    if (auto* nuevos = dynamic_cast<TBitCheckBox*>(f.FindComponent("bcb_nuevos_jugadores")))
        nuevos->SetChecked(red.Partida.NuevosJugadores);
    f.VueltasPractica = red.VueltasPractica;
    f.VueltasClasificacion = red.VueltasClasificacion;
    f.VueltasCarrera = red.VueltasCarrera;
    f.TiempoPractica = red.TiempoPractica;
    f.TiempoClasificacion = red.TiempoClasificacion;
    f.CodigoCampeonato = red.Partida.CodigoCampeonato;
    // A client shows the championship's mode controls; the host chose its
    // race from the web service's list itself.
    if (campeonato && red.Conexion.EsServidor)
        f.ModoJuego = 2;
    else if (campeonato)
        f.MostrarModoCampeonato();
    else if (red.TipoSesion != SesionContrareloj)
        f.MostrarModoCarrera();
    // Without the host's circuit there is nothing to drive on.
    CambiarHabilitado(f, "sb_jugar", circuitoCargado);
}

// The form as a game leaves it: the settings kept, the game mode of the
// profile, the player list read again.
void PartidaTerminada(TF_Principal& f) {
    f.MaxJugadores = 32;
    // The next game loads its circuit afresh: nothing of this one's weekend
    // is a race to restart there.
    f.CircuitoLiberado = true;
    // A championship's race belonged to the game.
    f.CodigoCampeonato.clear();
    // So did its chat: the next game's, offline too, starts with its first session.
    f.ListaChat.clear();
    if (TPaginaBox* box = GarajeHecho()) box->PrimeraLineaChat = 0;
    try {
        // The record of the circuit in play (the session loads its own): a
        // record set in this game is kept with the circuit.
        if (TCircuito* c = f.CircuitoDeSesion(); c && !c->Directorio.empty()) c->GrabarVueltaRapida();
        f.GuardarConfiguracion();
    } catch (...) {
        // Leaving goes on: the files are a courtesy here.
    }
    if (f.IniConfiguracion) {
        const int modo = f.IniConfiguracion->ReadInteger("Perfil" + f.SufijoInstancia, "ModoJuego", 1);
        if (modo == 0) f.ModoJuego = 0;
        if (modo == 1 || modo == 2) f.ModoJuego = 1;
    }
    CambiarHabilitado(f, "sb_jugar", true);
    for (TBitCheckBox* c : {f.bcb_colisiones, f.bcb_simulacion, f.bcb_ruedas, f.bcb_gasolina, f.bcb_repostar,
                            f.bcb_estrategia, f.bcb_setups_bloqueados})
        if (c) c->SetEnabled(true);
    if (f.Acciones.CargarJugadores) f.Acciones.CargarJugadores();
}

}  // namespace

bool UDPEnUso(const TQNBOnline& c) { return c.DatosPorUDP(); }

void MostrarEstadoConexion(TF_Principal& f, const SesionRed* red) {
    const bool enLinea = red && red->Canal.Activo();
    const bool servidor = enLinea && red->Conexion.EsServidor;
    if (auto* nuevos = dynamic_cast<TControl*>(f.FindComponent("bcb_nuevos_jugadores"))) {
        // Shown once joined, hidden once out; a host keeps its garage's choice.
        if (!enLinea)
            nuevos->SetVisible(false);
        else if (!servidor)
            nuevos->SetVisible(true);
        if (auto* etiqueta = dynamic_cast<TControl*>(f.FindComponent("l_nuevos_jugadores")))
            etiqueta->SetVisible(nuevos->Visible());
    }
    if (f.PaginaActiva() == "ts_pista") return;
    CrearIconos(f);
    EstadoConexionPista estado;
    estado.EnLinea = enLinea;
    estado.Servidor = servidor;
    estado.HayEnlace = enLinea;
    estado.UDP = enLinea && UDPEnUso(red->Conexion);
    PasoFormularioPista(f, PasoFormulario::IconosConexion, estado);
}

std::optional<std::string> PedirClavePartida() {
    if (!F_Contrasenya) return std::nullopt;
    F_Contrasenya->te_clave->SetText("");
    if (F_Contrasenya->ShowModal() != mrOk) return std::nullopt;
    return F_Contrasenya->te_clave->Text();
}

void MostrarVolcadoTrama(const std::string& volcado) {
    if (EsServidorDedicado || MinimizadoEnBandeja) return;
    auto* forma = new TF_MError(Application);
    F_MError = forma;
    forma->m_texto->Lines().SetText(volcado);
    forma->ShowModal();
    forma->Free();
}

void EnlazarEstadoRed(TF_Principal& f, SesionRed& red) {
    TF_Principal* forma = &f;
    SesionRed* sesion = &red;
    red.Partida.DepuracionTramas = f.DepuracionTramas;
    red.Partida.MostrarVolcado = MostrarVolcadoTrama;
    // The game's chat is the form's: the garage's rows and the race screen read these.
    red.Partida.LeerChatEnPista = [forma] { return forma->ChatEnPista; };
    red.Partida.ChatGuardado = [forma](const EntradaChat& e) {
        forma->ListaChat.push_back(e.Texto);
        Recortar(forma->ListaChat);
        if (TPaginaBox* box = GarajeHecho()) {
            // The newest lines stay in view unless the reader scrolled back.
            const int cuenta = static_cast<int>(forma->ListaChat.size());
            if (box->PrimeraLineaChat >= cuenta - 22) box->PrimeraLineaChat = std::max(0, cuenta - 19);
            if (forma->PaginaActiva() == "ts_Box") box->RefrescarPanelChat();
        }
    };
    red.Partida.LineaPista = [forma, sesion](const std::string& linea) {
        std::vector<std::string>& lista = sesion->Pintor ? sesion->Pintor->ListaMensajesPista : forma->ListaMensajesPista;
        lista.push_back(linea);
        Recortar(lista);
    };
    red.ConexionCambiada = [forma, sesion] { MostrarEstadoConexion(*forma, sesion); };
    red.Partida.OpcionesAplicadas = [forma, sesion](bool circuitoCargado) {
        OpcionesRecibidas(*forma, *sesion, circuitoCargado);
    };
    // The game is over here: the intro, or (a player whose driver found no
    // place) the connection page, to choose another game.
    auto terminada = [forma, sesion](void (TF_Principal::*pagina)()) {
        PartidaTerminada(*forma);
        if (forma->Cerrando) return;
        // A game that ended under a driving player leaves the race screen
        // too: the next game's start would take him back to a garage as
        // from a race's end.
        if (sesion->EnPantallaCarrera) sesion->SalirDePista(true, false, true, true);
        // The menus go back to their size before the game.
        sesion->SoltarCircuito();
        (forma->*pagina)();
        // Left from the race screen, the icons still showed the game.
        MostrarEstadoConexion(*forma, sesion);
    };
    red.Partida.IrAIntro = [terminada] { terminada(&TF_Principal::IrAIntro); };
    red.Partida.IrAPartidas = [terminada] { terminada(&TF_Principal::IrAConexion); };
}
