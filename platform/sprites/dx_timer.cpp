/*
 * Runs a frame callback from the message loop's idle step. Arrancar and Detener record whether the
 * timer is running, while Reanudar and Suspender make it the idle handler or take it off, so a
 * running timer can be set aside while the application is inactive. ProcesarInactividad then
 * either waits or runs a frame and sends the elapsed milliseconds to OnTimer. There is one handler
 * at a time: the timer resumed last takes the place of any other.
 */
#include "platform/sprites/dx_timer.h"

#include <algorithm>

#include "platform/core/clock.h"
#include "platform/core/rtl.h"

namespace {

TCustomDXTimer* manejador = nullptr;

}  // namespace

TCustomDXTimer::TCustomDXTimer() = default;

TCustomDXTimer::~TCustomDXTimer() {
    Detener();
    if (manejador == this) manejador = nullptr;
}

TCustomDXTimer* TCustomDXTimer::ManejadorInactividad() { return manejador; }

void TCustomDXTimer::SetEnabled(bool value) {
    // Enabled is true from construction, so setting it true on a new timer starts nothing; Loaded
    // does that.
    if (value == enabled_) return;
    enabled_ = value;
    if (cargando_) return;
    if (value)
        Arrancar();
    else
        Detener();
}

void TCustomDXTimer::SetInterval(int value) {
    if (value != interval_) interval_ = std::max(value, 0);
}

void TCustomDXTimer::Loaded() {
    cargando_ = false;
    if (enabled_) Arrancar();
}

void TCustomDXTimer::Arrancar() {
    Detener();
    if (!activeOnly_ || aplicacionActiva_) Reanudar();
    // Set even if the application is inactive, so the next activation message knows to resume.
    enMarcha_ = true;
}

void TCustomDXTimer::Detener() {
    if (enMarcha_) Suspender();
    enMarcha_ = false;
}

void TCustomDXTimer::Reanudar() {
    ultimoTick_ = plat::GetTicks();
    // The first frame after a (re)start runs at once with LagCount 1, and
    // the frame rate is counted from now (not from the clock's start, which
    // would show a rate near 0 for the first second).
    primerFotograma_ = true;
    inicioFrecuencia_ = ultimoTick_;
    contadorFotogramas_ = 0;
    manejador = this;
}

void TCustomDXTimer::Suspender() {
    if (manejador == this) manejador = nullptr;
}

uint32_t TCustomDXTimer::EsperaHastaTick() const {
    if (manejador != this || primerFotograma_) return 0;
    const bool activo = !FotogramasNecesarios || FotogramasNecesarios();
    const uint32_t intervalo = static_cast<uint32_t>(activo ? interval_ : std::max(interval_, IntervaloReposo));
    // Unsigned subtraction gives the right span even when the tick counter has wrapped past 0.
    const uint32_t transcurrido = plat::GetTicks() - ultimoTick_;
    return transcurrido >= intervalo ? 0 : intervalo - transcurrido;
}

bool TCustomDXTimer::ProcesarInactividad() {
    if (manejador != this) return true;
    const bool activo = !FotogramasNecesarios || FotogramasNecesarios();
    const int intervalo = activo ? interval_ : std::max(interval_, IntervaloReposo);
    const uint32_t ahora = plat::GetTicks();
    const uint32_t transcurrido = ahora - ultimoTick_;
    if (!primerFotograma_ && transcurrido < static_cast<uint32_t>(intervalo)) {
        // Nothing moves: the loop sleeps on its input until the tick is due.
        if (!activo) return true;
        // With an interval of 16 and 5 ms gone, this sleeps 11 ms.
        const int resto = interval_ - std::max<int>(1, static_cast<int>(transcurrido));
        plat::Delay(static_cast<uint32_t>(std::max(0, resto)));
        return false;
    }
    const int lag = primerFotograma_ ? 1 : std::max<int32_t>(1, static_cast<int32_t>(transcurrido));
    primerFotograma_ = false;
    ++contadorFotogramas_;
    const uint32_t lapso = std::max<uint32_t>(1, ahora - inicioFrecuencia_);
    if (lapso >= 1000) {
        // 30 frames in 1500 ms show as 20.
        frecuenciaFotogramas_ = static_cast<int>(rtl::Round(contadorFotogramas_ * 1000.0 / lapso));
        contadorFotogramas_ = 0;
        inicioFrecuencia_ = ahora;
    }
    AlTemporizar(lag);
    // The tick is dated from before the callback, so the time OnTimer takes counts towards the
    // next interval. The write also means the callback must not destroy the timer.
    ultimoTick_ = ahora;
    return !activo;
}

void TCustomDXTimer::GanchoVentanaPrincipal(MensajeVentana mensaje) {
    if (mensaje == MensajeVentana::ActivarAplicacion) {
        aplicacionActiva_ = true;
        AlActivar();
        // Starting afresh keeps the time spent in the background out of the next lag count.
        if (enMarcha_ && activeOnly_) Reanudar();
    } else if (mensaje == MensajeVentana::DesactivarAplicacion) {
        aplicacionActiva_ = false;
        AlDesactivar();
        if (enMarcha_ && activeOnly_) Suspender();
    }
}

void TCustomDXTimer::AlActivar() {
    if (OnActivate) OnActivate(*this);
}

void TCustomDXTimer::AlDesactivar() {
    if (OnDeactivate) OnDeactivate(*this);
}

void TCustomDXTimer::AlTemporizar(int lagCount) {
    if (OnTimer) OnTimer(*this, lagCount);
}
