// brakkon-partida: one player of an online game in a process of its own, on
// the sample circuit, with a bot as its driver. Tests start a host and a
// client on loopback and compare where each sees the other's car.
//
//   brakkon-partida host <port> <name> [base folder [options]]
//   brakkon-partida join <host port> <own port> <name> [base folder [options]]
//
// Options after the base folder, or after the name when there is none: "t" puts the program on the test's clock:
// its time stands still and moves only by the test's orders "paso <n> [ms]"
// (n frames of ms milliseconds each, 15 by default, up to 60 s: one frame
// after the program stalled; then a line "hecho"),
// and a client connects to its host only once the test first speaks to it,
// so a test steps several programs frame by frame, each on a timeline that
// does not depend on how fast the machine is; a frame's TCP writes have left
// when it tells "hecho"; without it the program runs on the system clock.
// "xN" (2..10) runs N frames of the game at each tick (its bot laps N times
// faster than the clock; the transport's time-outs stay on the clock) and,
// off the test's clock, "rN" (2..20) runs the whole clock N times faster
// (wall time, ticks, the transport's time-outs). On a host, "pN",
// "qN", "gN" and "fN" set the minutes of practice, qualifying, the grid and
// the finish period, "vN" the race's laps, "PN" and "QN" the laps of
// practice and qualifying (none by default) and "jN" the game's places; the
// host's weekend then runs by itself, and "bN" puts N more bots of its own
// in the game. "c<password>" opens a protected game (host) or joins one with
// that password (client); "sN" seeds the session's chance (the bots'
// starts and choices), so that a test's run can be told again. On a
// client, "m" offers it as the backup host (host migration is off without
// it, as in the program), and "k<file>" keeps the rejoin secret its host
// gives it in that file (a player's own, private to him), shown again by a
// client started later with the same file: the player's program back after
// a crash. "h" makes the own driver a person once a race is set (the bot
// drives him through practice and qualifying): he takes his place on the
// grid (or, joining a race under way, in his pit box) and never touches the
// controls, so he stands there once the lights go out, as a player who
// walked away; "n" makes him such a person who never
// takes the grid at all (his car stays in the game, never placed), and "e"
// one who is a person from the start and stays in his garage through
// practice and qualifying (no time of his own), then takes the grid. "wN"
// puts the own car in each race with wear N on every tyre (a bot stops for
// new ones above 256 while five laps or more are left), and tells
// "paradas <n>" at each of its pit stops, then "parada <ms>" as it leaves
// its box, how long it stood there by its own clock; "WN" does so in
// practice and qualifying too, from the session's first drive. A host says each line of its
// judge ("judge: car <number> <name>: <why>", as a server's log has it).
//
// Without a base folder holding the sample data, the sample circuit is
// generated into a temporary folder. Input lines: "foto" (prints one line
// "coche <number> <local 1|0> <x> <y> <state> <solid 1|0>" for every car,
// solid when it collides here, 0 while it is seen through; then "fin foto"),
// "chat <text>", "camara" (one line "camara <car> visible <1|0> estado
// <state> fuera <1|0>" of the car the view follows, "camara -" for none),
// "captura <png>" (the circuit's ground map with every car
// where this instance has it: its own cars red, the others' blue),
// "seguir <car> <frames>" (for that many frames, one line "pos <x> <y>
// <visible 1|0> <lag state> <distance to the racing line>" of that car),
// "enlace <loss %> <min ms> <max ms>" (from now on a poor link under the
// program: each datagram either way lost at that rate or delayed by an even
// draw between the two, its TCP writes delayed alike, in order),
// "apagon <ms>" (an outage of the link: every datagram either way lost, TCP
// read and written only after it), "atasco <ms>" (a jam of the TCP link
// alone: what the program writes waits until its end, ms from now, 0 ends
// it now, while datagrams go on), "perdidas" (one line "perdidas <n>":
// datagrams the poor link lost so far),
// "rapidez <n>" (from now on n frames of the game at each tick, as "xN"),
// "sordo <ms>" (a burst of losses on the program's link: every datagram
// that reaches it in the next ms of its clock is lost unread, and what
// comes by TCP is read only after, as its resent segments would be; then
// a line "perdidos <n>" with how many datagrams were lost),
// "tabla" (the standings, lines "tabla ..." with each car's lap times of
// practice, qualifying and the race, "record <time> <holder>" then
// "llegada ..."), "posiciones" (the race order with the texts of the tower,
// the garage table and the ticker, lines "posicion ..." then "fin
// posiciones"), "torre" (the race tower's rows as they read, one line
// "torre <place> <name> <plate>|..."), "informe" (the classification of the results report,
// lines "informe <place> <name>|<gap or reason>|<time>|" then "fin
// informe"), "html" (the whole report, any program's: lines "html <line>"
// then "fin html"), "salidas" (each car's start as the report reads it,
// lines "salida <number> <reaction> <first crossing>" then "fin salidas"),
// "trafico"
// (the bytes moved, "trafico ..."), "juez" (a host's judge of its peers'
// cars: "juez <impossible steps> <held positions> <refused line claims>
// <pairs seen through> <impossible steps by reason ...>"), "lag" ("marcas <marks> <frames watched>":
// lag marks put on remote cars while their frames flowed), "retenciones"
// (a host's longest hold of each remote car in the game, on its clock: lines
// "retencion <number> <longest ms> <held now 1|0>" then "fin
// retenciones"), "salir" (leaves
// the game), "fin". Output lines besides: "listo <own car number>" once the
// own car is in the game (a client's number given by its host),
// "rechazado <why>" when a client's join is refused (the link closed,
// "clave": the game wants a password it lacks, "numero": no number left,
// "nombre": its car was taken out before it drove, its name in the game;
// "lleno": the host told it the game had no place for its car, and it
// left the game), then "cerrado" and a
// failing exit status; "chat <entry>", "cerrado", "lag <car> <silence>
// <TiempoSinTrama>" when a remote car is marked as lagging although its
// owner's frames came within 600 ms, and once the own car is in,
// "sesion <kind> fase <phase>" at each change of session or phase and
// "vueltas <n>" at each lap the own car completes, "retirado 1" when it is
// taken out of the session (retired, out of fuel: a bot stays in its box
// till the session changes) and "retirado 0" when it is let back, and on a client "udp 1"
// or "udp 0" as its data starts or stops going by datagram. A client's
// "listo" comes once the host's frames carry its car: a car the host refused
// never has one.
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <system_error>
#include <thread>

