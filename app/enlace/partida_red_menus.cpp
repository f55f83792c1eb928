#include "app/enlace/partida_red_menus.h"

#include "app/enlace/estado_red_forma.h"

#include <memory>
#include <string>
#include <vector>

#include "lang/textos_idioma.h"
#include "platform/core/clock.h"
#include "platform/core/digest.h"
#include "platform/core/error_log.h"
#include "platform/core/step_clock.h"
#include "platform/core/rtl_strings.h"
#include "platform/forms/timer.h"
#include "menus/catalogos.h"
#include "menus/conexion_jugador.h"
#include "menus/garaje_programa.h"
#include "menus/pagina_box.h"
#include "menus/paginas_principal.h"
#include "menus/regreso_partida.h"
#include "net/juego/sesion_red.h"
#include "shell/conexion_red.h"
#include "shell/bit_check_box.h"
#include "shell/f_crear_partida.h"
#include "shell/f_server.h"
#include "shell/mensaje.h"
#include "shell/principal.h"
#include "shell/estado_programa.h"
#include "web/cliente_web.h"
#include "web/dialogos_cuenta.h"
#include "web/principal_web.h"
#include "web/servicios_web.h"
#include "web/sub_menu_piloto.h"
#include "web/union_partida.h"

namespace {

// The form's view of the network game: the weekend session's connection.
class ConexionSesion : public TConexionRed {
public:
    explicit ConexionSesion(std::shared_ptr<SesionPrincipal> s)
        : sesion_(std::move(s)), red_(dynamic_cast<SesionRed&>(*sesion_)) {}
    bool Activa() const override { return red_.Canal.Activo(); }
    bool EsServidor() const override { return !Activa() || red_.Conexion.EsServidor; }
    bool ConPares() const override { return Activa() && red_.Conexion.Equipos().size() > 1; }

private:
    std::shared_ptr<SesionPrincipal> sesion_;
    SesionRed& red_;
};

// The weekend's session when a game is on.
SesionRed* RedEnJuego(TF_Principal& f) {
    auto* red = dynamic_cast<SesionRed*>(f.SesionJuego.get());
    return red && red->Canal.Activo() ? red : nullptr;
}

constexpr uint32_t kEsperaBienvenidaMs = 15000;

// A joined client waits for the host's welcome: a protected game first asks
// for proof of its password. True when welcomed; on a refused password the
// user may type it (again) and the join starts over.
bool Bienvenido(SesionRed& red, std::string& digesto) {
    for (int intentos = 0; intentos < 3; ++intentos) {
        uint32_t antes = plat::GetTicks();
        for (uint32_t pasado = 0; pasado < kEsperaBienvenidaMs && red.Conexion.Activo && !red.Conexion.ClaveRechazada &&
                                  red.Conexion.EquipoPropio && red.Conexion.EquipoPropio->Id == 0;) {
            plat::Delay(5);
            const uint32_t ahora = plat::GetTicks();
            red.Conexion.AtenderRed(ahora - antes);
            pasado += ahora - antes;
            antes = ahora;
        }
        if (!red.Conexion.ClaveRechazada)
            return red.Conexion.Activo && red.Conexion.EquipoPropio && red.Conexion.EquipoPropio->Id != 0;
        red.Desconectar();
        if (!digesto.empty()) MostrarMensaje(Mensaje("m51"), Boton(1), "", "");
        const auto clave = PedirClavePartida();
        if (!clave) return false;
        digesto = plat::Md5Hex(*clave);
        red.Conexion.DigestoClavePartida = digesto;
        if (!red.IniciarConexion(false)) return false;
    }
    return false;
}

// The team name a hello carries: the one typed on the connection page,
// else the player's own, so that nobody is greeted by a blank. A host keeps
// what was typed (a dedicated server bears none: its players see "the
// session closed" when it goes, not a player's name).
std::string NombreEquipo(const TF_Principal& f, bool servidor) {
    const std::string tecleado = f.te_Equipo ? rtl::Trim(f.te_Equipo->Text()) : std::string();
    if (!tecleado.empty() || servidor) return tecleado;
    for (const auto* lista : {&f.JugadoresSeleccionados, &f.ListaJugadores})
        if (!lista->empty() && !rtl::Trim(lista->front()).empty()) return rtl::Trim(lista->front());
    return std::string();
}

// Opens the game as host, or joins `direccion`, on the weekend's session.
// A host asks joining peers for the game's password; a client proves it
// with the digest of the password typed for the game ("" for none).
bool Conectar(TF_Principal& f, bool servidor, const std::string& direccion, std::string digesto = "") {
    auto* red = dynamic_cast<SesionRed*>(&SesionJuegoMenus(f));
    if (!red) return false;
    EnlazarSesionRed(f, *red);
    if (F_CrearPartida && F_CrearPartida->te_Puerto) red->PuertoPropio = F_CrearPartida->te_Puerto->Text();
    red->NombreEquipo = NombreEquipo(f, servidor);
    red->Configuracion = f.IniConfiguracion.get();
    red->PartidaEnInternet = f.PartidaEnInternet;
    red->CodigoIdioma = CodigoIdioma;
    if (f.IniConfiguracion) {
        red->PuedeConectar = f.IniConfiguracion->ReadBool("Configuracion", "PuedeConectar", false);
        red->Prioridad = f.IniConfiguracion->ReadBool("Configuracion", "Prioridad", false);
    }
    if (!servidor) {
        red->IdPartidaWeb = direccion;
        // The host names its circuit by folder: the client looks it up in its catalogue.
        if (f.CatalogosMenus) red->ListaCircuitos = f.CatalogosMenus->ListaCircuitos;
    }
    red->Partida.MaxJugadores = f.MaxJugadores;
    // The laps a host sends are the ones its garage shows; a guest gets the host's.
    red->VueltasPractica = f.VueltasPractica;
    red->VueltasClasificacion = f.VueltasClasificacion;
    red->Conexion.ClavePartida.clear();
    red->Conexion.DigestoClavePartida = servidor ? "" : digesto;
    if (servidor && F_CrearPartida && F_CrearPartida->te_Contrasenya)
        red->Conexion.ClavePartida = F_CrearPartida->te_Contrasenya->Text();
    if (servidor) {
        // A new game admits new players as its switch shows (the console's
        // on a dedicated server), and is run by votes as created.
        const auto* nuevos = dynamic_cast<const TBitCheckBox*>(f.FindComponent("bcb_nuevos_jugadores"));
        red->Partida.NuevosJugadores = EsServidorDedicado && F_Server ? F_Server->cb_nuevos_jugadores->Checked()
                                       : nuevos                      ? nuevos->Checked()
                                                                     : true;
        if (F_CrearPartida && F_CrearPartida->bcb_PorVotacion)
            red->PartidaPorVotos = F_CrearPartida->bcb_PorVotacion->Checked();
    }
    // A new game starts with an empty chat: the last game's lines went with it.
    f.ListaChat.clear();
    red->Partida.ListaChat.clear();
    if (TPaginaBox* box = GarajeHecho()) box->PrimeraLineaChat = 0;
    // On a test's stepped clock a frame's writes and connects leave within
    // the frame, so that what a stepped peer is told has left when the
    // frame is done.
    if (plat::StepClock::InForce()) {
        red->Conexion.Asincrono = false;
        red->Conexion.ReconexionEnElPaso = true;
    }
    if (!red->IniciarConexion(servidor)) return false;
    if (!servidor && !Bienvenido(*red, digesto)) {
        red->Desconectar();
        return false;
    }
    // The menus ask the form whether a game is on and who hosts it.
    f.ConexionRed = std::make_unique<ConexionSesion>(f.SesionJuego);
    return true;
}

// The game's notices that wait for the frame to end: a box opened inside
// the frame tick stops the frames, and the network with them, while it
// shows; opened from a timer of the form's, the frames go on behind it.
class AvisosPartida : public plat::TTimer {
public:
    explicit AvisosPartida(TF_Principal& f) : plat::TTimer(&f) {
        SetName("t_AvisosPartida");
        SetInterval(1);
        SetEnabled(false);
        OnTimer = [this](plat::TObject*) {
            SetEnabled(false);
            std::vector<std::string> textos;
            textos.swap(pendientes_);
            for (const std::string& t : textos) MostrarMensaje(t, "", Boton(1), "");
        };
    }
    static void Avisar(TF_Principal& f, const std::string& texto) {
        auto* a = dynamic_cast<AvisosPartida*>(f.FindComponent("t_AvisosPartida"));
        if (!a) a = new AvisosPartida(f);
        a->pendientes_.push_back(texto);
        a->SetEnabled(true);
    }

private:
    std::vector<std::string> pendientes_;
};

// What the web list shows of the hosted game.
TDatosPublicacion DatosPublicacion(TF_Principal& f, SesionRed& red) {
    TDatosPublicacion d;
    if (red.Conexion.EquipoPropio) {
        d.Servidor = red.Conexion.EquipoPropio->Nombre;
        d.Puerto = static_cast<int32_t>(red.Conexion.EquipoPropio->Puerto);
    }
    d.ConClave = F_CrearPartida && F_CrearPartida->te_Contrasenya && !F_CrearPartida->te_Contrasenya->Text().empty();
    d.MaxJugadores = f.MaxJugadores;
    d.Idioma = CodigoIdioma;
    d.PorVotacion = red.PartidaPorVotos;
    d.Comentario = f.ComentarioPartida;
    d.EnSegundoPlano = EsServidorDedicado || f.MinimizadoEnBandeja;
    d.ServidorDedicado = EsServidorDedicado;
    // The console's own fields: the session's name, the router's port and
    // how joining players are checked.
    if (EsServidorDedicado && F_Server) {
        const TF_Server& c = *F_Server;
        d.NombreSesion = c.e_NombreSesion->Text();
        d.Puerto2 = rtl::Trim(c.e_Puerto2->Text());
        d.Validacion = c.cb_validacion->Checked();
        d.URLValidacion = c.e_URLValidacion->Text();
        d.TextoValidacion = c.e_TextoValidacion->Text();
        d.URLRegistro = c.e_URLRegistro->Text();
        d.URLResultados = c.e_URLRsultados->Text();
        d.ValidacionMD5 = c.cb_md5->Checked();
        // A server with no name of its own is listed under its session's.
        if (rtl::Trim(d.Servidor).empty()) d.Servidor = d.NombreSesion;
    }
    d.Circuito = red.CircuitoActual().Directorio;
    d.Coches = static_cast<int32_t>(red.ListaCoches.size());
    for (const TCoche* c : red.ListaCoches)
        if (!c->Bot) d.Pilotos += (d.Pilotos.empty() ? "" : " , ") + rtl::Trim(c->Nombre);
    d.TipoSesion = red.TipoSesion;
    d.NuevosJugadores = red.Partida.NuevosJugadores;
    d.Gasolina = f.bcb_gasolina->Checked();
    d.Colisiones = f.bcb_colisiones->Checked();
    d.SetUpsBloqueados = f.bcb_setups_bloqueados->Checked();
    d.Ruedas = f.bcb_ruedas->Checked();
    d.ModoJuego = f.ModoJuego;
    d.CodigoCampeonato = f.CodigoCampeonato;
    d.ValorMeteo = f.tb_ValorMeteo->Position();
    d.VueltasPractica = f.VueltasPractica;
    d.TiempoPractica = f.TiempoPractica;
    d.VueltasClasificacion = f.VueltasClasificacion;
    d.TiempoClasificacion = f.TiempoClasificacion;
    d.VueltasCarrera = f.VueltasCarrera;
    d.Banner = f.BannerPartida;
    return d;
}

}  // namespace

