#pragma once
// The sprites that draw a circuit's furniture over its picture: track
// objects that animate (and turn see-through or appear near the camera car),
// extra start lights that repeat the main one, and marshals who show their
// flags to the car the camera follows. The circuit keeps the furniture's
// records (what Info.ini holds); the sprite engine alone owns these sprites,
// and each knows its record by its place in the circuit's list.
#include <cstdint>

#include "engine/circuito/circuito_muebles.h"
#include "engine/sprites/entorno_sprites.h"
#include "platform/sprites/sprite.h"

// What furniture sprites share: the record's place in the circuit's list and
// whether the sprite is drawn translucent at all.
class TSpriteMueble : public plat::ImageSprite {
public:
    TSpriteMueble(plat::Sprite* padre, const EntornoSprites& entorno) : plat::ImageSprite(padre), entorno_(entorno) {}

    int Indice = -1;        // place of the record in the circuit's list
    bool Mezclado = false;  // blended with its opacity; plain (opaque) otherwise

    // The opacity, drawn only when the sprite is blended.
    int Opacidad() const { return opacidad_; }
    void FijarOpacidad(int alpha) {
        opacidad_ = alpha;
        Alpha = Mezclado ? alpha : 255;
    }

protected:
    const EntornoSprites& entorno_;

private:
    int opacidad_ = 255;
};

// A track object: runs its frames one per `Velocidad` ms, rests `Retardo` ms
// after each full cycle, and by `TipoAlpha` turns see-through while the
// camera sprite passes under it (1) or shows only near a camera car that has
// been through the pit lane (2).
class TSpriteObjetoCircuito : public TSpriteMueble {
public:
    using TSpriteMueble::TSpriteMueble;
    void Mover(int moveCount);

    TObjetoCircuito Objeto;  // the record's values and the animation state

protected:
    void DoMove(int moveCount) override { Mover(moveCount); }
};

// An extra start light: the start-light sequence copies the main light's
// frame into it; it has no step of its own.
class TSpriteSemaforoAux : public TSpriteMueble {
public:
    using TSpriteMueble::TSpriteMueble;
    TSemaforoAux Semaforo;
};

// One flag of a marshal: shown, and waved, while its flag applies to the
// camera car within 600 pixels.
class TSpriteComisario : public TSpriteMueble {
public:
    using TSpriteMueble::TSpriteMueble;
    void Mover(int moveCount);

    TComisario Comisario;  // Bandera, Fotograma, Periodo and Acumulado are this sprite's

    // Whether the flag applies to what the camera follows.
    static bool Aplica(char bandera, const EstadoCamara& camara, const SesionSprites& sesion);

protected:
    void DoMove(int moveCount) override { Mover(moveCount); }
};

// Gives every extra start light under `motor` the main light's frame.
void CopiarSemaforo(plat::Sprite& motor, double fotograma);

// Distance within which a marshal shows itself to the camera sprite.
inline constexpr double AlcanceComisario = 600;
