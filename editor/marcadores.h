#pragma once
// The markers the view draws over the circuit picture: their names and
// numbering, the labels of the car markers, the strips they take their
// frames from, and the view's scrolling at the screen edges.
#include <string>

// [Configuracion] LimiteJugadores as the editor uses it: the position tables
// hold 99 places, so the limit is held to 1..99.
int LimiteEditor(int limiteJugadores);

// Car marker n (1-based) over a player limit L: grid slot, pit box or
// time-trial start, with the index inside its table (1-based).
enum class TipoPlaza { Parrilla, Box, Contrarreloj };
struct TPlaza {
    TipoPlaza Tipo;
    int Indice;
};
TPlaza PlazaDeMarcador(int n, int limite);
// 2L + 8 car markers.
int NumeroMarcadoresCoche(int limite);

// Names of the marker controls.
std::string NombreCoche(int n);
std::string NombreMecanicos(int n);
std::string NombreComisario(int n);
std::string NombreSemaforo(int n);
std::string NombreObjeto(int n);

// The label drawn on a car marker and where: "01", "Box1", and a time-trial
// start's word of the player's language with its number ("Ctr01").
struct TEtiquetaCoche {
    std::string Texto;
    int X, Y;
};
TEtiquetaCoche EtiquetaCoche(const TPlaza& plaza, const std::string& contrarreloj);
// The crew marker of a box stands this far up and left of its car.
constexpr int DesplazamientoMecanicos = -32;

// Frame k of a sheet of `columnas` cells per row: its cell.
struct TCeldaHoja {
    int Columna, Fila;
};
inline TCeldaHoja CeldaHoja(int k, int columnas) { return {k % columnas, k / columnas}; }

// Edge scrolling: the new picture offset (left or top) for a cursor at
// `cursor` on a view `vista` pixels long over a picture `imagen` long. The
// offset stays in [vista - imagen, 0]; towards the start it moves only while
// it is below -1.
struct TScroll {
    int Velocidad = 12;  // [Editor] VelocidadScroll
    int Marco = 25;      // [Editor] MarcoScroll
};
int DesplazarBorde(int offset, int cursor, int vista, int imagen, const TScroll& scroll);
