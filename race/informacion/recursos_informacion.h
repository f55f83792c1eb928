#pragma once
// What the race-screen information layers draw with: the skin's main image
// list (entries found by name), its bitmap fonts and its layout, and the few
// switches and settings they read. Any of them may be missing: a layer whose
// picture or font is missing skips that drawing and the others still draw.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/coche/constantes_fisica.h"
#include "platform/draw/surface.h"
#include "shell/diseno_osd.h"
#include "shell/graficos_carrera.h"

struct RecursosInformacion {
    plat::ImageList* Imagenes = nullptr;
    plat::ImageList* Banderas = nullptr;  // flag pictures by index
    const FuentesCarrera* Fuentes = nullptr;
    DisenoOSD Diseno;
    bool Rpm2 = false;        // the skin's picture-style dashboard
    bool AlphaOSD = false;    // boards blended with the skin's OSD alpha
    ValoresMarchas Marchas;
    int32_t MaxTiempoKers = 4096;  // [Fisica] KERS capacity
    int32_t MaxGasolina = 150;     // the fuel slider's maximum

    // The entry, or nullptr when the list or the entry is missing or has no picture.
    plat::ImageItem* Imagen(const char* nombre) const;
};

// The information layers' own state between frames: the team-radio banner,
// the ticker clock, the 8-second cycle and the dashboard's peak needle.
struct EstadoPaneles {
    int32_t TiempoRadio = 3000;  // ms since the banner started; 3000 = off
    std::string AvisoRadio;
    int32_t RelojTeletipo = 0;
    int32_t CicloPanel = 0;
    int32_t AgujaPico = 0, EsperaAgujaPico = 0;
    // The camera follows a ghost (kind 14 of the TV board).
    bool SiguiendoFantasma = false;
};

// Drawing helpers that skip what is missing: a picture cell out of range or a
// missing font draws nothing.
void DibujarImagen(plat::Surface& s, const RecursosInformacion& r, const char* nombre, int x, int y, int fotograma,
                   int alpha = 255);
void DibujarTexto(plat::Surface& s, const plat::PowerFont* fuente, int x, int y, const std::string& texto, int fila,
                  int alpha = 255);

// One picture or text drawn by the helpers above, as a watcher sees it
// before it is drawn: the layout checks place every text on its plate.
struct TrazoInformacion {
    plat::ImageItem* Imagen = nullptr;        // the picture (nullptr for a text)
    const plat::PowerFont* Fuente = nullptr;  // the text's font
    std::string Texto;
    int X = 0, Y = 0;
    int Fotograma = 0;  // the picture's frame, or the text's colour row
};
// Sets the one watcher (empty: none, the default); returns the one before.
using ObservadorInformacion = std::function<void(const TrazoInformacion&)>;
ObservadorInformacion ObservarInformacion(ObservadorInformacion observador);
