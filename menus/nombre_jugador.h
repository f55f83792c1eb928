#pragma once
// The driver name rule and the making of a new profile from a typed name.
// Names travel in file names, network messages, chat lines and web queries,
// and ghost laps and set-ups keep ten characters of them: a name keeps
// letters, digits and "_" only, at most ten of them, and the names the
// program's own chat lines use are refused.
#include <functional>
#include <string>
#include <string_view>

#include "menus/contexto_menus.h"

class TCoche;

inline constexpr size_t LargoMaximoNombre = 10;

struct NombreRevisado {
    std::string Nombre;   // the cleaned name
    std::string Rechazo;  // the message of a refused name; empty when it is accepted
};

// The typed text trimmed; "?", "&", ":", "/", "+", blanks and "|" dropped;
// "-", "." and "," turned into "_"; anything else but letters, digits and
// "_" dropped; cut to ten. Shorter than two, or "cpu", "error" or the
// private-chat sender in any case, is refused.
NombreRevisado RevisarNombre(std::string_view texto);

// What making a profile needs besides the profile routines.
struct AltaPerfil {
    ContextoMenus Contexto;
    bool VerJugadores = true;  // the page shows the players (else the bots of the set)
    std::string URLBase;       // the web service's base address
    std::string URLSitio;      // the web site of the registration page ("http://host")
    std::string CodigoIdioma;
    // The web service's reply to a GET of the address (already escaped);
    // empty on any failure or time-out.
    std::function<std::string(const std::string& direccion)> PeticionWeb;
    std::function<void(const std::string& texto)> MostrarEspera;
    std::function<void()> OcultarEspera;
    // Opens the registration page (modal).
    std::function<void(const std::string& direccion)> AbrirRegistro;
    // The roster list is read again and the new name is ticked in it.
    std::function<void(const std::string& nombre)> PerfilCreado;
};

// The name edit was left with `texto`: applies the rule, offers the web
// check and makes the profile in `cochePerfil` (named, read, written).
// Returns the name of the new profile; empty when it was refused.
std::string CrearPerfilConNombre(TCoche& cochePerfil, std::string_view texto, const AltaPerfil& alta);

// The address of the web check of a name.
std::string DireccionComprobarNombre(const std::string& urlBase, const std::string& nombre);

namespace plat {
class TComponent;
}

// Wires the page's name edit "te_NombreJugador": a blank is refused (m35)
// and Enter hands the focus to the hidden "e_SetFocus"; leaving the edit
// makes the profile of the name, then empties and hides the edit and calls
// `refrescar` (the page and its car choosers are shown again).
void EnlazarNombreJugador(plat::TComponent& pagina, std::function<TCoche*()> cochePerfil,
                          std::function<const AltaPerfil&()> alta, std::function<void()> refrescar);
