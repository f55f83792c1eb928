#include "web/imagen_web.h"

#include <atomic>
#include <thread>

#include "platform/draw/picture.h"

namespace {

std::atomic<int> enCurso{0};

}  // namespace

plat::Surface DecodificarImagenWeb(const std::string& bytes) { return plat::LoadPictureBytes(bytes); }

struct TDecodificacionImagen::Estado {
    std::atomic<bool> lista{false};
    plat::Surface imagen;  // written by the decoding thread before `lista`
};

TDecodificacionImagen::TDecodificacionImagen(std::string bytes)
    : estado_(std::make_shared<Estado>()), bytes_(std::move(bytes)) {
    Iniciar();
}

void TDecodificacionImagen::Iniciar() {
    if (bytes_.empty()) {
        iniciada_ = true;
        estado_->lista.store(true, std::memory_order_release);
        return;
    }
    if (enCurso.fetch_add(1) >= MaxDecodificaciones) {
        enCurso.fetch_sub(1);
        return;  // asked again on the next look
    }
    iniciada_ = true;
    try {
        std::thread([estado = estado_, bytes = std::move(bytes_)] {
            plat::Surface s = DecodificarImagenWeb(bytes);
            estado->imagen = std::move(s);
            estado->lista.store(true, std::memory_order_release);
            enCurso.fetch_sub(1);
        }).detach();
    } catch (...) {
        // No thread to be had: no picture.
        enCurso.fetch_sub(1);
        estado_->lista.store(true, std::memory_order_release);
    }
}

bool TDecodificacionImagen::Lista() {
    if (!iniciada_) Iniciar();
    return estado_->lista.load(std::memory_order_acquire);
}

plat::Surface TDecodificacionImagen::Tomar() {
    if (!Lista()) return plat::Surface();
    return std::move(estado_->imagen);
}

int TDecodificacionImagen::EnCurso() { return enCurso.load(); }
