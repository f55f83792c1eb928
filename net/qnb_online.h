#pragma once
// The game's network transport: a star of TCP links around a host, with
// droppable data by UDP where it works. Everything here runs on the UI
// thread except the sender threads (they only drain the rings) and the
// reconnect worker (it only connects and sends the hello, then hands the
// link back; AtenderRed applies it).
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "net/anillos_envio.h"
#include "net/qnb_equipo.h"
#include "platform/net/sockets.h"
#include "platform/core/hook_list.h"

class TQNBOnline {
public:
    using EventoEquipo = std::function<void(TQNBEquipo&)>;
    using EventoMensaje = std::function<void(TQNBEquipo&, const std::string&, uint16_t)>;
    using Evento = std::function<void()>;

    TQNBOnline(bool asincrono, bool colaUnica, int16_t maxJugadores);
    ~TQNBOnline();
    TQNBOnline(const TQNBOnline&) = delete;
    TQNBOnline& operator=(const TQNBOnline&) = delete;

    // ---- Sessions ----
    bool CrearServidor(uint16_t puerto, const std::string& nombre);
    bool Conectar(const std::string& direccion, uint16_t puerto, uint16_t puertoPropio, const std::string& nombre,
                  bool puedeSerServidor);
    void Cerrar();
    void Salir();
    void CortarConexion();

    // ---- Sending ----
    // Datagrams leave at once; a turn's TCP messages (EnviarTramaTurno)
    // gather per peer and leave in one write; others leave at once.
    bool Enviar(int16_t id, const std::string& texto, bool descartable);
    void AcumularSubTrama(bool cuatroTurnos, const std::string& texto, bool descartable);
    void EnviarTramaTurno(uint32_t lapso);
    // Writes what each peer's messages gathered, one write per peer.
    void EnviarPendientes();
    // One direct frame; false (and a log line) when the payload is empty or
    // too long or the link is missing.
    bool EnviarTCP(const EnlacePtr& enlace, const std::string& texto);
    // One datagram [sequence] text NUL on the channel; false (and a log
    // line) when too long, or the socket or channel is missing.
    bool EnviarUDP(int canal, int16_t secuencia, const std::string& texto);

    // ---- Receiving and supervising ----
    void AtenderRed(uint32_t lapso);
    bool ProcesarComando(TQNBEquipo& equipo, const std::string& texto);
    void ActivarUDP(bool activo);
    bool ElegirServidorReserva(int16_t id);
    bool QuitarEquipo(TQNBEquipo& equipo);
    bool EnviarListaEquipos();
    void EnviarPing(TQNBEquipo& equipo);
    void Reconectar();
    bool AsumirServidor();

    // ---- Slots ----
    // A host gives a peer that has no car yet (one still choosing its
    // drivers) a slot, but such peers are kept few: no more in all than the
    // game has free places (a handful at least); how many come from one
    // address plays no part (many players share one router). A newcomer
    // that finds this limit reached, or the set full, takes the place of
    // another peer without a car, chosen in this order:
    //  - first a peer that never answered its welcome as a client of the
    //    game does (a hello, or commands of the transport alone, earn no
    //    time), or whose time to choose its drivers is over, or whom the
    //    game refused a car; then one that answered;
    //  - in each kind, the address that connected most lately, then the
    //    address that holds most such peers, then the youngest peer.
    // A peer in its first seconds is passed over when it is the only such
    // one of its address, and while few others are (an address or a crowd
    // of them cannot make every slot untouchable). When nobody can make way
    // the newcomer is refused.
    static constexpr int kMinSinCoche = 4;
    // A host's set of sockets: its listening and datagram sockets and a link
    // for every place of the game; and, when the game counts its places by
    // what its cars do (PlazasLibres), room for kMinSinCoche newcomers
    // beside them, so that a game whose every place has a link with a car
    // still lets one in to take the place of a car that holds none.
    int CapacidadServidor() const { return MaxJugadores + 2 + (PlazasLibres ? kMinSinCoche : 0); }
    // The first seconds of a newcomer, to greet and to tell of its car; it
    // must answer its welcome within the first one.
    static constexpr uint32_t kProteccionMs = 5000;
    static constexpr uint32_t kRespuestaMs = 1000;
    // How long a peer that answered its welcome may choose its drivers (a
    // web password typed, a profile made) before it counts as idle.
    static constexpr uint32_t kEleccionMs = 5 * 60 * 1000;
    int MaxSinCoche() const;
    // Host: places of the game still free for cars (the game's count);
    // without it, the places less the peers that have a car.
    std::function<int()> PlazasLibres;
    // A link that closes this soon after its peer's first car came frees
    // the peer (and so its cars) at once: nobody drives a car its owner
    // left as soon as it was in.
    static constexpr uint32_t kAbandonoMs = 10000;
    // Whether the game holds a car of the peer (host side): the game's list
    // of cars, asked at every check; without it, what MarcarConCoche noted.
    std::function<bool(int16_t id)> TieneCoche;
    // The game took a car of this peer (host side).
    void MarcarConCoche(int16_t id);
    // The game refused a car of this peer: it has no short time to keep.
    void MarcarSinSitio(int16_t id);
    bool EquipoConCoche(const TQNBEquipo& equipo) const;
    uint64_t ConexionesAceptadas = 0, ConexionesRechazadas = 0;
    // Datagrams not taken (forged, broken, or what only the TCP link may
    // carry); each kind of refusal is written at most once a second.
    uint64_t DatagramasRechazados = 0;
    // The message being handled came by datagram.
    bool PorDatagrama() const { return por_udp_; }
    // The message being handled came in a turn's batch (its time since the
    // sender's last batch to this instance is LapsoRecibido), and the
    // sender's datagrams that never came right before it.
    bool EnLote() const { return en_lote_; }
    int DatagramasPerdidos() const { return perdidos_; }
    // The game's data goes by datagram: UDP is on and works for this
    // instance's own entry (the host's entry on the host).
    bool DatosPorUDP() const;

