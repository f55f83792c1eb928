#pragma once
// The frame timer: once per frame it calls OnTimer with the milliseconds
// since the previous frame (LagCount, at least 1), and sleeps between frames
// instead of spinning. It is driven from the application's idle step: while
// it runs it is the application's idle handler (ManejadorInactividad), whose
// ProcesarInactividad the message loop calls whenever it is idle. Time comes
// from the injectable clock (plat::GetTicks, plat::Delay).
#include <cstdint>
#include <functional>

enum class MensajeVentana { ActivarAplicacion, DesactivarAplicacion, Otro };

class TCustomDXTimer {
public:
    TCustomDXTimer();
    virtual ~TCustomDXTimer();
    TCustomDXTimer(const TCustomDXTimer&) = delete;
    TCustomDXTimer& operator=(const TCustomDXTimer&) = delete;

    bool ActiveOnly() const { return activeOnly_; }
    void SetActiveOnly(bool value) { activeOnly_ = value; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    int Interval() const { return interval_; }
    void SetInterval(int value);

    std::function<void(TCustomDXTimer&)> OnActivate;
    std::function<void(TCustomDXTimer&)> OnDeactivate;
    std::function<void(TCustomDXTimer&, int lagCount)> OnTimer;

    // Frames per second over the last full second or more.
    int FrecuenciaFotogramas() const { return frecuenciaFotogramas_; }

    // The owner form is reading its stored properties: writing Enabled only
    // stores the value until Loaded.
    void IniciarCarga() { cargando_ = true; }
    // After the stored properties: starts the timer when Enabled.
    void Loaded();

    // Whether frames are wanted now (unset: always). While they are not,
    // the timer ticks only every IntervaloReposo ms, and between ticks the
    // idle step reports done, so the message loop sleeps on its input.
    std::function<bool()> FotogramasNecesarios;
    static constexpr int IntervaloReposo = 250;

    // The idle step: runs a frame when Interval has passed since the last,
    // else sleeps the rest of it. While frames are wanted it reports that it
    // is not done, so the loop calls it again at once. Does nothing (and
    // reports done) while this timer is not the idle handler.
    bool ProcesarInactividad();
    // Milliseconds until the next tick is due (0: due now), for a loop that
    // sleeps meanwhile.
    uint32_t EsperaHastaTick() const;
    // The application's activation messages; every message passes on.
    void GanchoVentanaPrincipal(MensajeVentana mensaje);

    // The timer that is the application's idle handler; nullptr when none.
    static TCustomDXTimer* ManejadorInactividad();

protected:
    virtual void AlActivar();
    virtual void AlDesactivar();
    virtual void AlTemporizar(int lagCount);

    void Arrancar();
    void Detener();
    void Reanudar();
    void Suspender();

private:
    bool activeOnly_ = true;
    bool enabled_ = true;
    int interval_ = 1000;
    bool cargando_ = false;
    bool aplicacionActiva_ = true;

    bool enMarcha_ = false;
    uint32_t ultimoTick_ = 0;
    uint32_t inicioFrecuencia_ = 0;
    int contadorFotogramas_ = 0;
    bool primerFotograma_ = false;
    int frecuenciaFotogramas_ = 0;
};

class TDXTimer : public TCustomDXTimer {};
