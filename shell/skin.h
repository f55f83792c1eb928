#pragma once
// The skin file Skins/<skin>.ini: the list of usable skins, the current
// one's file, its name and author, the car shadow and the gearbox figures,
// and the fallback to "f1" when a skin's pictures cannot be loaded.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/coche/constantes_fisica.h"
#include "platform/core/ini_file.h"
#include "platform/core/hook_list.h"

class TAvisos;
namespace plat {
class BaseFolder;
class TLabel;
}  // namespace plat

// Lower-cased names (without ".ini") of the files Skins/*.ini whose [Datos]
// Version is 2, in listing order; {"f1"} when none is.
std::vector<std::string> ListarSkins(const plat::BaseFolder& base);
// Position of a skin name in the list, compared lower-cased; -1 when absent.
int IndiceDeSkin(const std::vector<std::string>& lista, std::string_view nombre);

class TSkin {
public:
    // `config` is the configuration file, open for the whole run.
    TSkin(const plat::BaseFolder& base, plat::IniFile& config);

    std::vector<std::string> ListaSkins;
    int16_t IndiceSkin = 0;
    // The current skin's file; every loader of pictures and layout reads it.
    std::unique_ptr<plat::IniFile> IniSkin;

    uint32_t ColorSombra = 0;
    int16_t DesplazamientoSombra = 2;
    int16_t AlphaSombra = 64;
    ValoresMarchas Marchas;

    // The main menu's skin labels (none: not shown).
    plat::TLabel* l_skin = nullptr;
    plat::TLabel* l_skin_by = nullptr;
    TAvisos* Avisos = nullptr;  // none: no message (dedicated server, tests)

    // Loads the race graphics, fonts and layout, then the menu pictures, of
    // IniSkin (the argument: first application). False when a picture could
    // not be loaded, with its file name in `fichero` (left empty when the
    // loader ended the program itself: no fallback then).
    std::function<bool(bool primera, std::string& fichero)> CargarGraficos;
    // The fatal-error path: shows the text and ends the program.
    std::function<void(const std::string& texto)> SalirConError;

    // Builds ListaSkins and sets IndiceSkin from [Configuracion] Skin.
    void CargarLista();
    // Applies the skin at IndiceSkin; false when it failed (after the fallback).
    bool AplicarSkin(bool primera);

    const std::string& NombreActual() const { return ListaSkins.at(IndiceSkin); }

private:
    void FalloSkin(const std::string& fichero);

    const plat::BaseFolder& base_;
    plat::IniFile& config_;
    bool enRecambio_ = false;  // applying "f1" after a failure
};

#define GANCHOS_SKIN(X) \
    X(CargarGraficos) \
    X(SalirConError)
HOOK_LIST_OF(TSkin, GANCHOS_SKIN);
