#pragma once
// What effect, ghost and furniture sprites read, for tests: the options, the
// physics and gear settings, a fixed camera, the session, a seeded generator
// and a sprite engine to make the sprites in.
#include "engine/sprites/entorno_sprites.h"
#include "platform/sprites/sprite.h"

struct MundoSprites {
    MundoSprites() {
        entorno.Opciones = &opciones;
        entorno.Fisica = &fisica;
        entorno.Marchas = &marchas;
        entorno.Camara = &camara;
        entorno.Sesion = &sesion;
        entorno.Azar = &azar;
    }
    OpcionesSprites opciones;
    ConstantesFisica fisica;
    ValoresMarchas marchas;
    CamaraFija camara;
    SesionSprites sesion;
    rtl::Generator azar{777};
    EntornoSprites entorno;
    plat::SpriteEngine motor;
};
