#pragma once
// Short-lived sprites of weather and contact: rain drops falling towards
// the camera, smoke and dust puffs, sparks and rain spray. Each moves itself
// once per frame with the frame's lag in ms and marks itself dead at the end
// of its life; the sprite engine frees it. Ages are 32-bit, so no setting of
// the smoke lifetime can make a puff outlive it by wrapping round.
#include <cstdint>

#include "engine/sprites/entorno_sprites.h"
#include "platform/sprites/sprite.h"

// A rain drop: placed relative to the camera sprite (or to a fixed point
// when there is none), its frame nearer the end the closer it is to it.
class TGota : public plat::ImageSprite {
public:
    TGota(plat::Sprite* padre, const EntornoSprites& entorno) : plat::ImageSprite(padre), entorno_(entorno) {}
    void Mover(int moveCount);

    double RelX = 0, RelY = 0;  // relative to the reference point's corner
    int32_t Edad = 0;           // ms
    double VelX = 0, VelY = 0;  // pixels per ms
    int32_t Vida = 0;           // ms

protected:
    void DoMove(int moveCount) override { Mover(moveCount); }

private:
    const EntornoSprites& entorno_;
};

// A smoke or dust puff: frames over its first 256 ms, then it drifts, grows
// and fades until the smoke lifetime, or dies at once when it may not fade.
class THumo : public plat::ImageSprite {
public:
    THumo(plat::Sprite* padre, const EntornoSprites& entorno) : plat::ImageSprite(padre), entorno_(entorno) {}
    void Mover(int moveCount);

    bool Propio = false;        // of the car whose smoke options are the player's own
    int32_t Edad = 0;           // ms
    double VelX = 0, VelY = 0;  // drift per 30 ms
    int16_t Desvanecer = 0;     // after 256 ms a one-in-N chance per step of ending early; 0 or 1 never

protected:
    void DoMove(int moveCount) override { Mover(moveCount); }

private:
    // The fading opacity applies to this puff.
    bool Transparente() const;
    const EntornoSprites& entorno_;
};

// Sparks: their frames spread over their life.
class TChispas : public plat::ImageSprite {
public:
    explicit TChispas(plat::Sprite* padre) : plat::ImageSprite(padre) {}
    void Mover(int moveCount);

    int32_t Edad = 0;  // ms
    int32_t Vida = 0;  // ms

protected:
    void DoMove(int moveCount) override { Mover(moveCount); }
};

// A rain-spray puff: drifts up and left, grows and fades over its life.
class TEstela : public plat::ImageSprite {
public:
    TEstela(plat::Sprite* padre, const EntornoSprites& entorno) : plat::ImageSprite(padre), entorno_(entorno) {}
    void Mover(int moveCount);

    bool Propio = false;
    int32_t Edad = 0;  // ms
    int32_t Vida = 0;  // ms

protected:
    void DoMove(int moveCount) override { Mover(moveCount); }

private:
    const EntornoSprites& entorno_;
};

// Hides and kills every smoke puff, ghost car, rain drop, spray puff and
// spark under `motor`: what entering the race screen leaves behind.
void RetirarEfectos(plat::Sprite& motor);

// Whether the fading opacity applies to smoke or spray of a car: the
// player's own option for its own car, the other option for the rest.
bool HumoTransparente(const OpcionesSprites& opciones, bool propio);
