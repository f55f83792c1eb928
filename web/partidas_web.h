#pragma once
// The online games the web service lists: the list reply read into games
// (records of 40 "#"-ended fields, each record ended by "$@#"), how a row
// shows a game, the sorts, the scroll bounds and the player search.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>


struct TPartidaOnline {
    std::string TituloCircuito, Sesion, DireccionIP;
    int16_t Jugadores = 0, Bots = 0;
    std::string Servidor, Comentario;
    // The list says only whether the game has a password; the host checks it.
    std::string Clave;
    std::string Circuito, EnlaceCircuito, ListaJugadores;
    int16_t MaxJugadores = 0;
    bool AdmiteNuevos = false;
    int16_t Version = 0;
    bool PorVotacion = false;
    std::string Idioma, SubVersion;
    bool Arcade = false, Colisiones = false, SetUpsBloqueados = false;
    bool Campo20 = false;
    bool Campeonato = false;
    std::string Campo22;
    int16_t Meteo = 0;
    std::string Campo24;
    int32_t Campo25 = 0;
    bool DesgasteRuedas = false, ConsumoGasolina = false;
    int16_t VueltasPractica = 0, TiempoPractica = 0, VueltasClasificacion = 0, TiempoClasificacion = 0,
            VueltasCarrera = 0;
    std::string Banner;
    bool ExigeValidacion = false;
    std::string TextoValidacion, URLValidacion, URLRegistro, URLAvisoPiloto;
    bool ClaveMD5 = false;
    std::string URLResultados;

    bool Protegida() const { return !Clave.empty(); }
};

// The program's version as the list carries it (1.12 times 100) and its build letter.
inline constexpr int16_t VersionLista = 112;
inline constexpr const char* SubVersionLista = "C";

// What a list reply gave.
struct TListaLeida {
    enum class Tipo { SinRespuesta, Aviso, SinPartidas, Lista } Resultado = Tipo::SinRespuesta;
    std::vector<TPartidaOnline> Partidas;
    bool RegistroErroneo = false;   // m45: a broken record stopped the reading
    std::optional<std::string> Cabecera;  // for the reply header's reader
    std::string Aviso, Enlace;      // an update notice and its http(s) link
};
TListaLeida LeerListaPartidas(const std::string& respuesta);
// Reads the record that starts at `pos` of the list body and moves `pos`
// past it; false (`pos` as it was) when a number field is not a whole
// number. Each record costs its own length, so a long list reads in one pass.
bool LeerRegistroPartida(std::string_view cuerpo, size_t& pos, TPartidaOnline& partida);
// Removes "<...>" stretches while the first "<" stands before the first ">".
std::string QuitarEtiquetas(std::string comentario);

// Row texts: "3/5/08" and "1.12-C".
std::string TextoJugadoresFila(const TPartidaOnline& p);
std::string TextoVersion(const TPartidaOnline& p);
// The game can be entered: places left, new players let in, our version.
bool PartidaAbierta(const TPartidaOnline& p);
// The row colour's skin key in [Conexion].
std::string ClaveColorFila(const TPartidaOnline& p, bool elegida);
// The language picture: "paises/<code>.gif" for a code of two or three
// lower-case letters whose picture exists, else "paises/xx.gif".
std::string ImagenIdioma(const std::string& idioma, bool (*existe)(const std::string& rel));

enum class TColumnaPartidas { Circuito, Sesion, Jugadores, Servidor, Comentario, Version };
void OrdenarPartidas(std::vector<TPartidaOnline>& lista, TColumnaPartidas columna, bool descendente);
// The last first row the table may scroll to (22 rows show).
inline constexpr int FilasPartidas = 22;
int UltimaPrimeraPartida(size_t partidas);
// The first game whose player list holds the text (case-sensitive); -1 when none.
int BuscarJugadorEnPartidas(const std::vector<TPartidaOnline>& lista, const std::string& texto);