#include "engine/circuito/circuito_superficies.h"
#include "engine/vueltas/fichero_fantasma.h"
#include "menus/regreso_partida.h"
#include "race/informacion/torres.h"
#include "tools/partida/informes.h"
#include "tools/partida/reloj_acelerado.h"
#include "net/juego/sesion_red.h"
#include "tools/lineas_programa.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/net/sockets.h"
#include "platform/core/ini_file.h"
#include "platform/core/rtl_strings.h"
#include "tools/muestra_cargada.h"
#include "tools/png.h"

namespace {

// One pixel a ground cell, in the editor's colours; a car is a square of 7.
bool Captura(const SesionRed& s, const TCircuito& circuito, const std::string& ruta) {
    const int ancho = circuito.Ancho / 4, alto = circuito.Alto / 4;
    if (ancho <= 0 || alto <= 0) return false;
    plat::Surface imagen(ancho, alto, 32);
    imagen.Fill(plat::MakeColor(0, 0, 0));
    for (int x = 0; x < ancho; ++x)
        for (int y = 0; y < alto; ++y) {
            const size_t celda = Celda(x, y);
            if (celda >= circuito.Suelo.size()) continue;
            const char codigo = static_cast<char>(circuito.Suelo[celda]);
            for (const TSuperficie& sup : Superficies)
                if (sup.Codigo == codigo) {
                    imagen.SetColor(x, y, static_cast<plat::Color>(sup.ColorPorDefecto));
                    break;
                }
        }
    for (const TCoche* c : s.ListaCoches) {
        if (c->EstadoRedCoche == RedNoColocado || c->EstadoRedCoche == RedFuera) continue;
        const int cx = static_cast<int>(c->CentroX) / 4, cy = static_cast<int>(c->CentroY) / 4;
        imagen.FillRect(plat::Rect{cx - 4, cy - 4, 9, 9}, plat::MakeColor(255, 255, 255));
        imagen.FillRect(plat::Rect{cx - 3, cy - 3, 7, 7}, c->Local ? plat::MakeColor(220, 0, 0) : plat::MakeColor(0, 60, 230));
    }
    return generador::GuardarPng(imagen, ruta);
}

// Why a client's join went wrong, or empty while it goes on: its link
// closed, the game wants a password it lacks, no number is left.
std::string UnionRechazada(const SesionRed& s, bool pedido) {
    if (!s.Conexion.Activo) return "enlace";
    if (s.Conexion.ClaveRechazada) return "clave";
    if (pedido && s.Partida.NumeroAsignado < 0) return "numero";
    return {};
}

// The session of this runner: with several frames to a tick ("xN") the
// transport counts the clock's time once a tick, not once a frame, so that
// its silences and time-outs stay on the clock as in the program (N frames
// would make a host's pause of a few seconds a silence that drops the link).
class SesionPartida : public SesionRed {
public:
    using SesionRed::SesionRed;
    // A frame after the first of its tick: the transport takes what came
    // but counts no time.
    bool FotogramaExtra = false;
    void AtenderRed(int lag) override { SesionRed::AtenderRed(FotogramaExtra ? 0 : lag); }
    // A session's end closes the garage's dialogs, before the next session
    // starts: the runner tells the session that ends there, as a player's
    // screen showed it, even when the host's next session came in the same
    // frame (a race's flag with no finish period).
    std::function<void()> AlCerrarDialogos;
    void CerrarDialogosGaraje(bool alSemaforo) override {
        SesionRed::CerrarDialogosGaraje(alSemaforo);
        if (AlCerrarDialogos) AlCerrarDialogos();
    }
};

// What came to this program's datagram sockets and was not read yet, lost
// on its way.
int PerderDatagramas() {
    char b[65536];
    int n = 0;
    for (int fd = 3; fd < 1024; ++fd) {
        int tipo = 0;
        socklen_t l = sizeof tipo;
        if (::getsockopt(fd, SOL_SOCKET, SO_TYPE, &tipo, &l) != 0 || tipo != SOCK_DGRAM) continue;
        while (::recv(fd, b, sizeof b, MSG_DONTWAIT) > 0) ++n;
    }
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string modo = argc > 1 ? argv[1] : "";
    const bool host = modo == "host" && argc >= 4;
    const bool join = modo == "join" && argc >= 5;
    if (!host && !join) {
        std::fprintf(stderr, "uso: brakkon-partida host <puerto> <nombre> [base [opciones]]\n"
                             "     brakkon-partida join <puerto host> <puerto propio> <nombre> [base [opciones]]\n");
        return 2;
    }
    const std::string nombre = host ? argv[3] : argv[4];
    const int posBase = host ? 4 : 5;
    // The base folder is optional: an argument there that is no folder is
    // the first option ("m" right after the name offers the backup host).
    std::error_code ec;
    const bool conBase = argc > posBase && std::filesystem::is_directory(argv[posBase], ec);
    int rapidez = 1, reloj = 1;
    bool migracion = false;
    bool relojPrueba = false;
    bool humano = false, sinParrilla = false, enGaraje = false;
    int bots = 0;
    int desgaste = -1;  // the own car's tyre wear at each race's start (-1: as the race gives it)
    bool desgasteSiempre = false;  // and at each practice and qualifying
    std::string clave;
    std::filesystem::path llavero;
    uint32_t semilla = std::random_device{}();
    std::map<char, int> minutos;
    for (int i = conBase ? posBase + 1 : posBase; i < argc; ++i) {
        const char letra = argv[i][0];
        const int n = std::atoi(argv[i] + 1);
        if (letra == 'x') rapidez = std::clamp(n, 1, 10);
        else if (letra == 'r') reloj = std::clamp(n, 1, 20);
        else if (letra == 't') relojPrueba = true;
        else if (letra == 'c') clave = argv[i] + 1;
        else if (letra == 'k') llavero = argv[i] + 1;
        else if (letra == 's') semilla = static_cast<uint32_t>(std::strtoul(argv[i] + 1, nullptr, 10));
        else if (letra == 'm') migracion = true;
        else if (letra == 'h') humano = true;
        else if (letra == 'n') humano = sinParrilla = true;
        else if (letra == 'e') humano = enGaraje = true;
        else if (letra == 'b') bots = std::clamp(n, 0, 8);
        else if (letra == 'w' || letra == 'W') {
            desgaste = std::clamp(n, 0, 600);
            desgasteSiempre = letra == 'W';
        }
        else if (letra == 'p' || letra == 'q' || letra == 'g' || letra == 'f' || letra == 'v' || letra == 'j' ||
                 letra == 'P' || letra == 'Q')
            minutos[letra] = std::max(0, n);
        else std::fprintf(stderr, "brakkon-partida: opcion desconocida %s\n", argv[i]);
    }
    std::unique_ptr<plat::Clock> relojPropio;
    plat::FakeClock* pasos = nullptr;  // the test's clock, when it steps this program
    if (relojPrueba) {
        auto r = std::make_unique<plat::FakeClock>(plat::Now(), 1000);
        pasos = r.get();
        relojPropio = std::move(r);
        reloj = 1;
    } else if (reloj > 1) {
        relojPropio = std::make_unique<RelojAcelerado>(reloj);
    }
    if (relojPropio) plat::SetClock(relojPropio.get());
    std::filesystem::path temporal;
    std::string error;
    std::unique_ptr<TCircuito> circuito;
    if (conBase && std::filesystem::exists(std::filesystem::path(argv[posBase]) / ".datos-generados", ec)) {
        circuito = generador::LeerMuestra(plat::BaseFolder(argv[posBase]), error);
        // Its reference lap, the racing line a silent remote car follows, as
        // the program's circuit page loads it.
        if (circuito && !circuito->NombreFantasma.empty())
            LeerVueltaFantasma(circuito->Directorio, circuito->NombreFantasma, circuito->DatosFantasma, nullptr,
                               plat::BaseFolder(argv[posBase]));
    } else {
        temporal = std::filesystem::temp_directory_path(ec) / ("brakkon-partida-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(temporal, ec);
        circuito = generador::CargarMuestra(plat::BaseFolder(temporal), error);
    }
    if (!circuito) {
        std::fprintf(stderr, "brakkon-partida: %s\n", error.c_str());
        return 1;
    }
    int codigo = 0;
    {
        SesionPartida s(*circuito, semilla);
        // The circuit's record follows the laps, as in the program (it is not saved here).
        s.CircuitoModificable(*circuito);
        s.NombreEquipo = nombre;
        s.PuertoPropio = host ? argv[2] : argv[3];
        if (join) s.IdPartidaWeb = std::string("127.0.0.1:") + argv[2];
        s.PuedeConectar = migracion;
        s.Conexion.Registro = [](const std::string& l) { std::fprintf(stderr, "%s\n", l.c_str()); };
        // On the test's clock a frame's writes and connects leave within
        // the frame, so that what a stepped peer is told has left when its
        // step is done.
        if (pasos) {
            s.Conexion.Asincrono = false;
            s.Conexion.ReconexionEnElPaso = true;
        }
        // A session's start waits two seconds in the program, while every
        // program's clock goes on; on the test's clock the wait would move
        // this program's clock alone (a late joiner's race clock would run
        // ahead of its host's), so it counts its passes instead.
        if (pasos) s.EsperaInicioSesion = false;
        s.Conexion.ClavePartida = clave;
        if (!llavero.empty()) {
            s.GuardarSecretoRegreso = [&llavero](const std::string& partida, const std::string& secreto) {
                GrabarSecretoRegresoEn(llavero, partida, secreto);
            };
            s.SecretoRegreso = [&llavero](const std::string& partida) {
                return SecretoRegresoDe(plat::IniFile(llavero), partida);
            };
        }
        if (host) {
            auto poner = [&](char letra, int& campo) {
                if (minutos.count(letra)) campo = minutos[letra];
            };
            poner('p', s.TiempoPractica);
            poner('q', s.TiempoClasificacion);
            poner('g', s.TiempoCarrera);
            poner('f', s.TiempoFinCarrera);
            poner('v', s.VueltasCarrera);
            poner('P', s.VueltasPractica);
            poner('Q', s.VueltasClasificacion);
            if (minutos.count('j')) s.Partida.MaxJugadores = std::max(1, minutos['j']);
        }
        // On the test's clock a client connects at its first step, not as
        // its process happens to start: the host's frames before that step
        // never find it, however fast or slow the start was.
        if (pasos && join) {
            pollfd p{0, POLLIN, 0};
            while (::poll(&p, 1, -1) < 0 && errno == EINTR) {
            }
        }
        if (!s.IniciarConexion(host)) {
            if (join) Decir("rechazado enlace");
            Decir("cerrado");
            codigo = 1;
        } else {
            size_t chatVisto = 0;
            uint32_t antes = plat::GetTicks();
            VigiaLag vigia;
            int seguido = 0, seguir = 0;  // a car followed frame by frame, and for how many frames
            auto recibido = s.Conexion.OnMensajeRecibido;
            s.Conexion.OnMensajeRecibido = [&vigia, recibido](TQNBEquipo& e, const std::string& t, uint16_t l) {
                vigia.Mensaje(t, plat::GetTicks());
                if (recibido) recibido(e, t, l);
            };
            // The own car's number once it is in the game (0 while a client joins).
            int numero = 0;
            bool pedido = false, condujo = false;
            std::string rechazo;
            // The host found no place for its car and said so: the program
            // left the game, to choose another.
            s.Partida.IrAPartidas = [&rechazo] { rechazo = "lleno"; };
            auto propioAhora = [&]() -> TCoche* {
                // The car can go (a host that leaves takes it away): it is looked up by number.
                for (TCoche* c : s.ListaCoches)
                    if (c->IDCoche == numero && c->Local) return c;
                return nullptr;
            };
            // "listo" once the car is in the game: a host's at once, a
            // client's once the host's frames carry it (a car the host
            // refused, its places full, never comes back).
            bool listo = false;
            auto entrar = [&](TCoche& coche) {
                coche.RetrasoSalida = 0;
                // A person never leaves his box by himself.
                if (enGaraje) coche.Bot = false;
                if (host) s.sb_PracticaClick();
                numero = coche.IDCoche;
            };
            auto decirListo = [&] {
                if (listo || numero == 0) return;
                const TCoche* c = nullptr;
                for (const TCoche* k : s.ListaCoches)
                    if (k->IDCoche == numero && k->Local) c = k;
                if (!host && (!c || !c->Red.EnServidor)) return;
                listo = true;
                Decir("listo " + std::to_string(numero));
                // More bots of the host's.
                for (int k = 1; host && k <= bots; ++k)
                    if (TCoche* b = s.UnirJugador(nombre + "B" + std::to_string(k), true)) b->RetrasoSalida = 0;
            };
            if (host) {
                TCoche* propio = s.UnirJugador(nombre, true);
                if (propio) entrar(*propio), decirListo();
                else rechazo = "numero";
            }
            // A client's join, a step at each frame: the host's settings and
            // cars come first, then the number it gives; the car goes in
            // only with a number from the host.
            auto unirse = [&] {
                s.AtenderRed(static_cast<int>(plat::GetTicks() - antes));
                antes = plat::GetTicks();
                rechazo = UnionRechazada(s, pedido);
                if (!rechazo.empty()) return;
                if (!pedido && s.TipoSesion != SesionNinguna) {
                    s.PedirNumeroAlServidor(nombre);
                    pedido = true;
                } else if (pedido && s.Partida.NumeroAsignado > 0) {
                    const int n = s.Partida.NumeroAsignado;
                    if (n > 99) {
                        rechazo = "numero";
                        return;
                    }
                    // The host hands an out driver of this name his number
                    // back: his old car goes here meanwhile, as the players
                    // page does it.
                    if (TCoche* viejo = CochesPorID[static_cast<size_t>(n)]) {
                        if (viejo->Local || viejo->Nombre != rtl::UpperCase(nombre) || viejo->EstadoRedCoche != RedFuera) {
                            rechazo = "numero";
                            return;
                        }
                        std::erase(s.ListaCoches, viejo);
                        viejo->RetirarCoche();
                    }
                    // A name already listed is the host's to judge (a driver
                    // back from a dead program takes his old place): a refused
                    // car comes back taken out.
                    TCoche& coche = s.Partida.CrearCocheLocal(n, nombre, true);
                    s.UnirJugador(coche);
                    entrar(coche);
                }
            };
            int sesion = -1, fase = -1, vueltas = 0, esperaLuces = 0, udp = -1, paradas = 0;
            uint64_t juezVisto = 0;  // lines of the host's judge said
            // Each remote car's hold on a host: since when (its clock, ms) and the longest.
            std::map<int, std::pair<uint32_t, uint32_t>> retenciones;
            double desgastadaEn = 0;  // the race whose start took the wear (minus the session outside a race)
            bool enBox = false;       // the own car stood at its box last frame
            bool retirado = false;    // the own car is out of the session (retired, out of fuel)
            bool enParrilla = false;  // the person took his place on this race's grid
            auto tick = [&] {
                const uint32_t ahora = plat::GetTicks();
                int lag = static_cast<int>(ahora - antes);
                antes = ahora;
                for (int k = 0; k < rapidez && s.Conexion.Activo; ++k) {
                    int paso = lag;
                    s.FotogramaExtra = k > 0;
                    s.DXTimerTimer(paso);
                    for (const std::string& l : vigia.Fotograma(s, plat::GetTicks())) Decir(l);
                    if (seguir > 0) {
                        --seguir;
                        Decir(TextoPosicion(s, seguido, vigia, plat::GetTicks()));
                    }
                }
                s.FotogramaExtra = false;
                if (host) {
                    for (const TCoche* c : s.ListaCoches) {
                        if (c->Local) continue;
                        auto& [desde, mayor] = retenciones[c->IDCoche];
                        if (!s.Partida.Retenido(c->IDCoche)) desde = 0;
                        else if (desde == 0) desde = std::max(ahora, 1u);
                        else mayor = std::max(mayor, ahora - desde);
                    }
                    // A car gone takes its holds with it: its number may come back on another.
                    std::erase_if(retenciones, [&](const auto& r) {
                        return std::none_of(s.ListaCoches.begin(), s.ListaCoches.end(),
                                            [&](const TCoche* c) { return c->IDCoche == r.first && !c->Local; });
                    });
                }
                for (; chatVisto < s.Partida.ListaChat.size(); ++chatVisto) Decir("chat " + s.Partida.ListaChat[chatVisto].Texto);
                chatVisto = std::min(chatVisto, s.Partida.ListaChat.size());
                for (const std::string& l : s.Partida.RegistroNuevo(juezVisto)) Decir(l);
            };
            // While the race waits on its grid, a client asks the host for
            // the lights once a second when every car is placed, as a
            // player's grid phase does: the bot has no grid phase of its own.
            // A person goes to the grid once a race is set, as "jugar" does;
            // one who joins a race under way goes to his pit box, as "jugar"
            // puts him there, and stands in it.
            auto irAParrilla = [&] {
                if (s.TipoSesion != SesionCarreraEnCurso) enParrilla = false;
                if (!humano || enParrilla || s.TipoSesion != SesionCarreraEnCurso) return;
                TCoche* c = nullptr;
                for (TCoche* k : s.ListaCoches)
                    if (k->IDCoche == numero && k->Local) c = k;
                if (!c) return;
                enParrilla = true;
                c->Bot = false;
                if (c->EstadoRedCoche == RedNoColocado && !s.EnPantallaCarrera && !sinParrilla)
                    s.EntrarEnPista(s.InicioCarrera != 0);
            };
            // A driver who joins a race under way (or comes back to it)
            // starts from his box, as the program's "jugar" puts him in the
            // pit lane: the bot would wait on a grid whose lights are over.
            auto salirDelBox = [&] {
                if (s.TipoSesion != SesionCarreraEnCurso || s.InicioCarrera == 0) return;
                TCoche* c = nullptr;
                for (TCoche* k : s.ListaCoches)
                    if (k->IDCoche == numero && k->Local && k->Bot && !k->Retirado && k->EstadoRedCoche == RedNoColocado)
                        c = k;
                if (!c || c->Vueltas > s.VueltasCarrera) return;
                c->ColocarEnSalida(true);
                if (c->EstadoRedCoche != RedNoColocado) s.Red->AcumularSubTrama(true, c->CrearTramaEstado(), false);
            };
            auto pedirLuces = [&] {
                if (host || s.TipoSesion != SesionCarreraEnCurso || s.InicioCarrera != 0 ||
                    s.FaseCarrera != FaseFueraDePista || ++esperaLuces < 60)
                    return;
                esperaLuces = 0;
                if (std::all_of(s.ListaCoches.begin(), s.ListaCoches.end(),
                                [](const TCoche* c) { return c->EstadoRedCoche > RedNoColocado; }))
                    s.EnviarControl(MensajeSemaforo);
            };
            auto decirSesion = [&] {
                if (listo && (s.TipoSesion != sesion || s.FaseCarrera != fase)) {
                    sesion = s.TipoSesion;
                    fase = s.FaseCarrera;
                    Decir("sesion " + std::to_string(sesion) + " fase " + std::to_string(fase));
                }
            };
            s.AlCerrarDialogos = decirSesion;
            auto contar = [&] {
                decirSesion();
                const int porUDP = s.Conexion.DatosPorUDP();
                if (listo && join && porUDP != udp) Decir("udp " + std::to_string(udp = porUDP));
                TCoche* coche = propioAhora();
                if (coche && coche->EstadoRedCoche == RedConduciendo) condujo = true;
                // A client's car the host took out before it ever drove, with
                // the program still in the game, was refused there for its
                // name (one refused for want of a place leaves the game).
                if (!coche && join && !condujo && s.Conexion.Activo) rechazo = "nombre";
                if (listo && coche && coche->Vueltas != vueltas) {
                    vueltas = coche->Vueltas;
                    Decir("vueltas " + std::to_string(vueltas));
                }
                if (listo && coche && coche->ParadasBoxes != paradas) {
                    paradas = coche->ParadasBoxes;
                    Decir("paradas " + std::to_string(paradas));
                }
                if (listo && coche && enBox && !coche->ParadoEnBox)
                    Decir("parada " + std::to_string(std::llround(coche->TiempoParada * rtl::MSecsPerDay)));
                enBox = coche && coche->ParadoEnBox;
                if (listo && coche && coche->Retirado != retirado)
                    Decir(std::string("retirado ") + ((retirado = coche->Retirado) ? "1" : "0"));
                // Worn tyres from the race's start, once it is under way
                // (or from a practice's or qualifying's first drive).
                const bool fuera = desgasteSiempre && (s.TipoSesion == SesionPracticas || s.TipoSesion == SesionClasificacion);
                const double marca = fuera ? -s.TipoSesion : s.InicioCarrera;
                if (desgaste >= 0 && coche && ((s.TipoSesion == SesionCarreraEnCurso && s.InicioCarrera != 0) || fuera) &&
                    desgastadaEn != marca && coche->EstadoRedCoche == RedConduciendo) {
                    desgastadaEn = marca;
                    coche->DesgasteRuedas.fill(desgaste);
                }
            };
            // One frame of the program.
            auto fotograma = [&] {
                if (numero == 0) {
                    unirse();
                    decirListo();
                    return;
                }
                salirDelBox();
                tick();
                decirListo();
                contar();
                irAParrilla();
                pedirLuces();
            };
            std::string pendiente, linea;
            double sordoHasta = 0;  // until then every datagram that comes is lost
            int perdidos = 0;
            bool sigue = rechazo.empty();
            auto atender = [&](const std::string& orden) {
                if (orden == "foto") {
                    for (const TCoche* c : s.ListaCoches)
                        Decir("coche " + std::to_string(c->IDCoche) + " " + (c->Local ? "1" : "0") + " " +
                              std::to_string(static_cast<int>(c->X)) + " " + std::to_string(static_cast<int>(c->Y)) +
                              " " + std::to_string(c->EstadoRedCoche) + " " +
                              (c->TiempoSalto < 1 && c->TiempoLAG < 1 ? "1" : "0"));
                    Decir("fin foto");
                } else if (orden == "camara") {
                    // The car the view follows: whether it is shown, racing and out.
                    const TCoche* c = s.SpriteCamara;
                    Decir(c ? "camara " + std::to_string(c->IDCoche) + " visible " + (c->Visible ? "1" : "0") + " estado " +
                                  std::to_string(c->EstadoRedCoche) + " fuera " +
                                  (c->Retirado || c->EstadoEspecial ? "1" : "0")
                            : std::string("camara -"));
                } else if (orden.rfind("captura ", 0) == 0) {
                    Decir(Captura(s, *circuito, orden.substr(8)) ? "captura hecha" : "captura fallida");
                } else if (orden.rfind("seguir ", 0) == 0) {
                    std::sscanf(orden.c_str() + 7, "%d %d", &seguido, &seguir);
                } else if (orden == "tabla") {
                    for (const std::string& l : TablaPartida(s)) Decir(l);
                } else if (orden == "salidas") {
                    for (const std::string& l : SalidasPartida(s)) Decir(l);
                    Decir("fin salidas");
                } else if (orden == "posiciones") {
                    for (const std::string& l : PosicionesPartida(s)) Decir(l);
                    Decir("fin posiciones");
                } else if (orden == "torre") {
                    Decir("torre " + TextoTorreCarrera(s.ListaCoches));
                } else if (orden == "informe") {
                    for (const std::string& l : InformePartida(s)) Decir(l);
                    Decir("fin informe");
                } else if (orden == "html") {
                    for (const std::string& l : InformeCompletoPartida(s)) Decir(l);
                    Decir("fin html");
                } else if (orden.rfind("sordo ", 0) == 0) {
                    sordoHasta = plat::Now() + std::max(0, std::atoi(orden.c_str() + 6)) / rtl::MSecsPerDay;
                } else if (orden.rfind("enlace ", 0) == 0) {
                    plat::net::EnlacePobre e;
                    int perdida = 0;
                    std::sscanf(orden.c_str() + 7, "%d %d %d", &perdida, &e.RetrasoMin, &e.RetrasoMax);
                    e.Perdida = std::clamp(perdida, 0, 100) / 100.0;
                    e.Semilla = semilla;
                    plat::net::PonerEnlacePobre(e);
                } else if (orden.rfind("apagon ", 0) == 0) {
                    const int ms = std::max(0, std::atoi(orden.c_str() + 7));
                    plat::net::Apagon(static_cast<uint32_t>(ms));
                    sordoHasta = plat::Now() + ms / rtl::MSecsPerDay;
                } else if (orden.rfind("atasco ", 0) == 0) {
                    plat::net::AtascoTcp(static_cast<uint32_t>(std::max(0, std::atoi(orden.c_str() + 7))));
                } else if (orden == "perdidas") {
                    Decir("perdidas " + std::to_string(plat::net::DatagramasPerdidosEnlace()));
                } else if (orden.rfind("rapidez ", 0) == 0) {
                    rapidez = std::clamp(std::atoi(orden.c_str() + 8), 1, 10);
                } else if (orden == "trafico") {
                    Decir(TextoTrafico(s.Conexion));
                } else if (orden == "juez") {
                    const PartidaRed& j = s.Partida;
                    std::string l = "juez " + std::to_string(j.PasosImposibles) + " " + std::to_string(j.PosicionesRetenidas) +
                                    " " + std::to_string(j.TiemposRechazados) + " " + std::to_string(j.ParesApartados);
                    for (uint64_t m : j.PasosImposiblesPor) l += " " + std::to_string(m);
                    Decir(l);
                } else if (orden == "retenciones") {
                    for (const auto& [coche, r] : retenciones)
                        Decir("retencion " + std::to_string(coche) + " " + std::to_string(r.second) + " " +
                              (r.first ? "1" : "0"));
                    Decir("fin retenciones");
                } else if (orden == "lag") {
                    Decir("marcas " + std::to_string(vigia.MarcasConTramas) + " " + std::to_string(vigia.Observados));
                } else if (orden.rfind("chat ", 0) == 0) {
                    if (numero) s.Partida.EnviarLineaChat(numero, orden.substr(5));
                } else if (orden == "salir") {
                    s.Partida.AbandonarPartida(false);
                    sigue = false;
                } else if (orden == "fin") {
                    sigue = false;
                } else if (pasos && orden.rfind("paso", 0) == 0) {
                    int n = 1, ms = 15;
                    std::sscanf(orden.c_str() + 4, "%d %d", &n, &ms);
                    for (int k = 0; k < n && rechazo.empty() && s.Conexion.Activo; ++k) {
                        pasos->Advance(static_cast<uint32_t>(std::clamp(ms, 1, 60000)));
                        plat::net::RetenerEntrada(plat::Now() <= sordoHasta);
                        if (plat::Now() <= sordoHasta) {
                            perdidos += PerderDatagramas();
                        } else if (sordoHasta > 0) {
                            Decir("perdidos " + std::to_string(perdidos));
                            sordoHasta = 0;
                            perdidos = 0;
                        }
                        fotograma();
                    }
                    if (rechazo.empty() && s.Conexion.Activo) Decir("hecho");
                }
            };
            while (sigue && rechazo.empty() && s.Conexion.Activo) {
                if (pasos) {
                    // Nothing moves until the test says so.
                    if (!LineaDisponible(pendiente, linea)) {
                        pollfd p{0, POLLIN, 0};
                        ::poll(&p, 1, -1);
                        continue;
                    }
                    atender(linea);
                    continue;
                }
                fotograma();
                while (sigue && rechazo.empty() && LineaDisponible(pendiente, linea)) atender(linea);
                // A frame of 15 ms on the program's clock.
                std::this_thread::sleep_for(std::chrono::microseconds(15000 / reloj));
            }
            s.AlCerrarDialogos = nullptr;
            if (numero == 0 && join && rechazo.empty()) rechazo = UnionRechazada(s, pedido);
            if (!rechazo.empty()) {
                Decir("rechazado " + rechazo);
                codigo = 1;
            }
            Decir("cerrado");
        }
    }
    circuito.reset();
    if (!temporal.empty()) std::filesystem::remove_all(temporal, ec);
    plat::SetClock(nullptr);
    return codigo;
}
