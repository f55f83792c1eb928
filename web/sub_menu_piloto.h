#pragma once
// The menu of a driver in the grid (statistics, web profile, comparison,
// private chat, and for the host expel, backup host and game master), and
// the menu that copies lines of the game chat.
#include <functional>
#include <string>
#include "platform/core/hook_list.h"

class TF_SubMenu;
class TF_SubMenuChat;
class TCoche;

// What decides which items may be chosen.
struct TSituacionSubMenu {
    bool Activo = false;        // a network session is open
    bool EsServidor = false;    // this instance hosts it
    bool EsMaster = false;      // the local team is the game master
    bool Local = false;         // the chosen car is driven on this computer
    bool Fuera = false;         // the chosen car left the session (race state 4)
    bool Privilegiado = false;  // the local driver passes the privilege check
    bool Propio = false;        // the chosen car is the player's own
};
struct TItemsSubMenu {
    bool VerSesion = true, VerPerfil = true, Comparar = false, Chat = false, Expulsar = false, Reserva = false,
         Master = false;
};
TItemsSubMenu HabilitarSubMenu(const TSituacionSubMenu& s);

// The privilege check: the MD5 of the driver's name equals the digest a
// setting names ([Configuracion] DigestoPrivilegiado; empty = nobody). The
// host still rules on the requests it receives.
bool PilotoPrivilegiado(const std::string& nombre, const std::string& digestoConfigurado);

// What the menu's items do; the main form and the session fill them.
struct TAccionesSubMenu {
    std::function<void(TCoche&)> MostrarEstadisticasPiloto, IniciarChatPrivado, ExpulsarPiloto;
    std::function<void(int32_t equipo)> ElegirServidorReserva, ElegirMaster;
    std::function<void()> MostrarParrilla;
    std::function<TSituacionSubMenu(TCoche&)> Situacion;
    std::function<std::string()> NombreJugador;
};

#define GANCHOS_SUB_MENU(X) \
    X(MostrarEstadisticasPiloto) \
    X(IniciarChatPrivado) \
    X(ExpulsarPiloto) \
    X(ElegirServidorReserva) \
    X(ElegirMaster) \
    X(MostrarParrilla) \
    X(Situacion) \
    X(NombreJugador)
HOOK_LIST(TAccionesSubMenu, GANCHOS_SUB_MENU);
TAccionesSubMenu& AccionesSubMenu();

// The chosen car (set by the grid's context menu before showing).
void ElegirCocheSubMenu(TF_SubMenu& menu, TCoche* coche);
void PrepararSubMenu(TF_SubMenu& menu);

// The game chat's lines (its store) for "copiar todo", and the row clicked.
std::function<std::vector<std::string>()>& LineasChatPartida();
void FilaSubMenuChat(TF_SubMenuChat& menu, const std::string& fila);
void PrepararSubMenuChat(TF_SubMenuChat& menu);
