#pragma once
// The game on the network, seen from one instance: the frame parser and the
// control messages, the cars of the other instances (made from their
// descriptions, moved toward where their owners say they are), the host's
// services (race numbers, master, vote tally, relaying), removal of drivers
// and the chat store. It works on the session's cars and talks through a
// CanalJuego, so it runs the same over the real transport and in tests
// against a recording one.
//
// Sub-frames are checked before they count: on the host a sub-frame about a
// car is taken only from the instance that owns the car, and the kinds that
// only a host builds are never taken from a client.
#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <optional>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "net/juego/canal_juego.h"
#include "net/juego/juez_pasos.h"
#include "net/juego/subtramas_juego.h"
#include "race/sesion/sesion_principal.h"
#include "platform/core/hook_list.h"

// Who wrote a chat line: a driver, or the program itself (its notices, and
// its error notices, which play another sound).
enum class OrigenChat { Jugador, Sistema, Error };

struct EntradaChat {
    std::string Texto;  // sender "\xAC" piece, " \xAC" piece, or "\xAC" piece
    OrigenChat Origen = OrigenChat::Jugador;
};

// [Conexiones] settings of the remote cars' movement.
struct AjustesRemotos {
    int DistanciaMaxErrorRemoto = 256;
    bool UsarPrediccion = true;
    double DivisorPrediccion = 1.2;
    int TiempoSalto = 3000;
    bool VerCochePing = false, VerCocheReferencia = false;
};

namespace plat {
class IniFile;
}
// The settings from section [Conexiones] (suffixed on a numbered dedicated
// server); the error distance is held to 1..999 px and the divisor above 0.
AjustesRemotos LeerAjustesRemotos(const plat::IniFile& ini, const std::string& seccion = "Conexiones");

namespace plat {
class Surface;
}
// The largest car picture taken from a peer: a strip of square frames a
// car's width across, three rows of up to fifteen steering frames down,
// and no more pixels than a 128 x 2048 strip (a car 64 pixels wide with
// every steering frame fits).
inline constexpr int kMaxAnchoImagenCoche = 128;
inline constexpr int kMaxFotogramasImagenCoche = 45;
inline constexpr long kMaxPixelesImagenCoche = 128L * 2048;
// A picture as message 115 carries it (before base64): its size as two
// four-digit numbers, then its pixels deflated; and back, false when the
// text is no such picture, larger than a car picture, or its pixels do not
// fill its size (inflating stops at that size).
std::string DatosImagen(const plat::Surface& imagen);
bool LeerImagen(std::string_view datos, plat::Surface& imagen);
// A picture cut short on its way: no rows, or a top row whose first four
// pixels are equal while its first pixel differs from the bottom row's.
bool ImagenCortada(const plat::Surface& imagen);

class PartidaRed {
public:
    PartidaRed(SesionPrincipal& sesion, CanalJuego& canal);

    // ---- Frames ----
    // One message from the transport: a control message or a game frame.
    void OnlineMensajeRecibido(int emisor, const std::string& texto, uint16_t lapso);

    // ---- Control messages and the host's services ----
    void EnviarOpcionesPartida(int equipo, bool quitarRetirados, bool publicar);
    // True when the circuit the settings name is the one in place after them.
    bool RecibirOpcionesPartida(std::string_view cuerpo);
    std::string CuerpoOpciones(bool quitarRetirados) const;
    // The folder name of the session's circuit.
    std::string NombreCircuito() const;
    void ElegirMaster(bool forzarNuevo, int pedido);
    bool EsMaster() const;
    // A race number for a driver; -1 when all 99 are held.
    int AsignarNumeroCoche(const std::string& nombre);
    int ContarVotantes() const;
    // A vote from a remote car; true when it counted.
    bool RecibirVoto(const TCoche& votante, char letra);
    void EnviarControl(int codigo);
    void EnviarVoto(char letra);

    // ---- Cars ----
    // Every car's description in one message to a team (0: all), or one car's.
    void EnviarCoches(int equipo, int coche);
    void EnviarParrilla();
    // Every car's grid place, one sub-frame 11 each.
    std::string TramasParrilla() const;
    // The record statistics of every local car, in one batch.
    void EnviarEstadisticas();
    void NumerarParrilla();
    // A local car with a number the host gave and the own team.
    TCoche& CrearCocheLocal(int numero, const std::string& nombre, bool bot);
    // The network state of the session's car of that number (a scratch one when there is none).
    EstadoRemoto& Remoto(int coche);

