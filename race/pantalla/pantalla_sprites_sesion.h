#pragma once
// What the race session's ghosts call back: the camera on the ghost, the
// camera moving on when the followed ghost ends, and the track's water.
#include "engine/sprites/entorno_sprites.h"

class SesionPrincipal;

class PantallaSpritesSesion : public PantallaSprites {
public:
    explicit PantallaSpritesSesion(SesionPrincipal& s) : s_(s) {}
    void CambiarCocheCamara(int paso) override;
    void CentrarCamara(const plat::Sprite& sprite) override;
    int NivelAgua() const override;

private:
    SesionPrincipal& s_;
};
