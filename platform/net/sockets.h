#pragma once
// TCP and UDP sockets and a socket set over SDL_net, owned by value
// (closing on destruction). Nothing here waits on a peer except Connect and
// SendAll: reads happen only on a socket the set reported ready, and take
// what is there.
#include <memory>
#include <string>
#include <string_view>

#include "platform/net/net_start.h"

namespace plat::net {

class SocketSet;

// While held, no socket reads ready: what comes waits in the system, as
// data a burst of losses on the link delays (a test's runner holds it).
void RetenerEntrada(bool si);

// A poor link under this program's sockets (a test's runner sets it): each
// datagram, either way, is lost at that rate or waits an even draw between
// the two delays (ms of the program's clock), so datagrams pass each other;
// what the program writes to a TCP link waits as long, in order. During an
// outage every datagram is lost and the writes wait for its end.
struct EnlacePobre {
    double Perdida = 0;  // 0..1
    int RetrasoMin = 0, RetrasoMax = 0;
    uint32_t Semilla = 1;
};
void PonerEnlacePobre(const EnlacePobre& e);
void Apagon(uint32_t ms);
// A jam of the TCP links alone (a test's runner sets it), as on a link that
// lost a burst and resends it: what the program writes waits until its end
// (ms from now; 0 ends it now) while datagrams go on.
void AtascoTcp(uint32_t ms);
// Datagrams the poor link lost so far (both ways).
uint64_t DatagramasPerdidosEnlace();

class TcpSocket {
public:
    ~TcpSocket();
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    // A listening socket on every interface, its queue of waiting
    // connections as long as the system allows; nullptr on failure.
    static std::unique_ptr<TcpSocket> Listen(uint16_t port);
    // A link to the address (waits for the connection); nullptr on failure.
    static std::unique_ptr<TcpSocket> Connect(const Address& address);
    // A waiting connection of a listening socket; nullptr when none.
    std::unique_ptr<TcpSocket> Accept();

    // Sends every byte; false when the link failed.
    bool SendAll(std::string_view bytes);
    // Reads what has arrived, at most `max` bytes; call only when the set
    // reported this socket ready. The count read; 0 or less when the link
    // closed or failed.
    int ReadSome(char* buffer, int max);
    // The remote end's address (zero for a listening socket).
    Address Peer() const;
    // Reported ready by the last check of a set holding it.
    bool Ready() const;

private:
    friend class SocketSet;
    explicit TcpSocket(void* handle) : handle_(handle) {}
    void* handle_;
};

class UdpSocket {
public:
    ~UdpSocket();
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    // Largest datagram sent or received.
    static constexpr int kMaxDatagram = 62500;
    // Channels that can be bound.
    static constexpr int kChannels = 32;

    // Bound to the port, or to any free port when 0; nullptr on failure.
    static std::unique_ptr<UdpSocket> Open(uint16_t port);
    // Binds the channel to exactly this address (earlier ones removed).
    bool Bind(int channel, const Address& address);
    void Unbind(int channel);
    // Sends one datagram to the channel's address; false when not sent.
    bool Send(int channel, std::string_view bytes);
    // Takes one waiting datagram: 1 with its bytes, the channel its source is
    // bound to (-1 for none) and the source; 0 when none waits; -1 on error.
    int Receive(std::string& bytes, int& channel, Address& source);
    bool Ready() const;
    // The port it is bound to.
    uint16_t LocalPort() const;

private:
    friend class SocketSet;
    UdpSocket(void* handle, void* packet) : handle_(handle), packet_(packet) {}
    void* handle_;
    void* packet_;
};

// The sockets a step watches; checked without waiting, or waiting for one
// to be ready.
class SocketSet {
public:
    explicit SocketSet(int capacity);
    ~SocketSet();
    SocketSet(const SocketSet&) = delete;
    SocketSet& operator=(const SocketSet&) = delete;

    bool Valid() const { return set_ != nullptr; }
    // False when the set is full.
    bool Add(TcpSocket& socket);
    bool Add(UdpSocket& socket);
    void Remove(TcpSocket& socket);
    void Remove(UdpSocket& socket);
    // Number of ready sockets, waiting at most `waitMs` for one (never
    // while input is held); -1 on error.
    int Check(uint32_t waitMs = 0);

private:
    void* set_;
};

}  // namespace plat::net
