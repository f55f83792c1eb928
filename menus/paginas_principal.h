#pragma once
// The menu pages of the main form: the page control with its eight pages
// and the controls of the intro, menu, circuits and players pages (the
// garage page gets the few controls the page moves and the race start
// need until its own page is built). Made before the main form's creation
// lays the controls out; every handler is bound here.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "menus/contexto_menus.h"

class TF_Principal;
class SesionPrincipal;

void CrearPaginasMenu(TF_Principal& f);

// A colour of the skin file, "RRGGBB" as it writes them.
int32_t ColorSkin(const TF_Principal& f, const char* seccion, const char* clave, const char* defecto);

// Makes the weekend's session when a circuit is first loaded; the race
// screen installs its own (the plain session draws nothing).
inline std::function<std::shared_ptr<SesionPrincipal>(TF_Principal&)> FabricaSesion;
// The weekend's session, made (by `FabricaSesion` when set) the first time it
// is needed: the first circuit load, or the creation of an online game.
SesionPrincipal& SesionJuegoMenus(TF_Principal& principal);

// The session lengths the form holds (laps and minutes of each session)
// as the weekend's session keeps them.
void ValoresSesionDeForma(const TF_Principal& f, SesionPrincipal& s);

// Every car of the session taken off (a new weekend's roster follows).
void QuitarCochesSesion(SesionPrincipal& s);

// The player `nombre` (upper case) as the only chosen driver, its profile
// made when missing; the roster's cars follow from the page. A profile that
// could not be made (its message shown) leaves no player chosen.
enum class PerfilUnico { Existente, Creado, NoCreado };
PerfilUnico ElegirPerfilUnico(TF_Principal& principal, const std::string& nombre);

// What the profile and catalogue routines read of the form: the message
// box, the screen state that silences it, the current bot set.
ContextoMenus ContextoPaginas(const TF_Principal& f);

// Puts the driver `nombre` on display: this instance's car of that name in
// the session, else the profile car loaded with it (a human's circuit
// records too). Nothing without a profile car.
void MostrarPerfilDe(TF_Principal& f, const std::string& nombre, bool bot);

// The ghost laps of the circuit in play listed again, its reference ghost
// reloaded from what is left.
void RecargarVueltasFantasma(TF_Principal& f);