void EnlazarSesionRed(TF_Principal& f, SesionRed& red) {
    TF_Principal* forma = &f;
    // The transport's failures worth keeping (a wrong game password, a
    // refused rejoin, a port that cannot listen) go to the error log.
    red.Conexion.Registro = [](const std::string& linea) { plat::AppendErrorLog(linea); };
    red.Partida.MostrarMensaje = [](const std::string& texto) { MostrarMensaje(texto, Boton(1), "", ""); };
    red.Partida.Avisar = [forma](const std::string& texto) { AvisosPartida::Avisar(*forma, texto); };
    red.PreguntarReintento = [](const std::string& texto) { return MostrarMensaje(texto, Boton(5), Boton(2), Boton(7)); };
    red.AbrirAyuda = [forma](const std::string& pagina) {
        if (forma->Acciones.AbrirWeb) forma->Acciones.AbrirWeb(LeerSitioWeb(ServiciosWebPrograma()).Sitio + pagina);
    };
    // The rejoin secret lives in a private file of the player's.
    red.GuardarSecretoRegreso = [forma](const std::string& partida, const std::string& secreto) {
        GrabarSecretoRegreso(ContextoPaginas(*forma), partida, secreto);
    };
    red.SecretoRegreso = [forma](const std::string& partida) { return LeerSecretoRegreso(ContextoPaginas(*forma), partida); };
    // The table is drawn afresh: the rows of drivers who left show no more.
    red.Partida.RefrescarParrilla = [forma] {
        if (forma->PaginaActiva() != "ts_Box") return;
        if (TPaginaBox* box = GarajeHecho()) box->OcultarParrilla();
        MostrarGaraje(*forma);
    };
    red.Partida.PublicarPartida = [forma](bool nueva) {
        if (forma->Acciones.PublicarPartida) forma->Acciones.PublicarPartida(nueva);
    };
    red.HeredarPartidaWeb = [forma] {
        SesionRed* red = RedEnJuego(*forma);
        if (!red) return;
        // The game is listed as its host listed it, however this program
        // joined it (by its address, the list knew nothing of it).
        if (!red->Partida.ComentarioServidor.empty() || !red->Partida.BannerServidor.empty()) {
            forma->ComentarioPartida = red->Partida.ComentarioServidor;
            forma->BannerPartida = red->Partida.BannerServidor;
        }
        TClienteWeb cliente = ClienteWebPrograma();
        PublicacionWeb().Heredar(DatosPublicacion(*forma, *red), cliente, red->Partida.PartidaEnInternet);
    };
    // Its clients learn the game's comment and banner too.
    red.Partida.LeerComentarioPartida = [forma] { return std::make_pair(forma->ComentarioPartida, forma->BannerPartida); };
    // Its clients learn whether the game is a listed one (should one of them take it over).
    red.Partida.LeerPartidaEnInternet = [] {
        const TPublicacionWeb& pub = PublicacionWeb();
        return pub.PartidaEnInternet || pub.PorPublicar();
    };
    red.Partida.BorrarPartidaWeb = [] {
        TPublicacionWeb& pub = PublicacionWeb();
        // An heir's publication still on its way is waited for, not
        // forgotten: the row its reply names is the one to take off.
        if (!pub.PartidaEnInternet && !pub.PublicacionEnCamino()) {
            pub.OlvidarReintento();
            return;
        }
        TClienteWeb cliente = ClienteWebPrograma();
        pub.BorrarPartidaWeb(cliente, ServiciosWebPrograma());
    };
    // The icons, the chat stores, 103's switches and the end of a game
    // (which goes back to the intro) on the form.
    EnlazarEstadoRed(f, red);
}

