#pragma once
// The small rules of the menu pages, apart from their controls: the
// type-ahead, the circuit previews and their scrolling, the roster paging,
// the profile text fields and when a created game's port is checked.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The type-ahead: a key 1000 ms or more after the last one starts a new text.
struct Busqueda {
    std::string Texto;
    uint32_t Tick = 0;
};
inline constexpr uint32_t PausaBusquedaMs = 1000;
void TeclearBusqueda(Busqueda& b, char c, uint32_t ahora);
// The first entry whose beginning, upper-cased, is `texto`; -1 when none.
int PrimeraCoincidencia(const std::vector<std::string>& lista, const std::string& texto);

// The first of the five previews that puts circuit `indice` in the middle.
int PrimerCircuitoCentrado(int indice, int total);
// The catalogue entries the five previews show.
std::array<int, 5> IndicesVistaPrevia(int primer, int total);
// The previews scrolled by five to the right (paso > 0) or left.
int DesplazarCircuitos(int primer, int paso, int total);

// The first profile of the six roster rows after a page to the right or left.
int PaginarPerfiles(int primer, int total, bool derecha);
// The first row that keeps the profile at `indice` on the six rows.
int PrimerPerfilVisible(int indice, int total);

// One step through a list that wraps round at both ends; an entry not
// found (-1) steps to the last going left and to the first going right.
int PasoCiclico(int indice, int total, int paso);

// Team and initials: no "?", "&", ":", "/", "+", "|", nor the marks the
// profile and network texts use ("=", "$", "@", "\xC7", "#", "\xAC", "%"),
// control characters or bytes 250..255; "-" becomes "_".
std::string LimpiarTextoPerfil(std::string_view texto);
// The race number as typed: its integer text, "1" when it is none.
std::string NumeroPerfil(std::string_view texto);

// The port of a game published on the web is checked unless the setting
// says no, when no player ever joined, the port changed or the last
// connection lies more than 30 days from now either way (day fractions).
bool ComprobarPuertoNecesario(bool comprobar, bool nuncaHaConectado, std::string_view ultimoPuerto,
                              std::string_view puerto, double ultimaConexion, double ahora);

// One step through a list without wrapping round: the new index, or -1 when
// nothing moves (at either end, or going left from an entry not found;
// going right from one not found takes the first).
int PasoSinVuelta(int indice, int total, int paso);

// The garage's session bar marks the session in progress: practice (2),
// qualifying (3) or race (4); a finished race (5) still marks the race only.
bool SesionMarcada(int sesion, int tipoSesion);
