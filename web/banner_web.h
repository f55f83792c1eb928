#pragma once
// The banner of the box page: a 468 x 60 picture that no click reaches and
// that never leaves its place. It shows the banner of the game,
// championship or event in play (an http(s) picture address), or the
// program's own graficos/banner.gif. No HTML is involved.
#include <memory>
#include <string>

#include "platform/forms/stdctrls.h"
#include "platform/http/http_workers.h"
#include "web/imagen_web.h"

class TBannerWeb : public plat::TImage {
public:
    TBannerWeb(plat::TComponent* owner, int izquierda, int arriba);
    const char* ClassName() const override { return "TBannerWeb"; }

    // The address the next refresh shows (DireccionBanner / BannerPartida).
    std::string DireccionBanner;
    bool BannerPendiente = false;
    plat::HttpWorkers* Trabajadores = nullptr;

    // VaciarNavegador: blank, then the banner once the blank is done.
    void VaciarNavegador();
    // The page of a banner asked for a new window: blank until the next refresh.
    void NuevaVentana();
    // Back to its place and size (a banner asking for full screen stays put).
    void Restaurar();
    // Called from the window's timer: a fetched picture goes to its
    // decoding, a decoded one is shown. Neither waits.
    void Atender();
    // A picture is on its way (fetched or being decoded).
    bool Pendiente() const { return trabajo_ != nullptr || decodificacion_ != nullptr; }
    // The address being shown: the picture's, or the default file.
    const std::string& Mostrada() const { return mostrada_; }

    // Clicks never reach the banner.
    void MouseDown(plat::TMouseButton, plat::TShiftState, int, int) override {}
    void MouseUp(plat::TMouseButton, plat::TShiftState, int, int) override {}
    void Click() override {}
    void DblClick() override {}

private:
    void MostrarDefecto();
    int izquierda_, arriba_;
    std::shared_ptr<const plat::HttpJob> trabajo_;
    std::unique_ptr<TDecodificacionImagen> decodificacion_;
    std::string mostrada_;
};