void EnlazarPartidaRed(TF_Principal& f) {
    TF_Principal* forma = &f;
    f.Acciones.IniciarConexion = [forma](bool servidor) {
        return Conectar(*forma, servidor, PublicacionWeb().IdPartidaWeb);
    };
    // An offline weekend is a game too: leaving it takes its cars off and
    // goes back to the intro, as leaving an online one does.
    f.Acciones.AbandonarPartida = [forma](int) {
        auto* red = dynamic_cast<SesionRed*>(forma->SesionJuego.get());
        if (!red || !(red->Canal.Activo() || red->TipoSesion != SesionNinguna || !red->ListaCoches.empty())) return;
        // A replay being played is no game: its own end takes its cars off.
        if (!red->Canal.Activo() && forma->ModoJuego == 3) return;
        // An offline game was never tied to the form: its end must reach it.
        if (!red->Partida.IrAIntro) EnlazarSesionRed(*forma, *red);
        // The game's cars go: the form's driver is the profile's car again
        // (the profile is read back into it as the game ends).
        if (forma->CochePerfil) forma->CocheJugador = forma->CochePerfil;
        red->Partida.AbandonarPartida(false);
    };
    f.Acciones.ElegirMaster = [forma] {
        if (SesionRed* red = RedEnJuego(*forma)) red->Partida.ElegirMaster(false, 0);
    };
    // The driver's menu: the host names that driver's computer the backup
    // host, or his team the game master (both refused off the host).
    TAccionesSubMenu& menu = AccionesSubMenu();
    menu.ElegirServidorReserva = [forma](int32_t equipo) {
        if (SesionRed* red = RedEnJuego(*forma)) red->Conexion.ElegirServidorReserva(static_cast<int16_t>(equipo));
    };
    menu.ElegirMaster = [forma](int32_t equipo) {
        if (SesionRed* red = RedEnJuego(*forma)) red->Partida.ElegirMaster(false, equipo);
    };

    // The hosted game on the web list, published when the menu created it.
    f.Acciones.PublicarPartida = [forma](bool nueva) {
        SesionRed* red = RedEnJuego(*forma);
        TPublicacionWeb& pub = PublicacionWeb();
        if (nueva) pub.PartidaEnInternet = forma->PartidaEnInternet;
        if (!red) return;
        TClienteWeb cliente = ClienteWebPrograma();
        pub.PublicarPartida(nueva, red->Canal.Activo(), red->Conexion.EsServidor, DatosPublicacion(*forma, *red), cliente,
                            ServiciosWebPrograma());
        forma->PartidaEnInternet = pub.PartidaEnInternet;
    };

    // The connection page's and the lobby's join.
    TGanchosUnion& union_ = GanchosUnionWeb();
    union_.IniciarConexion = [forma](const std::string& direccion, const std::string& digesto) {
        return Conectar(*forma, false, direccion, digesto);
    };
    union_.PedirClave = PedirClavePartida;
    union_.IrAJugadores = [forma] { forma->IrAJugadores(); };
    // The drivers of an earlier weekend do not come into the joined game.
    union_.EliminarJugadores = [forma] {
        if (!forma->SesionJuego || RedEnJuego(*forma)) return;
        SesionPrincipal& s = *forma->SesionJuego;
        const std::vector<TCoche*> coches = s.ListaCoches;
        s.ListaCoches.clear();
        for (TCoche* c : coches) c->RetirarCoche();
        s.CocheJugador = nullptr;
        s.SpriteCamara = nullptr;
        if (forma->CocheJugador != forma->CochePerfil) forma->CocheJugador = forma->CochePerfil;
    };

    // The roster's drivers in the game: the host numbers them, the others
    // get their descriptions.
    ServiciosConexion& roster = ServiciosConexionActuales();
    roster.PedirNumero = [forma](const std::string& nombre) {
        SesionRed* red = RedEnJuego(*forma);
        if (!red) return;
        if (red->Conexion.EsServidor) {
            forma->NumeroAsignado = static_cast<int16_t>(red->Partida.AsignarNumeroCoche(nombre));
            return;
        }
        red->PedirNumeroAlServidor(nombre);
    };
    roster.AtenderRed = [forma](int ms) {
        SesionRed* red = RedEnJuego(*forma);
        if (!red) return;
        red->Conexion.AtenderRed(static_cast<uint32_t>(ms));
        if (red->Partida.NumeroAsignado != 0) forma->NumeroAsignado = static_cast<int16_t>(red->Partida.NumeroAsignado);
    };
    // A new human driver of a published game logs in to the web service
    // with the password typed in the login dialog.
    roster.PedirContrasenya = [](const std::string& nombre, std::string& digesto, bool& recordar) {
        const std::optional<TClaveWeb> clave = PedirClaveWeb(nombre);
        if (!clave) return false;
        digesto = clave->Digesto;
        recordar = clave->Recordar;
        return true;
    };
    roster.UnirJugador = [forma](TCoche& coche) {
        if (SesionRed* red = RedEnJuego(*forma)) red->UnirJugador(coche);
    };
    roster.DejarPartida = [forma](const TCoche& coche) {
        if (SesionRed* red = RedEnJuego(*forma)) red->DejarPartida(coche);
    };
}
