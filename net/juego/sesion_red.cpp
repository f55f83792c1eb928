#include "net/juego/sesion_red.h"

#include <sys/resource.h>

#include <cstdlib>

#include "engine/comun/codigo_numeros.h"
#include "platform/core/clock.h"
#include "platform/core/paths.h"
#include "platform/core/rtl_strings.h"

namespace {

// The firewall hint names the program as it runs here, not the Windows file.
std::string ConNombrePrograma(std::string texto) {
    static const std::string kExe = "brakkon.exe";
    const std::string nombre = plat::ExecutableName();
    const size_t p = rtl::LowerCase(texto).find(kExe);
    if (p != std::string::npos && !nombre.empty()) texto.replace(p, kExe.size(), nombre);
    return texto;
}

constexpr uint16_t kPuertoDefecto = 6500;

// A port number from a text; 0 when it is none.
uint16_t Puerto(const std::string& texto) {
    const std::string t = rtl::Trim(texto);
    if (t.empty() || t.size() > 5) return 0;
    int n = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n > 0 && n <= 65535 ? static_cast<uint16_t>(n) : 0;
}

// Best effort: raising the priority needs a right the user may not have.
void PrioridadProceso(bool alta) { (void)setpriority(PRIO_PROCESS, 0, alta ? -5 : 0); }

}  // namespace

DireccionPartida LeerDireccionPartida(const std::string& texto) {
    DireccionPartida d;
    const size_t dos = texto.find(':');
    if (dos == std::string::npos) {
        d.Host = rtl::Trim(texto);
        return d;
    }
    d.Host = rtl::Trim(texto.substr(0, dos));
    const uint16_t p = Puerto(texto.substr(dos + 1));
    d.Puerto = p ? p : kPuertoDefecto;
    return d;
}

SesionRed::SesionRed(const TCircuito& circuito, uint32_t semilla, int16_t maxJugadores)
    : SesionPrincipal(circuito, semilla),
      Conexion(true, true, maxJugadores),
      Canal(Conexion),
      Transporte(Conexion, Partida),
      Partida(*this, Canal) {
    Red = &Transporte;
    Entorno.Red = &Transporte;
    Partida.MaxJugadores = maxJugadores;
    Partida.Desconectar = [this] { Desconectar(); };
    Conexion.OnMensajeRecibido = [this](TQNBEquipo& e, const std::string& texto, uint16_t lapso) {
        Partida.OnlineMensajeRecibido(e.Id, texto, lapso);
    };
    Conexion.OnEntraEquipo = [this](TQNBEquipo& e) {
        if (!e.Propio) Partida.OnlineEntraEquipo(e.Id, e.Nombre);
        // Welcomed: the secret that proves this player is he, kept for a
        // program that comes back after its end.
        if (e.Propio && !Conexion.EsServidor && !Conexion.TokenReconexion.empty() && GuardarSecretoRegreso)
            GuardarSecretoRegreso(IdPartidaWeb, Conexion.TokenReconexion);
        AnotarConexion(e);
    };
    Conexion.OnVuelveEquipo = [this](TQNBEquipo& e) { Partida.OnlineVuelveEquipo(e.Id); };
    // The link in use is shown: it changes after the join (the datagram
    // handshake takes a round or more) and whenever datagrams stop or start.
    Conexion.OnCambiaUDP = [this] {
        if (ConexionCambiada) ConexionCambiada();
    };
    // Whether a peer plays is the game's list of cars, whoever described them.
    Conexion.TieneCoche = [this](int16_t id) { return Partida.EquipoConCoche(id); };
    // Peers without a car are let in as the game has places for their cars.
    Conexion.PlazasLibres = [this] { return Partida.PlazasLibres(); };
    Conexion.OnSaleEquipo = [this](TQNBEquipo& e) {
        // A client whose host leaves: unless a backup takes over, the game ends with it.
        if (!Conexion.EsServidor && &e == Conexion.EquipoServidor) {
            servidorSalio_ = true;
            servidorSalido_ = e.Nombre;
        }
        Partida.OnlineSaleEquipo(e.Id, e.Nombre, false);
    };
    Conexion.OnPierdeEquipo = [this](TQNBEquipo& e) {
        if (e.Propio) {
            MostrarMensaje(Texto("m91"));
            Partida.AbandonarPartida(true);
            return;
        }
        Partida.OnlineSaleEquipo(e.Id, e.Nombre, true);
    };
    // A player back on a new link while his old one is being given up: the
    // old link's cars go without a word of the team.
    Conexion.OnPierdeHomonimo = [this](TQNBEquipo& e) { Partida.QuitarCochesEquipo(e.Id, '2'); };
    Conexion.OnNuevoServidor = [this](TQNBEquipo& e) {
        servidorSalido_.clear();
        servidorSalio_ = false;
        if (e.Propio) {
            Partida.AdoptarBots(Conexion.IdServidorAnterior);
            Partida.TomarCronos();
            Partida.TomarPlazas();
        } else {
            Partida.ServidorCambiado();
            // A program back after its end joins the new host at its own
            // address: the secret is kept for that game too.
            if (!Conexion.TokenReconexion.empty() && GuardarSecretoRegreso)
                GuardarSecretoRegreso(Conexion.DireccionServidor(), Conexion.TokenReconexion);
        }
        // The game's row on the web list becomes this host's first: the
        // refreshes that follow (its people leaving) wait for that new row
        // rather than race it with an old host's row of their own.
        if (e.Propio && HeredarPartidaWeb) HeredarPartidaWeb();
        // The host that migration replaced is gone: its people with it.
        Partida.QuitarPersonasDe(Conexion.IdServidorAnterior);
        Partida.OnlineNuevoServidor(e.Id, e.Nombre);
        if (e.Propio && ConexionCambiada) ConexionCambiada();
    };
    // The game ends without this instance leaving: the player is told why
    // (the host left, or the link could not be kept), then the game is left.
    // A dedicated server has no team name: its game simply closed.
    Conexion.OnConexionPerdida = [this] {
        const std::string servidor = rtl::Trim(servidorSalido_);
        MostrarMensaje(!servidorSalio_     ? Texto("m91")
                       : servidor.empty() ? Texto("m92")
                                          : Texto("m73p") + NombreDePar(servidor) + " " + Texto("m73n"));
        servidorSalio_ = false;
        Partida.AbandonarPartida(false);
    };
    Conexion.OnSalida = [] {};
}

