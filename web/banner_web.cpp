#include "web/banner_web.h"

#include "platform/core/paths.h"
#include "platform/draw/picture.h"
#include "platform/forms/timer.h"
#include "shell/principal.h"
#include "web/gramatica_web.h"

using namespace plat;

namespace {

// A banner is a small picture; its download stops well before the loader's
// own limits.
constexpr size_t kMaxBytesBanner = 4u << 20;

}  // namespace

TBannerWeb::TBannerWeb(TComponent* owner, int izquierda, int arriba) : TImage(owner), izquierda_(izquierda), arriba_(arriba) {
    SetName("WBPubli");
    SetStretch(true);
    Restaurar();
    auto* t = new TTimer(this);
    t->SetInterval(100);
    t->OnTimer = [this](TObject*) { Atender(); };
    t->ActiveWhile = [this] { return Pendiente(); };
}

// Its place and size again; on the main form its place moves with the
// menus' layout (in the middle of a larger screen).
void TBannerWeb::Restaurar() {
    const auto* f = dynamic_cast<const TF_Principal*>(Owner());
    SetBounds(izquierda_ + (f ? f->DesplazamientoX : 0), arriba_ + (f ? f->DesplazamientoY : 0), 468, 60);
}

void TBannerWeb::MostrarDefecto() {
    Picture().Clear();
    mostrada_ = "graficos/banner.gif";
    if (auto f = Base().Find(mostrada_)) Picture().LoadFromFile(f->string());
}

void TBannerWeb::VaciarNavegador() {
    BannerPendiente = true;
    trabajo_.reset();
    decodificacion_.reset();
    Picture().Clear();
    Restaurar();
    // The blank is at once complete: the banner follows.
    BannerPendiente = false;
    const std::string direccion = RecortarWeb(DireccionBanner);
    if (direccion.empty() || !EnlaceAbrible(direccion)) {
        MostrarDefecto();
        return;
    }
    mostrada_ = direccion;
    HttpRequest r;
    r.url = direccion;
    r.connectTimeoutMs = 10000;
    r.readTimeoutMs = 10000;
    r.maxBodyBytes = kMaxBytesBanner;
    trabajo_ = (Trabajadores ? *Trabajadores : WebWorkers()).Start(r);
}

void TBannerWeb::NuevaVentana() {
    trabajo_.reset();
    decodificacion_.reset();
    Picture().Clear();
    mostrada_.clear();
    Restaurar();
}

void TBannerWeb::Atender() {
    if (trabajo_ && trabajo_->Done()) {
        const HttpResult& r = trabajo_->Result();
        decodificacion_ = std::make_unique<TDecodificacionImagen>(r.ok ? r.body : std::string());
        trabajo_.reset();
    }
    if (!decodificacion_ || !decodificacion_->Lista()) return;
    Surface s = decodificacion_->Tomar();
    decodificacion_.reset();
    if (s.Empty()) {
        // A picture that cannot be had leaves the frame empty, as a browser's missing picture.
        Picture().Clear();
        return;
    }
    Surface ajustada(468, 60, 32);
    ajustada.CopyRect(ajustada.Bounds(), s, s.Bounds());
    Picture().Assign(ajustada.Sdl());
    Restaurar();
}
