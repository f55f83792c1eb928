#pragma once
// One TCP link as the transport holds it. A queued outgoing message names its
// link by this handle, never by the socket: closing voids the handle, a void
// link sends nothing, and the socket is freed only when no queued message
// still names it, so a socket number the system hands out again never
// carries data meant for the closed peer.
#include <atomic>
#include <memory>
#include <mutex>
#include <string_view>

#include "platform/net/sockets.h"

class Enlace {
public:
    explicit Enlace(std::unique_ptr<plat::net::TcpSocket> socket) : socket_(std::move(socket)) {}

    // Sends one already framed message; false when void or failed. Called
    // by sender threads and, for direct frames, by the UI thread.
    bool Enviar(std::string_view trama);
    // Voids the link: nothing more is sent on it. The socket closes now, or
    // right after a send in progress on another thread.
    void Anular();
    bool Anulado() const { return anulado_.load(); }
    // The socket itself, for the UI thread's socket set and reads; null
    // once the link is void.
    plat::net::TcpSocket* Socket() const { return anulado_.load() ? nullptr : socket_.get(); }

private:
    std::mutex envio_;
    std::unique_ptr<plat::net::TcpSocket> socket_;
    std::atomic<bool> anulado_{false};
};

using EnlacePtr = std::shared_ptr<Enlace>;
