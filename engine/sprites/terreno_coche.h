#pragma once
// The terrain overlays every car carries under its wheels (snow, water, mud
// and rain spray). The car step shows, hides and places them and tells them
// its speed and water depth; they step their own frames, and the spray
// overlay picks its strength row from speed and depth.
#include <cstdint>

#include "platform/sprites/sprite.h"

class TTerrenoCoche : public plat::ImageSprite {
public:
    explicit TTerrenoCoche(plat::Sprite* padre) : plat::ImageSprite(padre) {}
    void Mover(int moveCount);

    int16_t Fotograma = 0;       // frame column
    int16_t Fila = 0;            // strength row of the spray overlay
    int32_t Acumulado = 0;       // ms since the last frame step
    bool Rocio = false;          // this is the rain-spray overlay
    int16_t VelocidadCoche = 0;  // the car's speed, rounded
    int16_t Profundidad = 0;     // the car's water depth

protected:
    void DoMove(int moveCount) override { Mover(moveCount); }
};
