/*
 * Builds length-prefixed frames and takes them back out of a byte stream that may arrive in any
 * pieces. Siguiente and Completa both read from inicio_, where the unconsumed bytes of pendiente_
 * begin, and leave a partial frame waiting.
 */
#include "net/trama_tcp.h"

#include "engine/comun/codigo_numeros.h"

bool CodificarTramaTCP(std::string_view carga, std::string& trama) {
    if (carga.empty() || carga.size() > kMaxCarga) return false;
    // 600 bytes give l = 100 and h = 2; the largest payload, 62498, gives 248 and 249.
    const auto l = static_cast<int16_t>(carga.size() % 250);
    const auto h = static_cast<int16_t>(carga.size() / 250);
    trama.clear();
    trama.reserve(carga.size() + 2);
    trama += CodificarByte(l);
    trama += CodificarByte(h);
    trama.append(carga);
    return true;
}

bool LectorTramas::Completa() const {
    if (Pendientes() < 2) return false;
    const size_t l = static_cast<size_t>(DecodificarByte(pendiente_[inicio_])) +
                     static_cast<size_t>(DecodificarByte(pendiente_[inicio_ + 1])) * 250;
    // True exactly when Siguiente would return something other than Nada.
    return l < 1 || l > kMaxCarga || Pendientes() >= l + 2;
}

LectorTramas::Resultado LectorTramas::Siguiente(std::string& carga) {
    if (Pendientes() < 2) return Resultado::Nada;
    const size_t l = static_cast<size_t>(DecodificarByte(pendiente_[inicio_])) +
                     static_cast<size_t>(DecodificarByte(pendiente_[inicio_ + 1])) * 250;
    if (l < 1 || l > kMaxCarga) {
        pendiente_.clear();
        inicio_ = 0;
        return Resultado::Error;
    }
    if (Pendientes() < l + 2) return Resultado::Nada;
    carga.assign(pendiente_, inicio_ + 2, l);
    inicio_ += l + 2;
    // Compact once the consumed part outweighs what still waits.
    if (inicio_ == pendiente_.size()) {
        pendiente_.clear();
        inicio_ = 0;
    } else if (inicio_ > pendiente_.size() / 2) {
        // Erasing shifts the bytes that remain, so waiting for the halfway point spares a shift
        // after every small frame.
        pendiente_.erase(0, inicio_);
        inicio_ = 0;
    }
    return Resultado::Trama;
}

