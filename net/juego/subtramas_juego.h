#pragma once
// The sub-frames of a game frame that the car does not build itself (chat,
// records, grid number, the car's description, vote, removal, Race
// Control), the length of each kind and the control-message codes.
#include <string>
#include <string_view>

#include "engine/coche/subtramas_coche.h"

class TCoche;

enum : int {
    SubTramaRelleno = 1,
    SubTramaChat = 3,
    SubTramaEstadisticas = 10,
    SubTramaParrilla = 11,
    SubTramaCoche = 12,
    SubTramaVoto = 13,
    SubTramaQuitar = 14,
    SubTramaControlCarrera = 15,
    SubTramaUltima = 16,
};

enum : int {
    MensajeMaster = 101, MensajeSinCircuito = 102, MensajeOpciones = 103, MensajeCircuitoAjeno = 104,
    MensajeVersion = 106, MensajeLuces = 107, MensajePedirCoche = 108, MensajePedirColocacion = 109,
    MensajeInicioCarrera = 110, MensajePedirNumero = 111, MensajeNumero = 112, MensajePedirImagen = 114,
    MensajeImagen = 115,
    // Host to a team that joins a race under way: every car's laps, timing
    // lines, finish and out state (programs that do not know it ignore it).
    MensajeEstadoCarrera = 116,
    // Host to all when a driver is back by proof: what his old car ran this
    // weekend, for his new car on every program (ignored by those that do
    // not know it).
    MensajeFinDeSemana = 117,
    // Host to a team whose car finds no place, before the car's removal:
    // the car and how many drivers hold the places, so that its player
    // reads the game is full (ignored by programs that do not know it).
    MensajeSinSitio = 118,
    // Host to a team that joins or comes back: the game's comment and banner
    // as the web list shows them, which a client that takes the game over
    // lists it with (ignored by programs that do not know it).
    MensajeComentario = 119,
    // Host to all once its race finished, and to a team that joins then:
    // the moment it finished and the circuit's name on the host, so that
    // every program's report of the race carries the host's (ignored by
    // programs that do not know it).
    MensajeFinCarrera = 120,
    // Host to all: a car's lap (its number) ran through the host's stall,
    // no best lap nor record, on every program as on the host's (ignored
    // by programs that do not know it).
    MensajeSinRecord = 121,
    // Host to all, for every lap it takes: how long the car stood at its
    // box on it (none: no stop), as the host timed it, which every
    // program's report marks that lap with (ignored by programs that do
    // not know it).
    MensajeParada = 122,
    // Host to a team that joins or comes back on a new link: every car
    // whose program has left (its team id may be another program's by
    // now), so that a client that takes the game over owns no car to the
    // id's next holder though it never saw its first holder go (ignored by
    // programs that do not know it).
    MensajeIdos = 123,
};

// The own program version as the host announces it (x 100) and a car carries it.
inline constexpr int kVersionJuego = 112;
inline constexpr const char* kTextoVersion = "1.12C";
// The mark between the driver name and the sponsor nick of a description.
inline constexpr const char* kMarcaPatrocinio = "\xC7\xC7";

// A kind character and the car number, both coded.
std::string CabeceraSubTrama(int tipo, int coche);
// A control message: its code then the body.
std::string MensajeControl(int codigo, std::string_view cuerpo = {});

// How many characters of `resto` (which starts with the car character) the
// sub-frame of `tipo` takes, car character included; 0 when it is cut short
// or its kind is not a kind (the rest of the frame is then dropped).
size_t LongitudConCoche(int tipo, std::string_view resto);

// A peer's text as it may be shown or printed: without control characters
// (C0, DEL, and the five bytes Windows-1252 leaves undefined, which stand
// for C1 controls), so no text of a peer drives a terminal or a screen.
std::string SinControles(std::string_view texto);

// A peer's own name as the program's notices carry it: quoted (the quotes
// tell it is the peer's text, not the program's), without control
// characters, cut to the length of a team name.
inline constexpr size_t kMaxNombrePar = 15;
std::string NombreDePar(std::string_view nombre);

// A free text for a field of a frame: the separators of the frame grammar
// ("==", "||", "$$", "@@", "\xC7\xC7", "&&", "##") taken out, with the
// control characters and a trailing half of a separator.
std::string LimpiarCampo(std::string_view texto);

// A typed chat line as it can travel: every "$$" (its end mark) removed, no
// "$" at its end (it would join the mark), no control characters;
// everything else as typed.
std::string LimpiarChat(std::string_view texto);

// Builders.
std::string TramaChat(int coche, std::string_view texto);
std::string TramaParrilla(int coche, int numero);
std::string TramaVoto(int coche, char letra);
std::string TramaQuitar(int coche, char motivo);
std::string TramaControlCarrera(int coche, int codigo);
// Sub-frame 10 of a car's per-circuit records.
std::string TramaEstadisticas(const TCoche& coche);

// A car's full description (sub-frame 12, kind and car included).
std::string DescribirCoche(TCoche& coche);

// What a description carries, read back. False when it is cut short or its
// fixed part does not hold.
struct DescripcionCoche {
    int EstadoRed = 0, Vueltas = 0, ClaveOrden = 0, Equipo = 0;
    double MejorPracticas = 0, MejorClasificacion = 0, MejorCarrera = 0;
    std::string Version, Firma, Digesto;
    double Parcial1 = 0, Parcial2 = 0, Parcial3 = 0;
    int VueltasLider = 0, ContadorSesion = 0, Penalizaciones = 0, Paradas = 0, Rank = 0;
    bool Bot = false;
    std::string Nombre, Patrocinio;
    std::string DatosJugador;  // the payload of a sub-frame 8, up to its "@@"
};
bool LeerDescripcion(std::string_view carga, DescripcionCoche& d);
