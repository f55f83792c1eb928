#pragma once
// What the race session's sprites (ghosts, effects, furniture) call back
// and read: the camera on the ghost, the camera moving on when the followed
// ghost ends, the track's water, and the sprite the camera follows.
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

// The followed ghost or car, with the flags the marshals show.
class CamaraSpritesSesion : public CamaraSprites {
public:
    explicit CamaraSpritesSesion(SesionPrincipal& s) : s_(s) {}
    bool Leer(EstadoCamara& estado) const override;

private:
    SesionPrincipal& s_;
};
