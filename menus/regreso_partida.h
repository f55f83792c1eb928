#pragma once
// The rejoin secret a host gave this program's team for its game, kept for
// a program that comes back after a crash: in a file of the player's own
// beside his profiles (only he may read it), one game at a time (the last
// one joined), and bound to this machine and to the game's address, so
// that the file copied elsewhere or the secret shown to another host
// proves nothing.
#include <filesystem>
#include <string>

#include "menus/contexto_menus.h"

namespace plat {
class IniFile;
}

// The file, in the base folder.
inline constexpr const char* kFicheroRegreso = "Regreso.ini";

// False when the file could not be written (the player is told, as with
// every profile write) or the secret is no secret a host gives.
bool GrabarSecretoRegreso(const ContextoMenus& ctx, const std::string& partida, const std::string& secreto);
// The secret kept for the game at that address; "" when none is.
std::string LeerSecretoRegreso(const ContextoMenus& ctx, const std::string& partida);

// The same in any file of the player's (the runners keep one of their own),
// saved as a profile is, without a word to the player.
bool GrabarSecretoRegresoEn(const std::filesystem::path& fichero, const std::string& partida, const std::string& secreto);
void EscribirSecretoRegreso(plat::IniFile& ini, const std::string& partida, const std::string& secreto);
std::string SecretoRegresoDe(const plat::IniFile& ini, const std::string& partida);