    void RecibirCoche(int emisor, int coche, std::string_view carga);
    void RecibirEstadoCoche(int emisor, TCoche& coche, std::string_view carga, bool largo, int lapso);
    void RecibirSalidaPista(TCoche& coche);
    void RecibirColocacion(TCoche& coche, std::string_view carga);
    // Client: the host left this program's car unplaced (outside a race's
    // grid): the car goes in again from a pit box where no car stands, and
    // the others learn where.
    void ColocarOtraVez(TCoche& coche);
    void RecibirTiempos(TCoche& coche, std::string_view carga);
    // Host: the race under way as it stands, to a team that missed it (the
    // grid places and message 116); nothing outside a started race.
    void EnviarEstadoCarrera(int equipo);
    std::string TramaEstadoCarrera() const;
    void RecibirEstadoCarrera(std::string_view cuerpo);
    // A driver back under his name, proven to be him (his rejoin secret,
    // or his own program still in the game): what his old car ran this
    // weekend (bests and sectors of each session, their laps, grid place,
    // flags and, in a race under way, the laps and line moments as this
    // program holds them: the host's count) goes to his new car, so he
    // races on from where he was; the race part is false when there is
    // nothing to take up.
    struct CarreraCorrida {
        double InicioCarrera = 0;  // the race it was run in (0: none)
        // The practice or qualifying whose laps `Vueltas` counts (0: none):
        // a driver back in it does not drive its laps again.
        uint8_t Sesion = 0;
        // The weekend alone, as it stands, of a car in the game (to a
        // program that joined): nothing of its laps counted.
        bool Copia = false;
        int16_t Vueltas = 0, TramoActual = 0, VueltasLider = 0;
        double UltimoTiempoLinea = SinTiempo, TiempoLineaMeta = SinTiempo, TiempoLineaParcial1 = SinTiempo,
               TiempoLineaParcial2 = SinTiempo;
        // His start in the race: its first crossing and his reaction, from the lights out.
        double TiempoSalida = SinTiempo, TiempoLineaSalida = SinTiempo;
        // The split times of the lap it is on (a copy's: its sectors need them).
        double TiempoParcial1 = SinTiempo, TiempoParcial2 = SinTiempo;
        double MejorVueltaPractica = SinTiempo, MejorVueltaClasificacion = SinTiempo, MejorVueltaCarrera = SinTiempo;
        std::array<double, 3> MejoresSectoresPractica{SinTiempo, SinTiempo, SinTiempo},
            MejoresSectoresClasificacion = MejoresSectoresPractica, MejoresSectoresCarrera = MejoresSectoresPractica;
        std::vector<TTiemposCarrera> ListaVueltasPractica, ListaVueltasClasificacion, ListaVueltasCarrera;
        int16_t NumeroParrilla = 0, Penalizaciones = 0, ParadasBoxes = 0;
    };
    CarreraCorrida TomarCarrera(const TCoche& viejo) const;
    bool DevolverCarrera(TCoche& nuevo, const CarreraCorrida& corrida);
    // Host: the weekend of a driver back to every program (117), which
    // take it for that car, the driver's own program included.
    std::string TramaFinDeSemana(const TCoche& coche) const;
    // The weekend as the old car ran it: every program takes the lap he left
    // off it alike, the host included.
    std::string TramaFinDeSemana(int coche, const CarreraCorrida& corrida) const;
    // Host: every car's weekend so far (bests, sectors, laps of each
    // session, grid place) to a team that joins, which takes it as it
    // stands: its results report reads what the others' read.
    void EnviarFinesDeSemana(int equipo);
    void RecibirFinDeSemana(std::string_view cuerpo);
    // A client's own car's time as its host relays it back: the host's
    // moment of the crossing is the one every program orders the race by.
    void TiempoDelServidor(TCoche& coche, std::string_view carga);
    void RecibirEstadisticas(TCoche& coche, std::string_view carga);
    void AplicarDatosJugador(TCoche& coche, std::string_view carga, bool forzar);
    // The car's picture to a team (115); false when there is none or it
    // does not fit in a frame.
    bool EnviarImagenCoche(int equipo, int coche);
    void PedirImagen(int emisor, int coche);
    // Asks for a remote car's picture (114): the host asks the car's owner,
    // a client asks the host.
    void SolicitarImagen(const TCoche& coche);
    // A picture that came (115): it waits, the latest one per car.
    void RecibirImagen(int emisor, std::string_view cuerpo);
    // The frame tick's share of pictures: the oldest waiting one is decoded
    // and taken (or asked for again), one a frame.
    void AtenderImagenes();
    size_t ImagenesEsperando() const { return imagenesPendientes_.size(); }
    uint64_t ImagenesDecodificadas = 0;

