#pragma once
// The shared sound effects: the five per-car sound choices, the category
// volumes and the eleven named cues of the main wave list.
#include <functional>
#include <string>

#include "engine/coche/ranuras_sonido.h"
#include "menus/catalogos.h"

// The main wave list as the loader fills it.
class ListaEfectos {
public:
    virtual ~ListaEfectos() = default;
    // Loads the wave of a data path into the slot named `nombre`; false when
    // the file cannot be loaded.
    virtual bool Cargar(const std::string& nombre, const std::string& ruta, bool bucle, int maximo,
                        int volumenCentesimas) = 0;
};

// [Volumen] of the configuration.
VolumenesSonido LeerVolumenes(const ConfiguracionCatalogos& cfg);

// One cue from "Sonidos/<fichero>" (the default file when that is missing
// or not a bare name), at most 25 plays, volume x general - 10000. A file
// that cannot be loaded ends the program (`salir` with m97 and the path).
void CargarSonido(ListaEfectos& lista, const ContextoMenus& ctx, const std::string& cue, const std::string& fichero,
                  bool bucle, int volumen, int general, const std::string& defecto,
                  const std::function<void(const std::string&)>& salir);

// The sound-choice lists, the volumes and the cues; nothing on a dedicated server.
VolumenesSonido CargarSonidos(Catalogos& cat, ListaEfectos& lista, const ContextoMenus& ctx,
                              const ConfiguracionCatalogos& cfg, const std::function<void(const std::string&)>& salir);
