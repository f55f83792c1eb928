/*
 * Ages, moves and ends the short-lived weather and contact sprites. Each Mover adds the lag to
 * Edad and calls Dead once the life is used up. Picture, opacity and size follow from that age,
 * except that a rain drop takes its picture from its distance to the camera point. Smoke and spray
 * scale drift and growth by lag / 30, so both keep their pace at different frame rates.
 */
#include "engine/sprites/efectos.h"

#include <algorithm>

#include "engine/sprites/fantasma_sprite.h"
#include "engine/comun/geometria.h"
#include "platform/core/rtl.h"

namespace {

// The frames of a sprite spread over `periodo`: the frame at `edad`, held to
// the last frame (an age equal to the period would point one past it).
double FotogramaPorEdad(double edad, double periodo, int cuenta) {
    // Eight frames over 256 ms last 32 ms each: age 100 gives frame 3, and age 256 gives 8, held
    // to 7. The test also avoids dividing by zero.
    if (cuenta <= 0 || periodo <= 0) return 0;
    const int64_t f = rtl::Trunc(edad / (periodo / cuenta));
    return static_cast<double>(std::clamp<int64_t>(f, 0, cuenta - 1));
}

double Crecer(double lado, double f) { return lado + static_cast<double>(rtl::Round(f)); }

}  // namespace

bool HumoTransparente(const OpcionesSprites& o, bool propio) {
    return propio ? o.HumoTransparente : o.HumoTransparenteOtros;
}

void TGota::Mover(int moveCount) {
    RelX += moveCount * VelX;
    RelY += moveCount * VelY;
    double refX = 512, refY = 382;
    EstadoCamara camara;
    if (entorno_.LeerCamara(camara)) {
        refX = camara.X;
        refY = camara.Y;
    }
    X = refX - entorno_.AnchoPantalla + RelX;
    Y = refY - entorno_.AltoPantalla + RelY;
    // The cap keeps the quotient below AnimCount: with 8 frames, a drop 255 or more away shows
    // frame 0 and one at the reference point frame 7.
    const double d = std::min(Distancia(X, Y, refX, refY), 255.0);
    if (AnimCount > 0) AnimPos = (AnimCount - 1) - static_cast<double>(rtl::Trunc(d / (256.0 / AnimCount)));
    Edad += moveCount;
    if (Edad >= Vida) Dead();
}

bool THumo::Transparente() const { return HumoTransparente(entorno_.Ops(), Propio); }

void THumo::Mover(int moveCount) {
    Edad += moveCount;
    const double f = moveCount / 30.0;
    if (Edad <= 256) {
        AnimPos = FotogramaPorEdad(Edad, 256, AnimCount);
        X += (VelX - 0.5) * f;
        Y += (VelY - 0.5) * f;
        // Falls from 135 to 71 at 256 ms. The later fade counts the whole age, so a lifetime of
        // 1024 ms carries on from 54.
        if (Transparente()) Alpha = 135 - static_cast<int>(rtl::Trunc(Edad / 256.0 * 64));
        return;
    }
    const int tiempoDeHumo = entorno_.Fis().TiempoDeHumo;
    if (!Transparente())
        Dead();
    else if (tiempoDeHumo > 0)
        Alpha = 70 - static_cast<int>(rtl::Trunc(static_cast<double>(Edad) / tiempoDeHumo * 64));
    X += (VelX - 1.5) * f;
    Y += (VelY - 1.5) * f;
    Width = Crecer(Width, 2 * f);
    Height = Crecer(Height, 2 * f);
    // Without translucent drawing the puff ends on its first step past 256 ms, however long the
    // lifetime.
    if (Edad < tiempoDeHumo && entorno_.Ops().Alpha) {
        if (entorno_.Random(Desvanecer) == 1) Dead();
    } else {
        Dead();
    }
}

void TChispas::Mover(int moveCount) {
    Edad += moveCount;
    if (Edad > Vida) Dead();
    AnimPos = FotogramaPorEdad(Edad, Vida, AnimCount);
}

void TEstela::Mover(int moveCount) {
    Edad += moveCount;
    const double f = moveCount / 30.0;
    X -= 3 * f;
    Y -= 3 * f;
    Width = Crecer(Width, (4 + entorno_.Random(6)) * f);
    Height = Crecer(Height, (4 + entorno_.Random(6)) * f);
    if (HumoTransparente(entorno_.Ops(), Propio) && Vida > 0)
        Alpha = 70 - static_cast<int>(rtl::Trunc(static_cast<double>(Edad) / Vida * 64));
    if (Edad > Vida) Dead();
}

void RetirarEfectos(plat::Sprite& motor) {
    auto retirar = [](plat::Sprite& s) {
        // Hidden as well, since Dead leaves the freeing to the engine. Ghosts retired here skip
        // their own Terminar, so the screen gets no FantasmaTerminado call.
        s.Visible = false;
        s.Dead();
    };
    motor.ForEach<THumo>(retirar);
    motor.ForEach<TSpriteFantasma>(retirar);
    motor.ForEach<TGota>(retirar);
    motor.ForEach<TEstela>(retirar);
    motor.ForEach<TChispas>(retirar);
}
