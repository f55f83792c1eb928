// The car heard: its own engine note and the off-throttle sound, the skid
// sound, and the engines of the other cars as heard from the camera. Pitch
// follows engine speed every step; volumes are the settings' levels less
// the stated reductions, in hundredths of a decibel.
#include <cmath>

#include "engine/coche/coche.h"
#include "engine/comun/geometria.h"
#include "platform/core/rtl.h"

namespace {

int Tono(int revoluciones, double factor) {
    return static_cast<int>(std::abs(rtl::Round(revoluciones * factor)));
}

}  // namespace

void TCoche::SonidoMotorPropio() {
    const OpcionesCarrera& o = *Entorno.Opciones;
    if (!o.Sonidos || Bot || !Sonidos) return;
    // The throttle of the previous step: the controls are read after this.
    if (Acelerador > 0) {
        Sonidos->Frecuencia(SonMotor, Tono(Revoluciones, 1.5));
        Sonidos->Detener(SonReducir);
        return;
    }
    if (!Sonidos->Sonando(SonReducir)) ReproducirSonidoCoche(SonReducir);
    // Louder the nearer the car runs to the surface's top speed.
    Sonidos->Volumen(SonReducir, static_cast<int>(rtl::Trunc((Velocidad - VelocidadReferencia) / 8)) +
                                     o.NivelVolumen(o.VolumenReducir));
    Sonidos->Frecuencia(SonMotor, Tono(Revoluciones, 1));
}

void TCoche::SonidoDerrape(int lag) {
    const OpcionesCarrera& o = *Entorno.Opciones;
    const ConstantesFisica& f = *Entorno.Fisica;
    if (DerrapeTraccion || DerrapeFrenada || DerrapeFrenada2 || DerrapeGiro > 10) {
        TiempoSonidoDerrape = static_cast<int16_t>(std::min(TiempoSonidoDerrape + lag, 32767));
        if (TiempoSonidoDerrape <= 32) return;
        const int s = ProfundidadAgua > f.EstelaLluviaDesde ? SonDerrapeLluvia : SonDerrape;
        int volumen = o.NivelVolumen(o.VolumenDerrape);
        // A stronger slide sounds louder.
        if (DerrapeGiro >= 10) volumen -= static_cast<int>(rtl::Round((64 - DerrapeGiro) * 20));
        if (Sonidos) Sonidos->Volumen(s, volumen);
        if (!Bot || Seguido) ReproducirSonidoCoche(s);
        TiempoSonidoDerrape = 0;
        return;
    }
    if (Sonidos) {
        Sonidos->Detener(SonDerrape);
        Sonidos->Detener(SonDerrapeLluvia);
    }
    // So that the next skid sounds at once.
    TiempoSonidoDerrape = 500;
}

void TCoche::SonidoMotorOtros() {
    const OpcionesCarrera& o = *Entorno.Opciones;
    const TCoche* camara = Entorno.Sesion->SpriteCamara;
    if (!o.Sonidos || !o.SonidosOtros || (Local && !Bot) || !Visible || !Sonidos) return;
    if (!camara || camara->IsDead()) return;
    const double d = Distancia(X, Y, camara->X, camara->Y);
    if (d >= 250 || (Local && Bot && o.Gasolina && Gasolina <= 0)) {
        Sonidos->Detener(SonMotor);
        return;
    }
    if (!Sonidos->Sonando(SonMotor)) Sonidos->Reproducir(SonMotor);
    if (Revoluciones > 500) Sonidos->Frecuencia(SonMotor, Tono(Revoluciones, 1.5));
    Sonidos->Volumen(SonMotor, o.NivelVolumen(o.VolumenMotorRemotos) - static_cast<int>(rtl::Round(d * 8)));
    Sonidos->Pan(SonMotor, static_cast<int>(rtl::Round(X - camara->X)) * 8);
}
