#pragma once
// TCP framing of the transport: two length characters in the one-byte number
// code, [L mod 250][L div 250], then the L payload bytes, L in 1..62,498.
// Reading goes through a reassembly buffer per socket: bytes are taken as
// they arrive and only whole frames come out, so a peer that stalls in the
// middle of a frame never makes the reader wait.
#include <cstddef>
#include <string>
#include <string_view>

constexpr size_t kMaxCarga = 62498;     // largest payload of a frame
constexpr size_t kBufferTrama = 62500;  // fixed buffer of a frame or datagram

// The frame of a payload; false (nothing written) when the payload is empty
// or longer than kMaxCarga.
bool CodificarTramaTCP(std::string_view carga, std::string& trama);

class LectorTramas {
public:
    enum class Resultado { Nada, Trama, Error };

    // Appends bytes read from the socket.
    void Anadir(const char* datos, size_t n) { pendiente_.append(datos, n); }
    // The next whole frame's payload, if one has arrived. Error when the
    // length characters are not a frame length (0 or above kMaxCarga): the
    // link carries no frame boundary any more, so the caller drops it.
    Resultado Siguiente(std::string& carga);
    size_t Pendientes() const { return pendiente_.size() - inicio_; }
    // A whole frame (or a broken length) waits to be taken.
    bool Completa() const;

private:
    std::string pendiente_;
    size_t inicio_ = 0;
};