    // ---- What the host refuses of its peers ----
    // A car of that team is in the game, on the track or in its garage, not
    // out (the transport asks this of a peer: one without is a peer without
    // a car). Whether the car holds its place is no matter here: a driver
    // left standing keeps his link, and loses his car only to a newcomer's.
    bool EquipoConCoche(int equipo) const;
    // Host: whether a car holds its place: the host's own do, and a remote
    // one that has results to keep (GuardaResultado) whatever its program
    // does; else not when it is out or its program is gone. A car that ran
    // (Corrio) holds it in its garage between runs, one that only drove (a
    // line or two crossed, no whole lap) for kGarajeMs after it last drove;
    // on the track a car holds it while it drives its session: it drove within kQuietoMs
    // and crossed a line within kSinLineaMs (its first drive since it came
    // starts that watch). One that never drove holds it for kQuietoMs after
    // it came. A car a process drove once and left standing costs it
    // nothing to keep: it holds nothing past the idle time.
    bool OcupaPlaza(const TCoche& coche) const;
    static constexpr double kQuietoMs = 35000;
    // Longer than any honest car takes from its box or one line to the next.
    static constexpr double kSinLineaMs = 120000;
    // A player reading his garage after a drive that reached no line.
    static constexpr double kGarajeMs = 180000;
    // What a car must cover from where it was placed, or last counted as
    // driving, to have driven (px): placing a car again and again is no driving.
    static constexpr double kDistanciaConducida = 48;
    // Places not held by any car (what a newcomer may still take).
    int PlazasLibres() const;
    // Host: the cars one program of another may bring into the game: those
    // its players drive at one screen, keyboard and joysticks (a client
    // program adds no bots of its own). Programs behind one address each
    // bring theirs.
    static constexpr int kCochesPorPrograma = 4;
    // Host: the cars a peer's program has in the game: those not out, and
    // out ones that keep a place with their results; none of a program
    // gone, whoever holds its team id now.
    int CochesDelPrograma(int equipo) const;
    // Host: a car that runs in the race or stands on its grid, finished,
    // or holds a qualifying time: never deleted to make room.
    bool GuardaResultado(const TCoche& coche) const;
    // The car ran in this weekend: a whole lap counted (each of its lines
    // in order, as the host took them) in any of its sessions, or a result
    // it keeps. Facts every program holds of every car, so a new host
    // knows them, and a driver back brings them with his car.
    bool Corrio(const TCoche& coche) const;
    // Host, just taken over: the cars it inherits are judged from now as
    // if they came now, from where they are (the old host's watch is gone).
    void TomarPlazas();
    // Everything the host noted of one game's cars and teams, forgotten
    // when a game is hosted, joined or left.
    void OlvidarPartida();
    // A peer that left right after its cars came takes them with it for
    // good, whatever the session (ms, by the host's clock).
    static constexpr double kAbandonoMs = 10000;
    // Lap and split claims the host refused (sub-frame 7), and times it
    // took as passages without a time.
    uint64_t TiemposRechazados = 0, TiemposSinCronometrar = 0;
    // Sub-frames that came by datagram but may only come over the link.
    uint64_t SubtramasRechazadas = 0;
    // Steps of a peer's car's positions no car makes, by what they break:
    // a reach beyond the top speed (or off the map), beyond what its engine
    // gives from the speed it had, a wall crossed, ground (grass, sand,
    // bollards) crossed faster than it lets a car, a turn beyond its grip,
    // less road than its brakes leave it from the speed it had.
    // Such a step is not taken: the car stands where its path allowed, seen
    // through on every program (the host's relay of it carries the lag
    // flag), for a moment. It is taken again when a position is a possible
    // step from where it stands (a glitch), or as soon as its own path holds
    // on its own again (a possible step from the position after the one
    // refused) where the reach rule puts it: no further from where the host
    // last let it stand than its top speed takes it since, over the ground
    // between. Then its lap stands, the lines on that way counted; further,
    // its lap is untimed and it stands held until its reach gets there (a
    // placement anew takes it too). No lap is refused for a step alone.
    // In the pit lane, a step beyond what its limiter leaves a car: the
    // lane's deceleration against its engine's push at its strongest, from
    // the speed it may have had as it came in (PasoLimitador).
    enum MotivoPaso : int {
        PasoVelocidad, PasoAceleracion, PasoMuro, PasoSuelo, PasoAgarre, PasoFrenada, PasoLimitador, kMotivosPaso
    };
    uint64_t PasosImposibles = 0;
    std::array<uint64_t, kMotivosPaso> PasosImposiblesPor{};
    // Positions of a held car judged possible that did not take it back (too
    // soon after its last impossible step, or too near another car).
    uint64_t PosicionesRetenidas = 0;
    // Two solid cars do not stay on top of each other: a contact pushes them
    // apart within a few frames. Where the host's paths of two cars, a
    // peer's one at least, keep them on top of each other at the same
    // moment of its clock beyond what a contact lasts, one of them is not
    // where it says, and which one the host cannot tell: a car that sits on
    // an honest one from in front or from behind leaves the honest one on
    // top of it alike. Neither is judged: both are seen through on every
    // program (the lag flag of the host's relay), no longer touching
    // anybody, until they are clear of each other (kDespejePx apart); so no
    // car is slowed by one that will not be pushed away (a bot does not
    // steer round a car seen through, nor round another program's car in
    // its ghost time after a jump). Two cars seen through so are so
    // again as soon as they are on top of each other within kRecuerdoMs.
    // Honest cars in a pile-up may stay on top of each other that long in
    // the host's picture: they are seen through alike, which harms nobody.
    // The pit lane, where cars run on top of each other out of their boxes
    // at one limited speed, is left out. Positions found on
    // top of another car within a contact, and the pairs seen through so.
    uint64_t PosicionesEncima = 0, ParesApartados = 0;
    static constexpr double kContactoMs = 2000;
    // Host: whether a car is seen through for sitting on another.
    bool Apartado(int coche) const;
    // The judge's work: ground cells probed along steps (one per 2 px of a
    // step that could be legal; a step beyond reach costs none).
    uint64_t SondasRecorridas = 0;
    static constexpr double kDespejePx = 200;
    // Host: whether a remote car stands held where its path allowed.
    bool Retenido(int coche) const;
    // Host: whether a remote car taken again near another is seen through
    // until clear of every car.
    bool Traslucido(int coche) const;
    // Host: whether the lap a remote car runs may still be timed (a gain
    // beyond the reach rule took its time).
    bool Cronometrable(int coche) const;
    // Placements of a peer's car the host refused (sub-frame 5).
    uint64_t ColocacionesRechazadas = 0;
    // The floor of a lap, on the host's clock and as claimed: this share of
    // the best lap the circuit brought as installed (the record it came
    // with, its AI lap, its reference ghost); a record set since, in any
    // weekend, game or run of the program, leaves it where it was.
    static constexpr double kSueloVuelta = 0.75;
    // What a peer's time may lag the host's clock by: the delivery of the
    // messages that bound it, not a faster lap (ms).
    static constexpr double kHolguraMs = juez::kSilencioMs;
    // Host: the most speed of its own a car (a bot) holds in the pit lane
    // with its throttle down, against the limiter's deceleration (speed
    // units); the slipstream and KERS it brought in bleed on top of it.
    double VelocidadCarril(bool bot) const;
    // ---- What the host's judge tells the operator ----
    // Host: a line for what it refused of a peer's car (an impossible step,
    // a held position, a lap claim, a placement), naming the car and why:
    // one a car and reason every kRegistroMs of the host's clock at most,
    // the next one telling how many were kept quiet meanwhile. The last
    // kLineasRegistro lines are kept; RegistroAnadidas counts every line
    // ever written (where a reader's new lines start). The dedicated
    // server's console writes them on its log.
    // A reason is one the host decided (the kind of step, claim or
    // placement it refused), never a byte a peer sent. The log is bounded
    // in bytes too: the car's name as notices carry it, a line cut to
    // kLineaRegistro bytes, and each second of the host's clock at most
    // kBytesCocheRegistro of one car's lines and kBytesRegistro of all;
    // the total holds every car a game takes at its own budget
    // (kCochesRegistro), so one car's flood never silences another. A line
    // kept back is counted in the next line of its car and reason.
    enum class Queja { Paso, Retenida, Vuelta, Colocacion };
    std::deque<std::string> Registro;
    uint64_t RegistroAnadidas = 0;
    static constexpr double kRegistroMs = 5000;
    static constexpr size_t kLineaRegistro = 160;
    static constexpr size_t kBytesCocheRegistro = 320;
    static constexpr size_t kCochesRegistro = 32;
    static constexpr size_t kBytesRegistro = 10240;
    // More than a second of the total budget in the shortest lines: a
    // reader that reads once a frame loses none.
    static constexpr size_t kLineasRegistro = 512;
    void Quejarse(const TCoche& coche, Queja queja, int detalle = 0);
    // The lines written since a reader had seen `vistas` of them (it has
    // seen them all then).
    std::vector<std::string> RegistroNuevo(uint64_t& vistas) const;
    // Host: the top speed a car (a bot) can reach on the session's circuit
    // by the host's own physics, whatever set-up it runs (speed units).
    double VelocidadAlcanzable(bool bot) const;
    // Pixels a car covers in a millisecond at a speed (speed units per 30
    // ms step, over 512).
    static double PxPorMsVelocidad(double velocidad) { return std::max(1.0, velocidad) / (512.0 * 30); }

