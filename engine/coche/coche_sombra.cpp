// The car's shadow, and whether it is drawn solid (and takes part in
// contacts) or as a translucent ghost: after a placement or a restart, while
// the lag mark shows, or while a blue flag lets a faster car through.
#include "engine/coche/coche.h"

void TCoche::SombraYSolidez(int lag) {
    const OpcionesCarrera& op = *Entorno.Opciones;
    if (Local ? op.Sombras : op.SombrasOtros) {
        Sombra->Visible = Visible && !SonandoEstela && !EstadoEspecial && Nivel == 0;
        if (!op.VerCochePrediccion) {
            Sombra->X = X - op.DesplazamientoSombra;
            Sombra->Y = Y + op.DesplazamientoSombra;
        }
        Sombra->Width = Width;
        Sombra->Height = Height;
        Sombra->Angle = Angle;
    } else {
        // With the option off the shadow is not drawn at all, rather than
        // left wherever the placement put it.
        Sombra->Visible = false;
    }

    if (TiempoSalto > 0) TiempoSalto -= lag;
    const bool azul = BanderaAzul || BanderaAzulOtro;
    const bool solido = Local || (TiempoSalto < 1 && TiempoLAG < 1 && (!azul || op.Simulacion || !op.Colisiones));
    const bool dibujar = !op.ServidorDedicado && !op.Minimizado;
    if (solido) {
        if (dibujar) {
            if (Nivel != 0) {
                if (Alpha != op.AlphaInvisible) {
                    Alpha = op.AlphaInvisible;
                    UsarImagen(*this, NombreImagen("ca", IDCoche));
                }
            } else if (Alpha != 255) {
                Alpha = 255;
                UsarImagen(*this, NombreImagen("c", IDCoche));
            }
        }
        Solido = true;
        return;
    }
    if (dibujar && Alpha == 255) {
        Alpha = op.AlphaLAG;
        UsarImagen(*this, NombreImagen("ca", IDCoche));
    }
    Solido = false;
    DerrapeTraccion = DerrapeFrenada = DerrapeFrenada2 = false;
    Sombra->Visible = false;
}
