#pragma once
// Player and bot profiles: "Jugadores/<name>.ini" and
// "Bots/<set>/<name>.ini". Reading fills the car's fields (a missing file or
// key gives its default); writing stores the groups marked changed. Every
// routine returns true when the work was done or there was nothing to do.
// A profile holds the player's web password digest, so the file is written
// atomically and readable by its owner only.
#include <string>

#include "menus/contexto_menus.h"

class TCoche;

// The profile's data path of the car's driver; empty when the name is not a
// bare file name (nothing is read or written then).
std::string RutaPerfil(const TCoche& coche, const ContextoMenus& ctx);

bool CargarPerfil(TCoche& coche, const ContextoMenus& ctx);
bool GrabarPerfil(TCoche& coche, const ContextoMenus& ctx);
bool GrabarImagenesPerfil(TCoche& coche, const ContextoMenus& ctx);
// Saved configuration slot 1..6.
bool GrabarPerfilGuardado(TCoche& coche, int slot, const ContextoMenus& ctx);