    // ---- Drivers and chat ----
    // True when a car was deleted for good. The chat says the reason's
    // text, or `porque` when one is given.
    bool QuitarJugador(int coche, char motivo, bool definitivo, const std::string& porque = {});
    void AgregarLineaChat(const std::string& remitente, const std::string& linea, OrigenChat origen);
    void LineaEquipo(const std::string& nombre, const char* final);
    // A local driver's line (car 0: the host's console); false when it was not sent.
    bool EnviarLineaChat(int coche, const std::string& texto);
    // The transport's events.
    void OnlineEntraEquipo(int id, const std::string& nombre);
    // Host: a peer back on a new link gets the game's state again (the
    // session it may have missed, and the cars).
    void OnlineVuelveEquipo(int id);
    // Host: the game's comment and banner to a team; client: taken from its host.
    void EnviarComentario(int equipo);
    void RecibirComentario(int emisor, std::string_view cuerpo);
    // Host, once its race finished: the moment and the circuit's name to a
    // team; client: taken from its host for the race's report.
    void EnviarFinCarrera(int equipo);
    void RecibirFinCarrera(int emisor, std::string_view cuerpo);
    // The longest comment or banner taken from a host.
    static constexpr size_t kMaxComentario = 250;
    void OnlineSaleEquipo(int id, const std::string& nombre, bool perdido);
    // Every car of a team leaves the game with that reason (the host tells the others).
    void QuitarCochesEquipo(int id, char motivo);
    void OnlineNuevoServidor(int id, const std::string& nombre);
    // This instance took the game over from the host `anterior`, gone: its
    // bots race on, driven here, and the peers learn they are this host's.
    void AdoptarBots(int anterior);
    // Where a remote car's last frame put it (its top-left corner; false:
    // none did): the drift since is this program's guess.
    bool PosicionDicha(int coche, double& x, double& y);
    // Client: the host describes a car of the game as its own (a bot it
    // took over): the car races on as the host's.
    void CocheAdoptado(TCoche& coche, std::string_view carga);
    // The host `anterior`, gone, was replaced: its people are out at once
    // on this program (its bots race on, the new host's), as a driver whose
    // program's link dropped; a host tells everybody.
    void QuitarPersonasDe(int anterior);
    // This instance took the game over: its watch of each remote car's lap
    // starts where the old host's relays left the car, and the lines the car
    // crossed until its program is back may still come.
    void TomarCronos();
    // Nobody hosts the game for now (this client's host out of reach, or
    // the game going over to another): every lap running is no record.
    void VueltasSinVigilar();
    // Host: its own loop stood. What its peers sent meanwhile comes late,
    // at once, and is judged as it comes: a lap run through the stall is
    // timed, and a best lap or record, as any the host watched.
    void ParadaPropia();
    // How long after the host's stall the batches of it are still being
    // read (over its first frames back).
    static constexpr double kTrasSilencioMs = 500;
    // A client keeps the host's verdict on the laps nobody watched, not
    // its own hearing: a burst of datagrams lost on its link, or a stall
    // of its host, leaves its laps watched. The host tells each lap it
    // makes no record; the client marks it when the car runs it (or at
    // once, when it does already).
    void RecibirSinRecord(int emisor, std::string_view b);
    void AtenderSinRecord();
    // A client's own car's line claim as it leaves for the host: kept until
    // the host's echo of a later crossing, and told again to a new host (it
    // never came to the one that died).
    void TiempoEnviado(const std::string& subtrama);
    // Client: the game went over to another host: the claims it did not
    // echo go to it with its first message here.
    void ServidorCambiado() { reenviarTiempos_ = true; }
    // Ends the game: one message removes every local driver, then the
    // session is left and the cars go; the menus show the intro, or with
    // `aPartidas` the page where games are chosen.
    void AbandonarPartida(bool perdida, bool aPartidas = false);
    // The host found no place for a driver of this program: the player is
    // told why; a program with no driver left in the game leaves it, once
    // the frame's messages are read (AtenderRechazo, from the frame tick).
    void Rechazado(const std::string& porque);
    void AtenderRechazo();

    // ---- State ----
    AjustesRemotos Ajustes;
    bool DepuracionTramas = false;
    std::vector<EntradaChat> ListaChat;
    // Entries ever added to ListaChat (it keeps only the last 100): where a
    // reader's new entries start.
    uint64_t ChatAnadidas = 0;
    std::vector<std::string> ListaMensajesPista;
    bool ChatEnPista = true;
    int PrimeraLineaChat = 0;
    std::vector<std::string> NumerosAsignados;
    int NumeroAsignado = 0, ClaveAsignada = 0;
    int Expulsiones = 0;
    int VersionServidor = kVersionJuego;
    int MaxJugadores = 32;
    // Game settings of message 103 that the session does not hold (its
    // laps are the session's: the limits its lap completion keeps).
    bool NuevosJugadores = true;
    std::string CodigoCampeonato;
    int NumeroCarrera = 0;
    std::string VozServidor, VozCanal, VozClave;
    std::string PrevisionPractica, PrevisionClasificacion, PrevisionCarrera;
    // Client: the host said its game stands (or is being put) on the web
    // list: a client that takes the game over lists it in turn.
    bool PartidaEnInternet = false;
    // Client: the game's comment and banner as its host lists it (a client
    // that takes the game over lists it with them); forgotten with the game.
    std::string ComentarioServidor, BannerServidor;
    // The last dump of a bad frame (with DepuracionTramas on).
    std::string VolcadoError;