SesionRed::~SesionRed() {
    Conexion.OnMensajeRecibido = nullptr;
    Conexion.OnEntraEquipo = Conexion.OnSaleEquipo = Conexion.OnPierdeEquipo = Conexion.OnNuevoServidor = nullptr;
    Conexion.OnVuelveEquipo = Conexion.OnPierdeHomonimo = nullptr;
    Conexion.OnCambiaUDP = nullptr;
    Conexion.TieneCoche = nullptr;
    Conexion.PlazasLibres = nullptr;
    Conexion.OnConexionPerdida = Conexion.OnSalida = nullptr;
    if (Conexion.Activo) Conexion.Salir();
}

bool SesionRed::IniciarConexion(bool servidor) {
    if (!servidor && rtl::Trim(IdPartidaWeb).empty()) {
        MostrarMensaje(Texto("m24"));
        return false;
    }
    MostrarEspera(Texto(servidor ? "m57" : "m58"));
    uint16_t propio = Puerto(PuertoPropio);
    if (!propio) {
        propio = kPuertoDefecto;
        PuertoPropio = "6500";
    }
    const DireccionPartida destino = LeerDireccionPartida(IdPartidaWeb);
    PrioridadProceso(false);
    servidorSalio_ = false;
    // Nothing of a game before carries into this one.
    Partida.OlvidarPartida();
    if (!servidor && SecretoRegreso) {
        const std::string secreto = SecretoRegreso(IdPartidaWeb);
        if (!secreto.empty()) Conexion.TokenSucesion = secreto;
    }
    bool abierto = false;
    for (;;) {
        abierto = servidor ? Conexion.CrearServidor(propio, NombreEquipo)
                           : Conexion.Conectar(destino.Host, destino.Puerto, propio, NombreEquipo, PuedeConectar);
        if (abierto) break;
        if (servidor) {
            MostrarMensaje(Texto("m25"));
            break;
        }
        const std::string texto = PuedeConectar ? std::string(24, ' ') + Texto("m26") + std::string(24, ' ')
                                                : ConNombrePrograma(Texto("m329"));
        const int boton = PreguntarReintento ? PreguntarReintento(texto) : 2;
        if (boton == 1) {
            MostrarEspera(Texto("m27"));
            continue;
        }
        if (boton == 3 && AbrirAyuda) AbrirAyuda(CodigoIdioma == "es" ? "faq_es.php?publi=n" : "faq_en.php?publi=n");
        break;
    }
    PrioridadProceso(Prioridad);
    if (abierto && !servidor && PartidaEnInternet && Configuracion) {
        Configuracion->WriteBool("Configuracion", "PuedeConectar", true);
        Configuracion->UpdateFile();
    }
    if (!abierto) Desconectar();
    Partida.Expulsiones = 0;
    OcultarEspera();
    if (abierto && ConexionCambiada) ConexionCambiada();
    return abierto && Conexion.Activo;
}

void SesionRed::AnotarConexion(const TQNBEquipo& equipo) {
    if (!Configuracion || EnPantallaCarrera || equipo.Propio) return;
    Configuracion->WriteBool("Conexiones", "Comprobar", Configuracion->ReadBool("Conexiones", "Comprobar", true));
    Configuracion->WriteBool("Conexiones", "NuncaHaConectado", false);
    Configuracion->WriteString("Conexiones", "UltimoPuerto", PuertoPropio);
    Configuracion->WriteDate("Conexiones", "UltimaConexion", plat::Date());
    Configuracion->UpdateFile();
}

void SesionRed::Desconectar() {
    if (Conexion.Activo) Conexion.Salir();
    if (ConexionCambiada) ConexionCambiada();
}