    // ---- Peers ----
    TQNBEquipo& BuscarEquipo(int16_t id);
    TQNBEquipo* Equipo(int16_t id);  // nullptr when no entry has the id
    int16_t SiguienteIdLibre() const;
    void LimpiarEquipos(bool incluidoPropio);
    const std::vector<std::unique_ptr<TQNBEquipo>>& Equipos() const { return equipos_; }

    // ---- State the game reads ----
    bool Activo = false;
    bool EsServidor = true;
    bool Asincrono;
    // On a clock that stands still while a step runs (a test steps the
    // program), a reconnection connects within the step that starts it and
    // the next step applies it, however late the system runs the thread
    // that connects. On the system's clock a step never waits on a connect.
    bool ReconexionEnElPaso = false;
    bool ColaUnica;
    int16_t MaxJugadores;
    std::string Nombre;
    uint32_t Puerto = 6500;
    bool UDPActivo = true;
    int16_t IdReserva = 0;
    // The host's id before the last migration, this instance's or another's (0: none).
    int16_t IdServidorAnterior = 0;
    std::string IPReserva;
    uint32_t PuertoReserva = 6500;
    bool CambioServidor = false;
    // A client silent from its host this long goes over to the backup host.
    static constexpr uint32_t kSilencioCambioServidorMs = 25000;
    int16_t Turno = 0;
    int16_t LapsoEnviado = 1;
    uint16_t LapsoRecibido = 1;
    int16_t EquipoMaster = 0;
    uint32_t TiempoSinEnviar = 0;
    uint32_t TiempoReconexion = 0;
    uint32_t TiempoPing = 0;
    int32_t IndicePing = 0;
    uint32_t TiempoSaludoUDP = 0;
    int16_t IntentosUDP = 0;
    std::array<std::string, 4> TramasFiables;
    std::array<std::string, 4> TramasDescartables;
    std::array<uint32_t, 4> RelojTurno{};
    // Ms since each slot's peers were last sent a droppable batch.
    std::array<uint32_t, 4> RelojDescartable{};
    // A host's droppable batch longer than this goes to each peer every other round.
    static constexpr size_t kLoteDescartableLargo = 80;
    TQNBEquipo* EquipoPropio = nullptr;
    TQNBEquipo* EquipoServidor = nullptr;
    bool Reconectando() const { return reconexion_.has_value(); }
    // Waits, at most until `limite`, until a reconnection under way has
    // connected or failed; the next network step applies it.
    void EsperarReconexion(std::chrono::steady_clock::time_point limite);

    // The game password (empty: an open game). A host admits only a joining
    // peer that proves it knows it; a client answers the host's challenge
    // with that proof. The password itself never travels.
    std::string ClavePartida;
    // Client: the password's digest, when only that is known (the lobby
    // keeps no password); the password itself, when set, comes first.
    std::string DigestoClavePartida;
    // Client: the host asked for a password this client lacks, or refused
    // the one given. The link stays until the game leaves it.
    bool ClaveRechazada = false;
    // Client: the secret its welcome gave it, shown by its rejoin hello.
    std::string TokenReconexion;
    // Client: the host's address as a game is joined ("ip:port").
    std::string DireccionServidor() const {
        return plat::net::DottedIp(direccion_) + ":" + std::to_string(direccion_.port);
    }
    // Client: the rejoin secret of an earlier link of this player's program
    // (one back after its end), shown in a fresh hello: the host then lets
    // its drivers take their own places again. Kept by Conectar.
    std::string TokenSucesion;
    // Client: the secret its datagram channel binds with (from the welcome).
    std::string TokenCanal;

