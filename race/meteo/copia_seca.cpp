#include "race/meteo/copia_seca.h"

#include <chrono>
#include <cstdlib>
#include <utility>

#include "platform/draw/picture.h"

namespace meteo {

CopiaSeca::~CopiaSeca() {
    // A worker still decoding is waited for: it must not outlive its result.
    if (trabajo_.valid()) trabajo_.wait();
}

void CopiaSeca::Reiniciar(bool debida, std::string fichero, const plat::Surface* imagen) {
    if (trabajo_.valid()) trabajo_.wait();
    trabajo_ = {};
    copia_ = plat::Surface();
    debida_ = debida && imagen && !imagen->Empty();
    fichero_ = std::move(fichero);
    imagen_ = imagen;
}

void CopiaSeca::Pedir() {
    if (!debida_ || !copia_.Empty() || trabajo_.valid()) return;
    if (fichero_.empty()) {
        copia_ = imagen_->Clone();
        return;
    }
    // At the depth of the picture shown (16 bits on a 16-bit screen).
    trabajo_ = std::async(std::launch::async,
                          [fichero = fichero_, bpp = imagen_->Bpp()] { return plat::LoadPicture(fichero, nullptr, bpp); });
}

void CopiaSeca::Recoger() {
    copia_ = trabajo_.get();
    // A file that no longer gives the picture shown: the picture as it stands.
    if (copia_.Width() != imagen_->Width() || copia_.Height() != imagen_->Height() || copia_.Bpp() != imagen_->Bpp())
        copia_ = imagen_->Clone();
}

const plat::Surface* CopiaSeca::Lista() {
    if (trabajo_.valid() && trabajo_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) Recoger();
    return copia_.Empty() ? nullptr : &copia_;
}

const plat::Surface& CopiaSeca::Esperar() {
    Pedir();
    if (trabajo_.valid()) Recoger();
    return copia_;
}

bool MojadoProximo(int valor, int valorSiguiente, int meteoDibujada, int nivelAgua) {
    constexpr int kLluvia = 64, kCambioRedibujo = 15;
    return std::abs(valor - meteoDibujada) > kCambioRedibujo || std::abs(valorSiguiente - meteoDibujada) > kCambioRedibujo ||
           valor > kLluvia || valorSiguiente > kLluvia || nivelAgua > 0;
}

}  // namespace meteo
