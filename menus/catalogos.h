#pragma once
// The content the game finds by listing folders beside the executable:
// circuits, car and crew pictures and flags (each with an index file so that
// a start-up with the same number of files opens none of them), skins,
// languages, player and bot profiles, the ghost and AI laps of a circuit and
// the sound choices.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "menus/contexto_menus.h"

class TCoche;
class TCircuito;
namespace plat {
class IniFile;
class ImageList;
}

using ListaTextos = std::vector<std::string>;

struct Catalogos {
    ListaTextos ListaCircuitos, NombresCircuitos, CircuitosElegidos;
    int CircuitoElegido = -1, PrimerCircuito = 0;
    ListaTextos ListaImagenesCoches, ListaTipos, ListaMarcas, ListaModelos, ListaAutores;
    ListaTextos ListaMecanicos, ListaPaises;
    ListaTextos ListaSkins;
    int IndiceSkin = 0;
    ListaTextos ListaLenguajes;
    int IndiceLenguaje = 0;
    ListaTextos ListaPerfilesJugadores, JugadoresElegidos;
    int PrimerJugador = 0;
    ListaTextos ListaCategoriasBots;
    int CategoriaBotsActual = -1;
    ListaTextos ListaPerfilesBots, BotsElegidos;
    int PrimerBot = 0;
    ListaTextos ListaFantasmas;
    int FantasmaElegido = -1;
    ListaTextos ListaFicherosIA;
    int FicheroIAActual = -1;
    // Motor, Derrape, Golpe, Hierba, Arena.
    std::array<ListaTextos, 5> ListasSonidos;

    // The current bot set's folder name; empty when there is none.
    std::string CategoriaBots() const;
};

// The configuration the catalogues read: Brakkon.ini and the dedicated
// server's instance number for the per-instance [Perfil] keys.
struct ConfiguracionCatalogos {
    const plat::IniFile* Ini = nullptr;
    std::string SufijoInstancia;
    std::string Leer(const std::string& seccion, const std::string& clave, const std::string& def) const;
};

// Index files beside the executable.
inline constexpr char IndiceCircuitos[] = "IndiceCircuitos";
inline constexpr char IndiceCoches[] = "IndiceCoches";
inline constexpr char IndiceMecanicos[] = "IndiceMecanicos";
inline constexpr char IndiceBanderas[] = "IndiceBanderas";

// Circuits: folders with both Info.ini and Datos.trk. No circuit at all is
// fatal (`salir` gets m100). `carpetaActual` is the loaded circuit's folder.
void CargarIndiceCircuitos(Catalogos& cat, const ContextoMenus& ctx, const ConfiguracionCatalogos& cfg,
                           const std::string& carpetaActual, const std::function<void(const std::string&)>& salir);
// Car pictures "tipo-marca-modelo-autor.bmp", 36..51 wide, a whole number
// of squares high; crews five squares high; flags 22 x 18. None of them on
// a dedicated server. The flags also fill `banderasOSD` with
// Graficos/Paises/*.bmp.
void CargarCoches(Catalogos& cat, const ContextoMenus& ctx);
void CargarMecanicos(Catalogos& cat, const ContextoMenus& ctx);
void CargarBanderas(Catalogos& cat, const ContextoMenus& ctx, plat::ImageList* banderasOSD);

void CargarSkins(Catalogos& cat, const ContextoMenus& ctx, const ConfiguracionCatalogos& cfg);
void CargarLenguajes(Catalogos& cat, const ContextoMenus& ctx, const ConfiguracionCatalogos& cfg);
// The profile list; the player the configuration names becomes the car's
// driver (its profile read) and is ticked.
void CargarJugadores(Catalogos& cat, const ContextoMenus& ctx, const ConfiguracionCatalogos& cfg,
                     TCoche& cocheJugador);
// Bot sets; "Bots/F1-2008" is made when there is none.
void CargarCategoriasBots(Catalogos& cat, const ContextoMenus& ctx, const ConfiguracionCatalogos& cfg);
void CargarBots(Catalogos& cat, const ContextoMenus& ctx);

// The car picture choosers.
void ListarMarcas(Catalogos& cat, const std::string& tipo);
void ListarModelos(Catalogos& cat, const std::string& tipo, const std::string& marca);
void ListarAutores(Catalogos& cat, const std::string& tipo, const std::string& marca, const std::string& modelo);

// The ghost laps of a circuit's folder; the circuit (when given) loads the
// chosen one as its reference ghost.
void CargarVueltasFantasma(Catalogos& cat, const ContextoMenus& ctx, const std::string& carpeta, TCircuito* circuito);

// The AI laps of the loaded circuit and what the players page shows of the chosen one.
struct EtiquetasIA {
    std::string Autor = "------------", Tiempo = "-:--.---", Fecha = "--/--/----", Nombre = "------------";
};
EtiquetasIA CargarFicherosIA(Catalogos& cat, const ContextoMenus& ctx, TCircuito* circuito);
// What the page shows of the circuit's AI lap (dashes while it has no valid one).
EtiquetasIA EtiquetasFicheroIA(const TCircuito& circuito);
// Makes entry `indice` of the AI-lap list the circuit's AI lap; false (the
// circuit's lap unchanged) when it cannot be read.
bool ElegirFicheroIA(Catalogos& cat, const ContextoMenus& ctx, TCircuito& circuito, int indice);