    // ---- What the rest of the program does for it (each may stay empty) ----
    std::function<void(const std::string&)> MostrarMensaje;
    // A notice the game goes on after (an expulsion): shown once the frame
    // that brought it is over, so the frames and the network run behind
    // it; none: MostrarMensaje shows it.
    std::function<void(const std::string&)> Avisar;
    // The dump of a bad frame in the error form; none: MostrarMensaje shows it.
    std::function<void(const std::string&)> MostrarVolcado;
    // Each chat entry as stored and each line for the race screen, for the
    // program's own stores (the garage's rows and the race screen read them);
    // the on-track switch read from the program before each line.
    std::function<void(const EntradaChat&)> ChatGuardado;
    std::function<void(const std::string&)> LineaPista;
    std::function<bool()> LeerChatEnPista;
    // Host: whether its game stands (or is being put) on the web list.
    std::function<bool()> LeerPartidaEnInternet;
    // Host: the game's comment and banner as the web list shows them.
    std::function<std::pair<std::string, std::string>()> LeerComentarioPartida;
    // The host's settings were applied (message 103): the form and the garage
    // show them; false when the circuit they name is not loaded here.
    std::function<void(bool circuitoCargado)> OpcionesAplicadas;
    std::function<void()> RefrescarParrilla;
    std::function<void(bool nueva)> PublicarPartida;
    std::function<void()> BorrarPartidaWeb;
    std::function<void()> Desconectar;
    std::function<void()> IrAIntro;
    std::function<void()> IrAPartidas;
    std::function<void(int efecto)> ReproducirEfecto;
    // The web service's reply to a relative request ("" when none came).
    std::function<std::string(const std::string& ruta)> PeticionWeb;
    // Offers a download link (true when the user takes it).
    std::function<bool(const std::string& enlace)> OfrecerDescarga;
    // An option vote the host decided, given to the garage's switch of that
    // letter, which applies and announces it as a click; false: not taken
    // (the option is then turned here).
    std::function<bool(char letra)> AplicarVotoOpcion;

private:
    struct Trama;
    void AplicarSubTrama(Trama& t, int tipo, TCoche* coche, int idCoche, std::string_view carga,
                         std::string_view subtrama);
    bool Permitido(int emisor, int tipo, const TCoche* coche, int idCoche, std::string_view carga) const;
    void Chat(int emisor, int idCoche, std::string_view linea, std::string_view subtrama);
    void Control(int emisor, int codigo, std::string_view cuerpo);
    void PropuestaOpciones(int emisor, std::string_view cuerpo);
    void Version(std::string_view cuerpo);
    void AccionVoto(char letra);
    void PedirColocacion(int emisor, TCoche& coche);
    void AplicarImagen(int emisor, int coche, std::string_view base64);
    void Volcar(const std::string& trama, const std::string& traza, const std::string& resto, bool conError);
    void TerminarVotacion();
    bool EsServidor() const { return canal_.EsServidor(); }
    int Destino(int emisor) const { return EsServidor() ? emisor : canal_.IdServidor(); }
    TCoche* CochePorNombre(const std::string& nombre) const;
    // The cars in race order: the one rule every standings text reads.
    void OrdenarCarrera();
    // The host's judgement of a peer's time (sub-frame 7) on its own count
    // of the car's crossings, its own clock, the order of the lap's lines,
    // the car's reported positions and the circuit's floor. False: refused,
    // nothing changes. True: `carga` is rewritten as the host takes it (its
    // lap count, its race time at the line, no time for a lap it cannot
    // time), and the host's count has moved on.
    bool TiempoCreible(const TCoche& coche, std::string& carga);
    // A car that went to its box, off the track or came anew: its next
    // crossing starts a lap (the count and the peer's numbering stay).
    void ReiniciarCrono(int coche);
    // Host: a remote car's reported position (its top-left corner) judged
    // as a step from where its path last put it, by the host's own physics,
    // and watched for the timing lines it passes. True: taken. False: the
    // step is impossible (or the car is held for good), and nothing of it
    // may be applied: the car is held where it stands.
    bool VigilarPosicion(TCoche& coche, double x, double y, int lapso = 0);
    // Host: a placement taken: the car's path starts there, standing, or,
    // placed where it stood (`rodando`), with the speed its path allowed.
    void AnclarPosicion(TCoche& coche, bool rodando = false);
    // Host: what a held car looks like here and in the relay: standing,
    // without drift, seen through.
    void Retener(TCoche& coche);
    double SueloVuelta() const;
    // Host: a peer's placement of its car (sub-frame 5): refused, at a
    // place the game puts a car (its lap starts anew), or where the car
    // stood (its lap goes on: a pit stop at its box, an answer to 109).
    enum class Colocacion { Rechazada, EnPlaza, DondeEstaba };
    Colocacion JuzgarColocacion(const TCoche& coche, std::string_view carga) const;
    // A placement of the car with its centre at cx, cy would put it onto
    // another car.
    bool SobreOtroCoche(const TCoche& coche, double cx, double cy) const;
    bool LucesPedibles(int emisor) const;