    // ---- Events (fired on the thread that calls AtenderRed) ----
    EventoEquipo OnNuevoServidor, OnEntraEquipo, OnSaleEquipo, OnPierdeEquipo;
    // Host side: a peer whose link dropped came back under its old id. What
    // was said to it while it was away is lost, so the game tells it again.
    EventoEquipo OnVuelveEquipo;
    // A peer lost for whom OnPierdeEquipo is held back because another
    // entry bears its name (a player back on a new link): its cars must go
    // all the same, by its id.
    EventoEquipo OnPierdeHomonimo;
    EventoMensaje OnMensajeRecibido;
    Evento OnSalida, OnConexionPerdida;
    // The game's data started or stopped going by datagram (DatosPorUDP),
    // told once a step: whatever shows the link in use follows it.
    Evento OnCambiaUDP;
    // Where failures worth keeping go (the program's error log); stderr by default.
    std::function<void(const std::string&)> Registro;

    // Bytes handed to the network so far (frames and datagrams with their
    // framing), for the console's figures and the benchmarks.
    uint64_t BytesEnviados = 0;
    // Datagrams and their bytes each way (TCP's own counts are the system's).
    uint64_t DatagramasEnviados = 0, BytesDatagramasEnviados = 0;
    uint64_t DatagramasRecibidos = 0, BytesDatagramasRecibidos = 0;
    // TCP writes handed to the network (each may carry several messages).
    uint64_t EscriturasTCP = 0;

    // Local UDP port (tests and the console show it); 0 when closed.
    uint16_t PuertoUDPLocal() const { return udp_ ? udp_->LocalPort() : 0; }
    // Rings of the transport (tests look at what waits).
    AnillosEnvio& Anillos() { return anillos_; }

private:
    struct ResultadoReconexion {
        std::unique_ptr<plat::net::TcpSocket> Socket;
        plat::net::Address Direccion;
        bool Hecho = false;
        std::condition_variable Listo;  // told once Hecho is set
    };
    struct Reconexion {
        std::thread Hilo;
        std::shared_ptr<std::mutex> Cerrojo;
        std::shared_ptr<ResultadoReconexion> Resultado;
    };

