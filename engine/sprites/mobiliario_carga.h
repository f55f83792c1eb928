#pragma once
// Building a circuit's furniture when it loads, and taking it away before
// the next one: the records go into the circuit's lists, the sprites into
// the sprite engine, the object and light pictures into the circuit's image
// list (one item per picture file, shared, and a "_2" copy for the wet look).
#include "engine/circuito/circuito.h"
#include "engine/sprites/entorno_sprites.h"
#include "platform/sprites/image_list.h"
#include "platform/sprites/sprite.h"

struct TDestinoMuebles {
    plat::Sprite* Motor = nullptr;                // the race sprite engine
    plat::ImageList* ImagenesCircuito = nullptr;  // pictures of objects and extra lights
    // Options, the main image list (marshal pictures), the camera, the session
    // and the generator of random start frames. Must outlive the sprites.
    const EntornoSprites* Entorno = nullptr;
};

// The message when the furniture's pictures together take more than their
// budget (plat::FurnitureBudget): those past it make no sprite.
inline constexpr char kClaveMueblesExcesivos[] = "muebles_excesivos";
inline constexpr char kTextoMueblesExcesivos[] =
    "Los objetos del circuito ocupan m\xE1s memoria de la que admite su tama\xF1o: no se muestran todos.";
// The message when a picture is refused for itself, followed by lines
// naming the first such object and its file, why, and how many others
// there are.
inline constexpr char kClaveMuebleRechazado[] = "mueble_rechazado";
inline constexpr char kTextoMuebleRechazado[] = "No se muestra este objeto del circuito:";
inline constexpr char kClaveMueblesRechazadosOtros[] = "muebles_rechazados_otros";
// Why, when the picture is not refused for its decoding work.
inline constexpr char kClaveImagenDanyada[] = "imagen_danyada";

// Reads every furniture section of the circuit's Info.ini into its lists and
// makes the sprites of those it can show. A section whose picture is
// missing or unreadable, or would take the pictures past their budget, and
// an animated one while animations are off, is kept in the list (saving the
// circuit keeps it) but makes no sprite. The player is told of pictures
// past the budget and of pictures refused for themselves.
void CargarMuebles(TCircuito& circuito, const plat::IniFile& info, const TDestinoMuebles& destino);

// Hides and kills every furniture sprite in the engine and empties the
// circuit's image list.
void RetirarMuebles(const TDestinoMuebles& destino);

// The furniture part of the circuit's services, for the program's own
// services to derive from.
class TServiciosMuebles : public TServiciosCircuito {
public:
    explicit TServiciosMuebles(const TDestinoMuebles& destino) : Destino(destino) {}
    void RetirarMuebles() override { ::RetirarMuebles(Destino); }
    void CargarMuebles(TCircuito& circuito, plat::IniFile& info) override { ::CargarMuebles(circuito, info, Destino); }
    TDestinoMuebles Destino;
};
