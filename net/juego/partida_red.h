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
#include <tuple>
#include <utility>
#include <vector>

#include "net/juego/canal_juego.h"
#include "net/juego/juez_partida.h"
#include "net/juego/paradas_vistas.h"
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
// A car's list of the laps it ran in a session (practice's for any other
// before qualifying, the race's for the race and after its flag).
std::vector<TTiemposCarrera>& ListaDeSesion(TCoche& coche, int sesion);

class PartidaRed {
    // The host's judge of its peers' cars: every door that puts one
    // somewhere, and every line claim, pass it.
    JuezPartida juez_;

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
    // Sub-frames that came by datagram but may only come over the link.
    uint64_t SubtramasRechazadas = 0;
    // Host: the car is one it took from that very program, which still
    // holds it: the team id the car came with, while that program is in the
    // game (a program back on its own link by its secret keeps its id; a
    // team id handed on to another program speaks for none of its first
    // holder's cars). Every door where a peer names a car asks it.
    bool DelPrograma(const TCoche& coche, int emisor) const;
    // Messages a peer sent about a car that is not its program's (or of a
    // kind only a host sends): dropped, and nothing else.
    uint64_t SubtramasAjenas = 0;
    // ---- The host's judge (juez_partida.h) ----
    const JuezPartida& Juez() const { return juez_; }
    // What it counted and wrote, as the console and tests read them.
    uint64_t &TiemposRechazados = juez_.TiemposRechazados, &TiemposSinCronometrar = juez_.TiemposSinCronometrar,
             &TiemposCorregidos = juez_.TiemposCorregidos;
    uint64_t& PasosImposibles = juez_.PasosImposibles;
    std::array<uint64_t, JuezPartida::kMotivosPaso>& PasosImposiblesPor = juez_.PasosImposiblesPor;
    uint64_t &PosicionesRetenidas = juez_.PosicionesRetenidas, &PosicionesEncima = juez_.PosicionesEncima,
             &ParesApartados = juez_.ParesApartados, &SondasRecorridas = juez_.SondasRecorridas,
             &ColocacionesRechazadas = juez_.ColocacionesRechazadas;
    std::deque<std::string>& Registro = juez_.Registro;
    uint64_t& RegistroAnadidas = juez_.RegistroAnadidas;
    using MotivoPaso = JuezPartida::MotivoPaso;
    using enum JuezPartida::MotivoPaso;
    using Queja = JuezPartida::Queja;
    static constexpr double kContactoMs = JuezPartida::kContactoMs, kDespejePx = JuezPartida::kDespejePx,
                            kSueloVuelta = JuezPartida::kSueloVuelta;
    bool Retenido(int coche) const { return juez_.Retenido(coche); }
    bool Traslucido(int coche) const { return juez_.Traslucido(coche); }
    bool Cronometrable(int coche) const { return juez_.Cronometrable(coche); }
    bool Apartado(int coche) const { return juez_.Apartado(coche); }
    double VelocidadAlcanzable(bool bot) const { return juez_.VelocidadAlcanzable(bot); }
    double VelocidadCarril(bool bot) const { return juez_.VelocidadCarril(bot); }
    void Quejarse(const TCoche& coche, Queja queja, int detalle = 0) { juez_.Quejarse(coche, queja, detalle); }
    std::vector<std::string> RegistroNuevo(uint64_t& vistas) const { return juez_.RegistroNuevo(vistas); }
    static double PxPorMsVelocidad(double velocidad) { return JuezPartida::PxPorMsVelocidad(velocidad); }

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
    void ParadaPropia(double ms);
    // A client keeps the host's verdict on the laps nobody watched, not
    // its own hearing: a burst of datagrams lost on its link, or a stall
    // of its host, leaves its laps watched. The host tells each lap it
    // makes no record; the client marks it when the car runs it (or at
    // once, when it does already).
    void RecibirSinRecord(int emisor, std::string_view b);
    // The cars whose program left the game, as the host tells them (123)
    // to a team as it joins or comes back; a client keeps them for the day
    // it hosts. (A program in the game sees each program leave.)
    void EnviarIdos(int equipo);
    void RecibirIdos(int emisor, std::string_view b);
    void AtenderSinRecord();
    // A lap's pit stop is the host's word on every program, the car's own
    // included (122): the host times its own cars' stops by its clock and a
    // peer's by the times the car's batches told (ParadasVistas). Days; 0
    // or below: no stop.
    void DecirParada(TCoche& coche, int sesion, int vuelta, double dias);
    void RecibirParada(int emisor, std::string_view b);
    void AtenderParadas();
    // A client's own car's line claim as it leaves for the host: kept until
    // the host's echo of a later crossing, and told again to a new host (it
    // never came to the one that died). A new host's own claims are kept
    // for the programs of the old game not back yet.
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
    // Host: what a held car looks like here and in the relay: standing,
    // without drift, seen through.
    void Retener(TCoche& coche);
    bool LucesPedibles(int emisor) const;
    // Host: its watch of its peers' stops, fed by their positions, their
    // finish-line claims and their resets; what it decides goes to all.
    ParadasVistas paradas_;
    void VerParada(const TCoche& coche);
    void LineaDeParada(const TCoche& coche, int tipo, int vuelta);
    void ParadaReiniciada(const TCoche& coche);
    void DecirParadas(const std::vector<ParadasVistas::Veredicto>& dados);
    // False when the car has no such lap here (yet).
    bool PonerParada(TCoche& coche, int sesion, int vuelta, double dias);
    // Client: the stops the host told of laps not listed here yet (car,
    // session, lap -> days), marked as those laps come.
    std::map<std::tuple<int, int, int>, double> paradasPendientes_;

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
    // Cars whose program left the game (its team id may be handed to
    // another program: the mark is the car's). Every program keeps it, so
    // that a client that takes the game over knows it as its host did (one
    // that was not there when the program left is told by the host).
    std::set<int> idos_;
    // Host: the digest of the rejoin secret of the program each car came from.
    std::map<int, std::string> huellas_;
    // Host: the race numbers it handed out and not yet seen on a car, with
    // the teams it handed each to (two asking under one name both get an
    // out driver's number back: his proof decides). A description under
    // one of them comes only from those: no program takes the number a
    // newcomer waits to describe his car under. One never handed here (a
    // client's car that an heir did not hold yet) is any program's.
    std::map<int, std::set<int>> numerosDados_;
    bool NumeroSuyo(int coche, int emisor) const;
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
    // Host that took the game over: the line claims every program should
    // have had from it (its own cars' that no host echoed, crossed while
    // nobody hosted, then each claim it told since, a client's re-sent
    // from the gap among them), kept while a program of the old game has
    // not followed it yet. Each of those gets them once as it comes back
    // (before the race's state), as if it had followed all along; one
    // already following had them, and a second return of its link would
    // add the laps again.
    std::vector<std::string> delHueco_;
    std::set<int> sinVolver_;  // teams of the old game not back yet
    void EnviarLineasDelHueco(int equipo);
    // A claim told to every program that follows this host now.
    void GuardarDelHueco(const std::string& subtrama);
    // A team of the old game back or gone: the claims are kept no longer
    // once none is left to come.
    void OlvidarDelHueco(int equipo);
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
