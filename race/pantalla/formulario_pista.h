#pragma once
// The main form's own part of entering and leaving the race screen: the
// race's display mode, the chat edit and the replay panel, the web page
// control, the chat handed back to the garage, and the connection icons.
#include <memory>
#include <string>
#include <vector>

#include "shell/modos_pantalla.h"

class TF_Principal;

// The steps, each at its place in entering or leaving.
enum class PasoFormulario {
    ChatAlEntrar,      // replay panel hidden, the private-chat prefix in the race chat, the chat window hidden
    ResolucionCarrera, // the race's display mode ([Pantalla] MaxAncho)
    Fisica,            // the physics table again; on an online host also the lag constants
    Navegador,         // the page control emptied
    ResolucionMenus,   // the menus' display mode back
    ChatAlSalir,       // the race chat's text handed to the garage chat
    IconosConexion     // the connection pictures and the protocol label
};

// The mode the race uses for [Pantalla] MaxAncho: from 1024 up the current
// one (-1); below, the last of the list, unless a smaller width asks for
// 800 x 600 (from 800) or 640 x 480, which is appended when the last entry
// is not that mode already. The index of the mode to use.
int ModoCarrera(std::vector<std::unique_ptr<TResoluciones>>& modos, int maxAncho);

// The connection picture's skin section, key and default name: a host, a
// client, offline.
struct IconoConexion {
    const char* Seccion;
    const char* Clave;
    const char* Defecto;
};
IconoConexion ElegirIconoConexion(bool enLinea, bool servidor);

// The state of the network the icons show.
struct EstadoConexionPista {
    bool EnLinea = false, Servidor = false;
    bool HayEnlace = false;  // a transport link object and an open session
    bool UDP = false;        // the link in use is UDP
};

// One step on the form; what the form lacks is left out.
void PasoFormularioPista(TF_Principal& f, PasoFormulario paso, const EstadoConexionPista& red = {},
                         int anchoCircuito = 1024, int altoCircuito = 768);
