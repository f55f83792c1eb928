#pragma once
// The outgoing rings of one transport and the sender threads that drain
// them. Each ring holds 128 slots, so at most 127 messages wait; a full ring
// refuses a further message and never overwrites one still waiting. The
// rings, their indices and their lock belong to the transport, so several
// transports in one process never share a ring. Ring ids out of range are
// refused.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/enlace.h"

// One queued TCP message: the link it goes on, the unframed text, whether it
// may be dropped when late, and the tick (ms) at which it was queued. With
// `Enmarcado` the text is already one or more whole frames, written as it is.
struct TMensajeOnline {
    EnlacePtr Enlace;
    std::string Texto;
    bool Descartable = false;
    uint32_t Momento = 0;
    bool Enmarcado = false;
};

class AnillosEnvio {
public:
    static constexpr int kTamano = 128;
    // A droppable message waiting longer than this is not sent.
    static constexpr uint32_t kCaducidadMs = 300;

    explicit AnillosEnvio(int anillos = 1) { Asegurar(anillos); }

    // Makes sure rings 0..anillos-1 exist.
    void Asegurar(int anillos);
    int Cantidad();
    // Queues a message; false when the ring does not exist or is full.
    bool Escribir(int anillo, TMensajeOnline mensaje);
    // Takes the oldest waiting message of a ring; false when none waits.
    bool Leer(int anillo, TMensajeOnline& mensaje);
    // The same for a sender thread, which tells Enviado() once the message
    // has left (or was dropped): until then it counts as on its way.
    bool LeerParaEnviar(int anillo, TMensajeOnline& mensaje);
    void Enviado();
    int Esperando(int anillo);
    // No message waits in any ring and none is on its way: all that was
    // queued has been handed to the network (tests wait for it).
    bool Ocioso();
    // Waits until Ocioso() holds, at most until `limite` (a sender held by a
    // full socket holds it); whether it holds.
    bool EsperarOcioso(std::chrono::steady_clock::time_point limite);
    // Waits until the ring has work or `parar` is set: an idle sender
    // thread sleeps until a message or its stop wakes it.
    void Esperar(int anillo, const bool& parar);
    // Wakes every waiting sender thread (after setting its stop flag).
    void Despertar();
    std::mutex& Cerrojo() { return cerrojo_; }

private:
    struct Anillo {
        std::vector<TMensajeOnline> Ranuras = std::vector<TMensajeOnline>(kTamano);
        int Escritura = 0;  // slot written last
        int Lectura = 0;    // slot read last; equal = empty
    };
    std::mutex cerrojo_;
    std::condition_variable hay_trabajo_;
    std::condition_variable ocioso_;  // told when a message has left
    bool OciosoBloqueado() const;     // Ocioso() with the lock held
    // Takes the oldest message of a ring, the lock held.
    bool Tomar(int anillo, TMensajeOnline& mensaje);
    std::vector<Anillo> anillos_;
    int enviando_ = 0;  // messages taken by sender threads and not yet sent
};

// Sends one message taken from a ring at tick `ahora`: a droppable one
// waiting more than 300 ms, one whose link is gone and one too long are
// dropped. True when it was sent.
bool DespacharMensaje(const TMensajeOnline& mensaje, uint32_t ahora);

// A thread that drains one ring until stopped; stopping joins it.
class HiloEnvio {
public:
    HiloEnvio(AnillosEnvio& anillos, int anillo);
    ~HiloEnvio();
    HiloEnvio(const HiloEnvio&) = delete;
    HiloEnvio& operator=(const HiloEnvio&) = delete;
    int Anillo() const { return anillo_; }

private:
    void Bucle();
    AnillosEnvio& anillos_;
    int anillo_;
    bool parar_ = false;  // guarded by the rings' lock
    std::thread hilo_;
};