    // The last points of a car's path the judge keeps (centres, px; the
    // sender's clock and the host's, ms; what was near them), oldest first.
    struct PuntoPaso {
        double X = 0, Y = 0, Reloj = 0, Vista = 0;
        bool Libre = true;  // no wall or other car near
        bool Tirones = false, Mojado = false;
        bool Frenable = true;  // nor ground that slows it, nor the pit lane
        double Lento = 0;   // the least speed it had there (units)
        double Dicho = 0;   // the car's clock as its batches told it (RelojCoche::Dicho)
    };
    static constexpr size_t kPuntosTraza = 16;
    struct TrazaPasos {
        std::array<PuntoPaso, kPuntosTraza> P{};
        size_t N = 0;
        void Poner(const PuntoPaso& p) {
            if (N == kPuntosTraza) {
                std::move(P.begin() + 1, P.end(), P.begin());
                --N;
            }
            P[N++] = p;
        }
    };
    // The host's view of each remote car's lap.
    struct Crono {
        // The last line taken on this lap (0 the finish line, 1 and 2 the
        // splits; -1: the lap has not started since the last reset) and
        // when the lap started (the host's clock).
        int Linea = -1;
        double Inicio = 0;
        // The host's own stalls counted when the lap started (ms).
        double ParadoInicio = 0;
        double Parcial = SinTiempo;  // the split time taken last
        bool Cronometrada = true;    // the lap in progress may still get a time
        // The peer's lap numbers run this far ahead of the host's count: a
        // crossing after a reset starts a lap on the host, it adds none.
        int Desfase = 0;
        bool Numerado = false;  // a claim told how the peer numbers its laps
        // A driver back under his name goes on with the laps he ran: his
        // first crossing after the pit lane starts his next lap, as the
        // start does for everybody.
        bool Sigue = false;
        // The car's reported positions since the last line taken: the last
        // one and when it came, the distance it may still cover ahead of
        // the clock (px), the lines its path passed (bit k: line k; bit 3:
        // the pit lane's start codes) since the last line taken and on this
        // lap, and when it passed the finish line last.
        bool ConPosicion = false;
        double X = 0, Y = 0, Vista = 0, Margen = 0;
        // After a silence (a host or a peer that stalled) the positions of
        // it come at once: the distance the car could drive in it, theirs
        // until the moment they may take to come.
        double Credito = 0, CreditoHasta = 0;
        unsigned Pasadas = 0, PasadasVuelta = 0;
        double PasoMeta = 0;
        // The ground under its path: the speed grass and sand left it (speed
        // units), and its bridge level with the code it came from.
        double VelocidadSuelo = 0;
        int Nivel = 0;
        char CodigoAnterior = 0;
        // A host that took the game over did not see the car between the
        // old host's last relay of it and its program's return: where it was
        // known last in that gap and when (the claims of the gap move it
        // along the lines they pass), and when its positions came again.
        bool Hueco = false;
        double HuecoX = 0, HuecoY = 0, HuecoVista = 0, HuecoFin = 0;
        // Where the host last let the car stand (a placement taken, a step
        // taken; a held car stands there) and when: where it stood, and what
        // a held car's way back is judged from.
        double TomadaX = 0, TomadaY = 0, TomadaVista = 0;
        int TomadaNivel = 0;
        // Taken again near another car: seen through until clear of every
        // car (kDespejePx), so a car held does not come back in anyone's way.
        bool Traslucido = false;
        // A held car's last position as its program told it.
        double DichoX = 0, DichoY = 0;
        // When a held car's way back from there was last looked at (the
        // host's clock): the ground is probed twice a second at most.
        double VueltaMirada = 0;
        // The judge of its steps: the most speed it may have at the last
        // position (speed units: its engine from a standstill, or what its
        // path showed) and the least (what its path showed, less what its
        // brakes took off since), the last points of its path far enough apart to show
        // where it heads, the probes it may still walk, and whether it is
        // held (since when; for good once the pardon passed).
        double Impulso = 0, Lento = 0;
        TrazaPasos Traza;
        // Held, and since its last impossible step; whether its path was
        // broken since it stood (its positions judged from where they went).
        bool Retenido = false, Roto = false;
        double UltimoImposible = 0;
        // The sender's clock at the last position (ms) and at the last look
        // at its reach (with the host's then), the reach at its top speed
        // beside the one its engine gives (what a refused step broke), and
        // what the stretch since the last point of the path passed near.
        double Reloj = 0, RelojRecarga = 0, Recarga = 0;
        double MargenTope = 0, CreditoTope = 0;
        bool TramoLibre = true, TramoTirones = false, TramoMojado = false, TramoFrenable = true;
        // The position taken before the last one and when (the host's
        // clock): where the car goes on to between its positions.
        double XAntes = 0, YAntes = 0, VistaAntes = 0;
        // In the pit lane: whether its path is in it since its last
        // position, the most speed it may have had there (units; below 0:
        // unknown, its top speed) by its clock then, the distance it may
        // still cover ahead of its clock (px), and after a silence the
        // distance the silence gives it until when (the host's clock).
        struct EnCarril {
            bool Dentro = false;
            // Cota: the most speed of its own (Velocidad) it may have had at
            // its last position in the lane, or its total speed out of it;
            // Rebufo, Kers: the most slipstream and KERS it may carry still.
            double Cota = -1, Rebufo = 0, Kers = 0, Margen = 0, Credito = 0, CreditoHasta = 0, Recarga = 0;
            // The lines painted across the lane it crossed on this visit
            // (a bit each): each lets the limiter go once.
            unsigned Lineas = 0;
        } Carril;
        // Its positions on top of another car: since when, and the last one
        // (the host's clock; 0: none); the car it is seen through with for
        // it (-1: none).
        double EncimaDesde = 0, EncimaUltima = 0;
        int Pareja = -1;
        // The cars it has been seen through with, and when last (the host's
        // clock): on top of one of them again within kRecuerdoMs, it gets
        // no new contact's grace (kept through a placement).
        std::map<int, double> Apartados;
    };
    // One step of a car's path over the circuit: through a wall or off the
    // map, the distance on the track it takes as long as, and the timing
    // lines it passes in order.
    struct Recorrido {
        bool Muro = false;
        double Equivalente = 0;
        std::vector<unsigned> Lineas;
        // Near a wall (a bounce may turn it at once), on grass, sand or
        // bollards (which pull it), on wet ground; probes walked.
        bool CercaMuro = false, Tirones = false, Mojado = false, Boxes = false;
        // Within the codes' rounding of the last position: no ground probed,
        // and the path's last point stays.
        bool Quieto = false;
        // Some probe of it off the pit lane's code, and how long a stretch
        // of it was so (px).
        bool FueraBoxes = false;
        double FueraBoxesPx = 0;
        uint64_t Sondas = 0;
        // The ground state at the end of the step, taken only with it.
        double VelocidadSuelo = 0;
        int Nivel = 0;
        char CodigoAnterior = 0;
    };
    Recorrido Recorrer(const Crono& k, double x0, double y0, double x1, double y1, double tope) const;
    // What the host's physics lets any car (a bot) do on the session's
    // circuit, whatever its set-up: top speed, the most speed gained and
    // lost in a 30 ms step, the steering's turn at a speed and the slides' and the
    // wheel spin's share of it; cached for the circuit.
    struct LimitesCoche {
        const void* Circuito = nullptr;
        size_t Celdas = 0;
        std::array<double, 2> Tope{}, Aceleracion{}, Frenada{}, VelocidadGiro{}, Referencia{};
        // The engine's push alone at its strongest (units a step); in the
        // pit lane, the most speed of its own a car holds (units) and how
        // fast one above it comes down to it (ms for its excess to fall by
        // e); the slipstream and KERS it carries in bleed on top of it.
        std::array<double, 2> Motor{}, Carril{}, BajadaCarril{};
        double DerrapeSeco = 0, DerrapeHierba = 0, DerrapeArena = 0, DerrapeMaximo = 0;
        // Blocks of cells within a car's reach of a wall (a bounce).
        std::vector<uint8_t> CercaMuro;
        int ColumnasBloques = 0, FilasBloques = 0;
    };
    mutable LimitesCoche limites_;
    // The pit lane's share of them, for a human (b 0) or a bot (b 1).
    static void LimitarCarril(LimitesCoche& l, size_t b, const ConstantesFisica& f);
    const LimitesCoche& Limites() const;
    // The most a car's heading may turn in a 30 ms step at a speed.
    double GiroMaximo(double velocidad, bool bot, bool tirones, bool mojado) const;
    // A step possible by JuzgarPaso judged against the pit lane's limiter
    // (taken as the path's state when possible: nothing follows it that
    // may still refuse the step).
    std::optional<MotivoPaso> JuzgarCarril(Crono& k, const TCoche& coche, double cx, double cy, double ahora,
                                           double reloj, const Recorrido& r);
    // The judge's lines kept quiet, by car and reason: when the last one
    // went out (the host's clock) and how many were kept since.
    std::map<std::pair<int, int>, std::pair<double, uint64_t>> quejas_;
    // The bytes written in the log's current second, by car and in all.
    int64_t segundoRegistro_ = -1;
    size_t bytesRegistro_ = 0;
    std::map<int, size_t> bytesCocheRegistro_;
    // Host: the first position of a car after this host took the game over,
    // judged from where the old host relayed it last over the gap; false:
    // beyond any car's reach, held there.
    bool PrimeraTrasRelevo(Crono& k, TCoche& coche, double cx, double cy, double reloj, double ahora);
    // The reach rule every door passes: whether the car may have got from
    // (x0, y0) on level `nivel`, where the host let it stand at `desde`
    // (its clock), to its centre cx, cy by `ahora`: its top speed over that
    // time and `holguraMs` more, over the ground between, round every wall.
    // `camino`: the way found (the lines on it, the blocks searched).
    bool AlAlcance(const TCoche& coche, int nivel, double x0, double y0, double desde, double cx, double cy,
                   double ahora, MapaAlcance::Camino* camino = nullptr, double holguraMs = juez::kEnCaminoMs) const;
    mutable std::array<MapaAlcance, 2> alcance_;  // a human's, a bot's
    // Host: a held car taken again at its centre cx, cy if the reach rule
    // puts it there from where the host last let it stand (the lines on the
    // way counted); beyond it, its lap is untimed and it stays held.
    bool Retomar(Crono& k, const TCoche& coche, double cx, double cy, double ahora);
    // Host: a held car's line claim: the car taken again first where it
    // said it was last, by the reach rule; false: it stays held.
    bool RetomarDicho(Crono& k, const TCoche& coche, double ahora);
    // No other placed car within kDespejePx of the place.
    bool Despejado(const TCoche& coche, double cx, double cy) const;
    // The path of a car judged anew from cx, cy, as a car of unknown speed.
    void ReiniciarTraza(Crono& k, const TCoche& coche, double cx, double cy, double reloj, double ahora);
    // Lines a car's way passed, taken for its lap in their order.
    void AnotarLineas(Crono& k, const std::vector<unsigned>& lineas, double ahora);
    // A step judged: nullopt when possible, else what it breaks (`enLote`:
    // its position came in a batch, which told its time).
    std::optional<MotivoPaso> JuzgarPaso(Crono& k, const TCoche& coche, double cx, double cy, double ahora,
                                         double reloj, bool enLote, Recorrido& r);
    // Another car near enough to touch a car whose centre is at cx, cy;
    // given the way it heads (rx, ry), only one not behind it (a car hit
    // from behind is pushed on, never stopped).
    bool EnContacto(const TCoche& coche, double cx, double cy, double rx = 0, double ry = 0) const;
    // The way a path heads at its end (cx, cy): from its last point apart.
    static void Rumbo(const TrazaPasos& traza, double cx, double cy, double& rx, double& ry);
    // Where the host's path of another car puts its centre at the host's
    // moment `ahora`: a car of its own where it stands, a peer's where its
    // last positions lead (false: none told lately, or held).
    bool CentroEn(const TCoche& otro, double ahora, double& x, double& y) const;
    // The car a peer's car (its centre at cx, cy) is on top of at the
    // host's moment `ahora` (a solid one, or one seen through with it), or
    // nullptr.
    TCoche* CocheDebajo(const Crono& k, const TCoche& coche, double cx, double cy, double ahora) const;
    // A peer's car's position taken: on top of another beyond a contact, the
    // two are seen through until they are clear of each other.
    void VigilarEncima(Crono& k, TCoche& coche, double cx, double cy, double ahora);
    void Apartar(TCoche& coche, int pareja, double ahora);
    // The gap between the touches of one contact, at most (ms).
    static constexpr double kHuecoContactoMs = 1000;
    // How long two cars seen through for sitting on each other are so again
    // at once when on top of each other (ms).
    static constexpr double kRecuerdoMs = 60000;
    // How far the host's path of a peer's car is taken on past its last
    // position to compare it with another car (ms).
    static constexpr double kProrrogaMs = 300;
    // The sender's clock of each remote car (ms): the elapsed times of the
    // batches that brought its positions (lost datagrams counted in), taken
    // only as far as the host's clock ran: `Saldo` is what they may still
    // tell, the time the host saw pass since the frame before the last
    // batch, with kHolguraRelojMs carried over from before (all of it until
    // `Gracia`, for kHolguraRelojMs after a silence). Its steps take their
    // time from it.
    struct RelojCoche {
        double Reloj = 0, Lote = -1, Saldo = 0, Gracia = 0;  // Lote: when its last batch came (the host's clock)
        // The same clock moved on only by what the batches told: a batch
        // whose time did not fit its count took what the host waited for
        // it at most, and as little as it told (its program may have stood
        // meanwhile, its cars with it).
        double Dicho = 0;
    };
    std::map<int, RelojCoche> relojes_;
    // Host: when it last read a peer's position or line, and the time its
    // own loop stood since the game began (ms): a line read after a stall
    // of the host waited for it, not the car.
    double atendido_ = 0, parado_ = 0;
    void Atender();
    static constexpr double kHolguraRelojMs = juez::kEnCaminoMs;
    // The car's clock at a position that came with `lapso` (0: none, as for
    // a placement): moved on by a batch's time, or the host's otherwise.
    double RelojDe(int coche, int lapso);
    std::map<int, Crono> cronos_;
    // The ground codes of the finish line, the splits, and the pit lane's
    // start of the first lap (which counts as the finish line before it).
    static constexpr const char* kCodigosLinea[4] = {"mop", "qrs", "tuv", "123"};
    static constexpr unsigned kMeta = 1u | 8u;
    // The cells of the circuit's timing lines (centres, px), by line, for
    // the circuit they were taken from: known by what it is (its folder,
    // check value and size), not by where it lies (a new circuit may lie
    // where the last one did).
    struct LineasCircuito {
        std::string Clave;
        std::array<std::vector<std::pair<double, double>>, 4> Puntos;
    };
    mutable LineasCircuito lineas_;
    const LineasCircuito& Lineas() const;
    // When the host took each remote car (its clock), for a peer that leaves at once.
    std::map<int, double> llegadas_;
    // Host: when it last took each remote car's placement (its clock), and
    // how long ago that was (ms; a car never placed: long ago).
    std::map<int, double> colocadas_;
    double ColocadoHace(int coche) const;
    // Host: a newcomer's car under the name of this car takes its place: the
    // newcomer showed the rejoin secret of the car's team, or the car's
    // program is gone (its team left or was lost, or its link was closed
    // from its end, or its driver was kept out of a race under way) and the
    // newcomer comes from where the car came from (the same player, back
    // after his program died or after he left).
    bool Reemplazable(const TCoche& coche, int emisor) const;
    // A description under the number of `viejo` is its out driver back
    // (the host hands his number back to him): the old car goes (true) and
    // his new one comes in from the pit lane. The host decides, and tells
    // everybody; a client takes it from the host.
    bool VueltaDeFuera(TCoche& viejo, int emisor, std::string_view descripcion);
    // Host: a remote car was placed (where its driving is measured from),
    // and a position it reported (it drove once it went far enough).
    void AnotarColocacion(const TCoche& coche);
    void AnotarConduccion(const TCoche& coche, double x, double y);
    // Host: deletes, here and everywhere, a car that holds no place (an out
    // one first, then one whose program is gone, then one that stands; the
    // earliest come of each), telling why; false when there is none.
    bool HacerSitio();
    // What the host saw each remote car do since it came (moments on the
    // game's clock, 0: never).
    struct Actividad {
        double condujo = 0;  // it last covered kDistanciaConducida
        double linea = 0;    // it last crossed a line (or first drove)
    };
    std::map<int, Actividad> actividad_;
    // Where each was placed, or last counted as driving from (host).
    std::map<int, std::pair<double, double>> colocaciones_;
    void AnotarLinea(const TCoche& coche);
    std::map<int, std::string> direcciones_;  // where each remote car came from (host)