    void Log(const std::string& texto);
    // A line of a kind that a flood repeats: at most one a second, with the
    // count of those left out.
    void LogLimitado(const std::string& clase, const std::string& texto);
    struct Limite {
        uint32_t Ultimo = 0;
        uint64_t Omitidos = 0;
        bool Escrito = false;
    };
    std::map<std::string, Limite> limites_;
    void RechazarDatagrama(const std::string& motivo, const plat::net::Address& origen);
    // Writes the peer's gathered frames (a ring record, or directly).
    bool EnviarSalida(TQNBEquipo& equipo);
    // Most bytes gathered for one peer before they are written anyway: a
    // write is never longer than the longest frame, as before gathering.
    static constexpr size_t kMaxSalida = kBufferTrama;
    bool enTurno_ = false;  // EnviarTramaTurno is gathering its messages
    bool enAtender_ = false;      // AtenderRed is running
    // Host: when its own loop last stood as long as its clients wait before
    // they go over to its backup (ticks; 0: never). Its backup's link lost
    // soon after means the backup took the game over: this host was
    // replaced, and its game ends here.
    uint32_t paradaLarga_ = 0;
    bool relevado_ = false;
    bool listaPendiente_ = false;  // the peer list is to go at the end of this step
    bool udpAvisado_ = false;      // DatosPorUDP as OnCambiaUDP last told it
    void PasoRed(uint32_t lapso);
    // One pass over the ready sockets; pasadaSigue_ false when the loop ends.
    void PasadaRed();
    bool pasadaSigue_ = false;
    uint32_t ronda_ = 0;    // rounds of the four slots so far
    // A peer's pings are answered once in this many ms at most.
    static constexpr uint32_t kRespuestaPingMs = 1000;
    // Connections taken from the listening socket in one pass at most.
    static constexpr int kAceptarMax = 1000;
    void LimpiarTurnos();
    void CrearAnillosPorEquipo();
    void QuitarDelConjunto(TQNBEquipo& equipo);
    void EnviarAvisoReserva();
    void NombrarReserva(TQNBEquipo& equipo);
    void BindCanalPropio();
    // Receive loop helpers.
    void AtenderEscucha();
    // Takes one accepted link, or refuses it (false) when nobody can make
    // way for it.
    bool Admitir(std::unique_ptr<plat::net::TcpSocket> socket);
    // A peer on a link that holds a slot without a car.
    bool SinCocheEnSlot(const TQNBEquipo& e) const;
    // A peer without a car in its first seconds that nobody may displace.
    bool Protegido(const TQNBEquipo& e) const;
    // Whether a peer without a car still has its time to choose drivers.
    bool EnEleccion(const TQNBEquipo& e) const;
    // The peer that makes way for a newcomer (of address `ip` only, when
    // not empty), by the order above; nullptr when none.
    TQNBEquipo* QuienDejaSitio(const std::string& ip);
    void Desalojar(TQNBEquipo& equipo);
    // A peer whose link closed right after its first car came: gone now.
    void Abandonar(TQNBEquipo& equipo);
    // Links that came from each address lately (a window of ten seconds):
    // of two addresses that hold as many peers without a car, the one that
    // keeps connecting is the more crowded.
    struct Llegadas {
        uint32_t Inicio = 0;
        uint32_t Cuenta = 0;
        uint32_t Anterior = 0;  // the count of the window before
    };
    std::unordered_map<std::string, Llegadas> llegadas_;
    static constexpr uint32_t kVentanaLlegadasMs = 10000;
    uint32_t LlegadasRecientes(const std::string& ip);
    void AtenderSaludoUDP(const std::string& mensaje, int secuencia, const plat::net::Address& origen);
    void PerderEquipo(TQNBEquipo& equipo);
    // One line on a link given up for silence: when its TCP link and its
    // datagrams were last heard.
    void LogSilencio(const std::string& que, const TQNBEquipo& equipo);
    bool Contiene(const TQNBEquipo* equipo) const;
    bool AtenderEnlaceCliente();
    void AtenderUDP();
    bool AtenderEnlacesServidor();
    bool LeerEnlace(TQNBEquipo& equipo);
    bool ProcesarPendientes(TQNBEquipo& equipo, bool& cambio);
    void AplicarReconexion();
    void TerminarReconexion();
    void PasosTiempo(uint32_t lapso);
    void Supervisar();
    // Commands.
    bool SaludoServidor(TQNBEquipo& equipo, const std::string& texto);
    void SaludoCliente(const std::string& texto);
    bool Abandono(TQNBEquipo& equipo, const std::string& texto);
    void EstadoUDP(TQNBEquipo& equipo, const std::string& texto);
    bool ListaEquipos(const std::string& texto);
    void AvisoReserva(TQNBEquipo& equipo, const std::string& texto);
    std::string Saludo(int16_t id) const;

    AnillosEnvio anillos_;
    std::unique_ptr<HiloEnvio> hilo_compartido_;
    void IniciarHiloCompartido();
    std::vector<std::unique_ptr<TQNBEquipo>> equipos_;
    std::unique_ptr<plat::net::SocketSet> conjunto_;
    std::unique_ptr<plat::net::TcpSocket> escucha_;  // host: the listening socket
    std::unique_ptr<plat::net::UdpSocket> udp_;
    plat::net::Address direccion_;
    std::map<int16_t, std::string> tokens_reserva_;  // backup: rejoin secrets by id
    bool reto_respondido_ = false;
    bool por_udp_ = false;  // the message being handled came by datagram
    bool en_lote_ = false;  // ... in a turn's batch
    int perdidos_ = 0;      // ... after that many of its sender's datagrams were lost
    std::optional<Reconexion> reconexion_;
    int generacion_ = 0;  // grows whenever entries go or the session closes
};

#define GANCHOS_QNB_ONLINE(X) \
    X(OnNuevoServidor) \
    X(OnEntraEquipo) \
    X(OnSaleEquipo) \
    X(OnPierdeEquipo) \
    X(OnVuelveEquipo) \
    X(OnPierdeHomonimo) \
    X(OnMensajeRecibido) \
    X(OnSalida) \
    X(OnConexionPerdida) \
    X(OnCambiaUDP) \
    X(TieneCoche) \
    X(PlazasLibres) \
    X(Registro)
HOOK_LIST_OF(TQNBOnline, GANCHOS_QNB_ONLINE);
