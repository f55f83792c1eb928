#include "net/enlace.h"

bool Enlace::Enviar(std::string_view trama) {
    std::lock_guard<std::mutex> bloqueo(envio_);
    if (anulado_.load()) {
        socket_.reset();
        return false;
    }
    return socket_ && socket_->SendAll(trama);
}

void Enlace::Anular() {
    anulado_.store(true);
    // A sender in the middle of a send closes the socket itself when done.
    std::unique_lock<std::mutex> bloqueo(envio_, std::try_to_lock);
    if (bloqueo.owns_lock()) socket_.reset();
}
