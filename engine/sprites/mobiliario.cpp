/*
 * Steps the furniture sprites by elapsed time and by the camera state read through entorno_. Track
 * objects advance their animation first and then settle visibility and opacity, so they keep
 * running while hidden. Marshals test the camera first, and their animation stands still while
 * they are hidden. Extra lights only receive a frame from CopiarSemaforo.
 */
#include "engine/sprites/mobiliario.h"

#include <algorithm>

#include "engine/comun/geometria.h"

void TSpriteObjetoCircuito::Mover(int moveCount) {
    TObjetoCircuito& o = Objeto;
    // One counter serves both phases: frame time while animating, rest time while paused.
    o.Acumulado += moveCount;
    if (o.Animando) {
        // A frame time of 0 or less runs one frame per step; the time is
        // not gathered, so it cannot run away.
        const bool debido = o.Velocidad <= 0 || o.Acumulado >= o.Velocidad;
        if (debido) {
            // The remainder is kept so the pace holds: 130 ms gathered against a frame time of 100
            // leaves 30.
            o.Acumulado = o.Velocidad <= 0 ? 0 : o.Acumulado - o.Velocidad;
            AnimPos += 1;
            if (AnimPos >= AnimCount) {
                AnimPos = 0;
                // The rest is spent on frame 0; without a delay the cycle restarts directly.
                if (o.Retardo > 0) o.Animando = false;
            }
        }
    } else if (o.Acumulado >= o.Retardo) {
        o.Animando = true;
        o.Acumulado = 0;
    }

    // Hidden anew at each step, so the early returns below leave it hidden.
    if (o.TipoAlpha == 2) Visible = false;
    EstadoCamara camara;
    if (!entorno_.LeerCamara(camara)) return;
    const bool pasaDebajo = o.TipoAlpha == 1 && camara.Z < Z;
    const bool cocheDeBoxes = o.TipoAlpha == 2 && camara.EsCoche && camara.PasoPorBoxes;
    if (!pasaDebajo && !cocheDeBoxes) return;
    const double d = Distancia(camara.X + camara.Ancho / 2, camara.Y + camara.Alto / 2, X + Width / 2, Y + Height / 2);
    const bool alphaActivo = entorno_.Ops().Alpha;
    // The radius is half the sum of the sides: a 100 by 60 object reacts within 80 pixels of its
    // centre.
    if (d < (Width + Height) / 2) {
        if (o.TipoAlpha == 2)
            Visible = true;
        else if (alphaActivo)
            FijarOpacidad(std::min(o.Alpha, o.AlphaAuto));
        else
            Visible = false;
    } else {
        FijarOpacidad(o.Alpha);
        if (!alphaActivo && o.TipoAlpha == 1) Visible = true;
    }
}

bool TSpriteComisario::Aplica(char bandera, const EstadoCamara& c, const SesionSprites& s) {
    if (c.EsFantasmaRepeticion) return true;
    if (!c.EsCoche) return false;
    switch (bandera) {
        case 'Y': return c.EnApuros || c.AmarillaDelante;
        case 'B': return c.BanderaAzul || c.BanderaAzulOtro;
        case 'K': return c.DriveThrough > 0;
        case 'F': return (s.TipoSesion == 4 || s.TipoSesion == 5) && c.Vueltas == s.VueltasCarrera && c.TramoActual == 0;
        case 'G': return c.TiempoTrasAmarilla > 0;
        default: return false;  // red shows only to a replayed record lap
    }
}

void TSpriteComisario::Mover(int moveCount) {
    EstadoCamara camara;
    static const SesionSprites sinSesion;
    const SesionSprites& sesion = entorno_.Sesion ? *entorno_.Sesion : sinSesion;
    // The camera must be read first, since the distance and the flag test use what LeerCamara
    // fills in.
    if (!entorno_.LeerCamara(camara) || Distancia(X, Y, camara.X, camara.Y) >= AlcanceComisario ||
        !Aplica(Comisario.Bandera, camara, sesion)) {
        Visible = false;
        return;
    }
    Visible = true;
    TComisario& c = Comisario;
    c.Acumulado += moveCount;
    if (c.Acumulado >= c.Periodo) {
        c.Acumulado = c.Periodo > 0 ? c.Acumulado - c.Periodo : 0;
        ++c.Fotograma;
        if (c.Fotograma > AnimCount / 8 - 1) c.Fotograma = 0;
        // Each frame takes 8 consecutive patterns, one per direction: direction 3 in frame 1 shows
        // pattern 11.
        AnimPos = c.Direccion + 8 * c.Fotograma;
    }
}

void CopiarSemaforo(plat::Sprite& motor, double fotograma) {
    motor.ForEach<TSpriteSemaforoAux>([fotograma](TSpriteSemaforoAux& s) { s.AnimPos = fotograma; });
}
