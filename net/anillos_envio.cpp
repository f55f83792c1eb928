/*
 * Carries outgoing TCP messages from the threads that queue them to the threads that send them.
 * Escribir puts one in a ring; the HiloEnvio loop takes it with LeerParaEnviar, hands it to
 * DespacharMensaje and settles it with Enviado. One lock guards all the rings but is free during
 * the send, so a slow socket keeps nobody from queueing.
 */
#include "net/anillos_envio.h"

#include "net/trama_tcp.h"
#include "platform/core/clock.h"

void AnillosEnvio::Asegurar(int anillos) {
    std::lock_guard<std::mutex> bloqueo(cerrojo_);
    if (static_cast<int>(anillos_.size()) < anillos) anillos_.resize(static_cast<size_t>(anillos));
}

int AnillosEnvio::Cantidad() {
    std::lock_guard<std::mutex> bloqueo(cerrojo_);
    return static_cast<int>(anillos_.size());
}

bool AnillosEnvio::Escribir(int anillo, TMensajeOnline mensaje) {
    {
        std::lock_guard<std::mutex> bloqueo(cerrojo_);
        if (anillo < 0 || anillo >= static_cast<int>(anillos_.size())) return false;
        Anillo& a = anillos_[static_cast<size_t>(anillo)];
        // When the next slot is the one read last the ring is full: stepping onto it would make
        // the indices equal, which reads as empty. With Lectura 0 and Escritura 127, (127 + 1) %
        // 128 = 0 and the message is refused.
        const int siguiente = (a.Escritura + 1) % kTamano;
        if (siguiente == a.Lectura) return false;
        a.Escritura = siguiente;
        a.Ranuras[static_cast<size_t>(siguiente)] = std::move(mensaje);
    }
    // Senders of all rings wait on this one condition; waking just one could pick another ring's
    // thread, which would go back to sleep.
    hay_trabajo_.notify_all();
    return true;
}

bool AnillosEnvio::Tomar(int anillo, TMensajeOnline& mensaje) {
    if (anillo < 0 || anillo >= static_cast<int>(anillos_.size())) return false;
    Anillo& a = anillos_[static_cast<size_t>(anillo)];
    if (a.Lectura == a.Escritura) return false;
    a.Lectura = (a.Lectura + 1) % kTamano;
    // Moved out, so the slot no longer holds the link.
    mensaje = std::move(a.Ranuras[static_cast<size_t>(a.Lectura)]);
    a.Ranuras[static_cast<size_t>(a.Lectura)] = TMensajeOnline{};
    return true;
}

bool AnillosEnvio::Leer(int anillo, TMensajeOnline& mensaje) {
    bool tomado;
    {
        std::lock_guard<std::mutex> bloqueo(cerrojo_);
        tomado = Tomar(anillo, mensaje);
    }
    if (tomado) ocioso_.notify_all();
    return tomado;
}

bool AnillosEnvio::LeerParaEnviar(int anillo, TMensajeOnline& mensaje) {
    std::lock_guard<std::mutex> bloqueo(cerrojo_);
    if (!Tomar(anillo, mensaje)) return false;
    // Counted under the same lock as the take, so Ocioso() cannot see an empty ring while its last
    // message is still unsent.
    ++enviando_;
    return true;
}

void AnillosEnvio::Enviado() {
    {
        std::lock_guard<std::mutex> bloqueo(cerrojo_);
        --enviando_;
    }
    ocioso_.notify_all();
}

bool AnillosEnvio::OciosoBloqueado() const {
    if (enviando_ > 0) return false;
    for (const Anillo& a : anillos_)
        if (a.Lectura != a.Escritura) return false;
    return true;
}

bool AnillosEnvio::Ocioso() {
    std::lock_guard<std::mutex> bloqueo(cerrojo_);
    return OciosoBloqueado();
}

bool AnillosEnvio::EsperarOcioso(std::chrono::steady_clock::time_point limite) {
    std::unique_lock<std::mutex> bloqueo(cerrojo_);
    return ocioso_.wait_until(bloqueo, limite, [&] { return OciosoBloqueado(); });
}

int AnillosEnvio::Esperando(int anillo) {
    std::lock_guard<std::mutex> bloqueo(cerrojo_);
    if (anillo < 0 || anillo >= static_cast<int>(anillos_.size())) return 0;
    const Anillo& a = anillos_[static_cast<size_t>(anillo)];
    // Adding kTamano keeps the difference from going negative once writing has wrapped: Escritura
    // 3, Lectura 120 gives 11.
    return (a.Escritura - a.Lectura + kTamano) % kTamano;
}

void AnillosEnvio::Esperar(int anillo, const bool& parar) {
    std::unique_lock<std::mutex> bloqueo(cerrojo_);
    hay_trabajo_.wait(bloqueo, [&] {
        if (parar) return true;
        if (anillo >= static_cast<int>(anillos_.size())) return false;
        const Anillo& a = anillos_[static_cast<size_t>(anillo)];
        return a.Lectura != a.Escritura;
    });
}

void AnillosEnvio::Despertar() { hay_trabajo_.notify_all(); }

bool DespacharMensaje(const TMensajeOnline& mensaje, uint32_t ahora) {
    // Unsigned subtraction survives the tick counter's wrap: queued 100 ms before it and looked at
    // 150 ms after, the age is 250 and the message still goes.
    if (mensaje.Descartable && ahora - mensaje.Momento > AnillosEnvio::kCaducidadMs) return false;
    if (!mensaje.Enlace || mensaje.Enlace->Anulado()) return false;
    if (mensaje.Enmarcado) return !mensaje.Texto.empty() && mensaje.Enlace->Enviar(mensaje.Texto);
    std::string trama;
    if (!CodificarTramaTCP(mensaje.Texto, trama)) return false;
    return mensaje.Enlace->Enviar(trama);
}

HiloEnvio::HiloEnvio(AnillosEnvio& anillos, int anillo) : anillos_(anillos), anillo_(anillo) {
    hilo_ = std::thread([this] { Bucle(); });
}

HiloEnvio::~HiloEnvio() {
    {
        // Set under the lock Esperar checks it with; otherwise the wake could fall between its
        // check and its sleep, and join() would hang.
        std::lock_guard<std::mutex> bloqueo(anillos_.Cerrojo());
        parar_ = true;
    }
    anillos_.Despertar();
    hilo_.join();
}

void HiloEnvio::Bucle() {
    TMensajeOnline mensaje;
    for (;;) {
        anillos_.Esperar(anillo_, parar_);
        {
            std::lock_guard<std::mutex> bloqueo(anillos_.Cerrojo());
            // Looked at only between drains: a stop that comes during the loop below still lets it
            // empty the ring first.
            if (parar_) return;
        }
        while (anillos_.LeerParaEnviar(anillo_, mensaje)) {
            DespacharMensaje(mensaje, plat::GetTicks());
            // Lets go of the link before the thread sleeps, or its handle would be held until the
            // next message.
            mensaje = TMensajeOnline{};
            anillos_.Enviado();
        }
    }
}