int SesionRed::PedirNumero(const std::string& nombre, uint32_t esperaMs) {
    if (!Conexion.Activo || Conexion.EsServidor) return Partida.AsignarNumeroCoche(nombre);
    PedirNumeroAlServidor(nombre);
    uint32_t antes = plat::GetTicks();
    for (uint32_t pasado = 0; pasado < esperaMs && Partida.NumeroAsignado == 0 && Conexion.Activo;) {
        plat::Delay(5);
        const uint32_t ahora = plat::GetTicks();
        Conexion.AtenderRed(ahora - antes);
        pasado += ahora - antes;
        antes = ahora;
    }
    return Partida.NumeroAsignado > 0 ? Partida.NumeroAsignado : -1;
}

void SesionRed::PedirNumeroAlServidor(const std::string& nombre) {
    Partida.NumeroAsignado = 0;
    Conexion.Enviar(Conexion.EquipoServidor ? Conexion.EquipoServidor->Id : 0,
                    MensajeControl(MensajePedirNumero, rtl::UpperCase(nombre)), false);
}

TCoche* SesionRed::UnirJugador(const std::string& nombre, bool bot) {
    const int numero = PedirNumero(nombre);
    if (numero < 1 || numero > 99 || CochesPorID[static_cast<size_t>(numero)]) return nullptr;
    TCoche& c = Partida.CrearCocheLocal(numero, nombre, bot);
    UnirJugador(c);
    return &c;
}

void SesionRed::UnirJugador(TCoche& coche) {
    coche.IDEquipo = Canal.IdPropio();
    coche.Local = true;
    // A driver who joins the game drives under the sponsored event's account.
    if (!coche.Bot) coche.NickSulka = NickSulka;
    Partida.Remoto(coche.IDCoche) = EstadoRemoto{};
    if (!Conexion.Activo) return;
    Partida.EnviarCoches(0, coche.IDCoche);
    if (Conexion.EsServidor) Partida.ElegirMaster(false, 0);
}

void SesionRed::DejarPartida(const TCoche& coche) {
    if (Conexion.Activo) Canal.Enviar(0, TramaQuitar(coche.IDCoche, '1'), false);
}

void SesionRed::AdmitirNuevosJugadores(bool si) {
    if (!Conexion.Activo || Conexion.EsServidor) Partida.NuevosJugadores = si;
}

void SesionRed::EnviarOpcionesPartida(bool quitarRetirados) {
    Partida.EnviarOpcionesPartida(0, quitarRetirados, true);
}

void SesionRed::AtenderRed(int lag) {
    // The host's own loop stood longer than its frames' gaps: its peers'
    // positions and lines of that time come now, late, to be judged.
    if (Conexion.Activo && Conexion.EsServidor && lag > static_cast<int>(juez::kParadaMs))
        Partida.ParadaPropia(lag);
    Conexion.AtenderRed(static_cast<uint32_t>(std::max(0, lag)));
    // Nobody hosts within this client's hearing (its link down, or the game
    // going over to another host): every lap running now is unwatched. A
    // long silence alone is nothing (its datagrams may be lost on this link
    // only, or its host stood and reads them late): the host tells the laps
    // nobody watched, and every program keeps its verdict.
    if (Conexion.Activo && !Conexion.EsServidor) {
        const TQNBEquipo* propio = Conexion.EquipoPropio;
        if (!propio || !Conexion.EquipoServidor || !propio->Conectado || Conexion.CambioServidor)
            Partida.VueltasSinVigilar();
        Partida.AtenderSinRecord();
        Partida.AtenderParadas();
    }
    // A car picture that came is decoded here, one a frame.
    Partida.AtenderImagenes();
    Partida.AtenderRechazo();
}

void SesionRed::EnviarTramaTurno(int lag) { Conexion.EnviarTramaTurno(static_cast<uint32_t>(std::max(0, lag))); }

void SesionRed::AgregarLineaChat(const std::string& remitente, const std::string& texto) {
    // The program's own notices come with these two senders; a driver's name
    // is upper case and never reads as one of them.
    const OrigenChat origen = remitente == "cpu"     ? OrigenChat::Sistema
                              : remitente == "error" ? OrigenChat::Error
                                                     : OrigenChat::Jugador;
    Partida.AgregarLineaChat(remitente, texto, origen);
}

void SesionRed::MostrarControlCarrera(int tipo, int idCoche, bool difundir) {
    SesionPrincipal::MostrarControlCarrera(tipo, idCoche, difundir);
    if (difundir && Conexion.Activo && Conexion.EsServidor)
        Conexion.AcumularSubTrama(true, TramaControlCarrera(idCoche, tipo), false);
}

void SesionRed::AplicarSubtramasRepeticion(const std::string& subtramas) {
    constexpr uint16_t kLapsoLinea = 60;
    // Lines hold sub-frames only: a line of a damaged file that reads as a
    // control message (game settings, a circuit change) is not obeyed.
    if (subtramas.empty() || DecodificarByte(subtramas[0]) >= 100) return;
    Partida.OnlineMensajeRecibido(Canal.IdPropio(), subtramas, kLapsoLinea);
}