    SesionPrincipal& s_;
    CanalJuego& canal_;
    EstadoRemoto sinCoche_;  // what is written for a number without a car
    std::set<int> votantes_;  // cars that voted in the running vote
    // The host's race state last taken: a race set up after it clears the
    // laps it gave, so it is taken again once the set-up ends.
    std::string estadoRecibido_;
    // Host: a driver's old car handed on, waiting for his new car's
    // description (the number comes back to him); client: the weekend the
    // host told of a car this program does not hold yet.
    std::map<int, CarreraCorrida> herencias_;
    // Host: cars whose program left the game (its team id may be handed to
    // another program: the mark is the car's).
    std::set<int> idos_;
    // Host: the digest of the rejoin secret of the program each car came from.
    std::map<int, std::string> huellas_;
    // Host: the newcomer is that car's driver by proof: the rejoin secret
    // of its team, or its own program, still in the game.
    bool Probado(const TCoche& coche, int emisor) const;
    struct ImagenPendiente {
        int Coche = 0, Emisor = 0;
        std::string Base64;
    };
    std::deque<ImagenPendiente> imagenesPendientes_;
    // Client: the own cars' line claims the host has not echoed yet, with
    // the race they were made in (0 outside the race: the session's kind
    // and when the claim left tell them apart).
    struct TiempoSinEco {
        double InicioCarrera = 0;
        std::string Subtrama;
        int Sesion = 0;
        double Enviado = 0;
    };
    std::deque<TiempoSinEco> sinEco_;
    // Client: the own cars the host found no place for (118), with the
    // drivers that hold the places; and the refusal that ends this
    // program's game, waiting for the frame's end.
    std::map<int, int> sinSitio_;
    std::string rechazo_;
    bool avisandoRechazo_ = false;
    bool reenviarTiempos_ = false;
    // The last moment nobody hosted within this program's hearing: a lap
    // begun before it, learnt of later, ran through that time.
    double sinServidorHasta_ = 0;
    double silencioHasta_ = 0;  // host: the last moment its own loop stood
    // Host: the finish-line claim just taken was crossed in a hand-over's gap.
    bool lineaDelHueco_ = false;
    // Host: this car's running lap is no record; told to every client.
    void SinRecord(TCoche& c);
    // Client: car -> the lap the host made no record, not yet run here.
    std::map<int, int> sinRecord_;
    void EcoRecibido(const TCoche& coche, double enLinea);
    // Outside the race: the host's echo of an own car's line of kind `tipo`.
    void EcoRecibido(const TCoche& coche, int tipo);
    void ReenviarTiempos();
    // Whether a claim kept without echo belongs to the race or session
    // running now (a new host hears of it, or the others through it).
    bool TiempoDeEstaSesion(const TiempoSinEco& t) const;
    // Host that took the game over: its own cars' line claims no host
    // echoed, crossed while nobody hosted. Each program that follows it
    // gets them once (before the race's state), as it would have from a
    // host: a second return of its link would add the laps again.
    std::vector<std::string> delHueco_;
    std::set<int> delHuecoDichos_;
    void EnviarLineasDelHueco(int equipo);
    // The laps this host holds as no best (those that ran through the
    // hand-over among them, as its own program or its judge saw them), told
    // to a program that follows it: every program keeps the same bests.
    void EnviarSinRecord(int equipo);
    // This program's cars back in the race under way: the start each made
    // from the grid (time at the line, reaction), theirs again once the
    // host took their crossing at the pit lane.
    std::map<int, std::pair<double, double>> salidasDevueltas_;
};

#define GANCHOS_PARTIDA_RED(X) \
    X(MostrarMensaje) \
    X(Avisar) \
    X(MostrarVolcado) \
    X(ChatGuardado) \
    X(LineaPista) \
    X(LeerChatEnPista) \
    X(LeerPartidaEnInternet) \
    X(LeerComentarioPartida) \
    X(OpcionesAplicadas) \
    X(RefrescarParrilla) \
    X(PublicarPartida) \
    X(BorrarPartidaWeb) \
    X(Desconectar) \
    X(IrAIntro) \
    X(IrAPartidas) \
    X(ReproducirEfecto) \
    X(PeticionWeb) \
    X(OfrecerDescarga) \
    X(AplicarVotoOpcion)
HOOK_LIST_OF(PartidaRed, GANCHOS_PARTIDA_RED);
