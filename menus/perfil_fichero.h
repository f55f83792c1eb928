#pragma once
// Opening and saving one profile file: the guards shared by every writer, and
// the save that keeps the file private to its owner.
#include <filesystem>
#include <functional>
#include <string>

#include "menus/contexto_menus.h"
#include "platform/core/ini_file.h"

class TCoche;

// The writers write nothing (and succeed) on the race screen, for an empty
// name, for a car driven elsewhere, or while the AI lap is being recorded.
bool PerfilNoSeGraba(const TCoche& coche, const ContextoMenus& ctx);

// Opens the profile at `ruta`, lets `escribir` change it and saves it once,
// atomically and with owner-only access. False (and m3 shown) when the file
// cannot be read or written, or is read-only; the old file then stays as it
// was, its permissions too.
bool EscribirPerfil(const std::string& ruta, const ContextoMenus& ctx,
                    const std::function<void(plat::IniFile&)>& escribir);

// The same save of a file given by its path, with no word to the player:
// made private before anything goes in, written atomically once.
bool EscribirFicheroPrivado(const std::filesystem::path& fichero, const std::function<void(plat::IniFile&)>& escribir);
