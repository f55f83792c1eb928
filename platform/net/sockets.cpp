/*
 * Wraps SDL_net sockets and can put a simulated poor link between them and their callers. Until
 * averia.Activa is set, sends and reads go straight to the library. Afterwards outgoing data waits
 * in Salidas and incoming datagrams in Entradas, each with a due tick. No thread drives this: due
 * writes leave when SendAll, UdpSocket::Send or SocketSet::Check calls Despachar, and Receive
 * collects what came. The queues are one global shared by the sockets and used without a lock, so
 * calls must not overlap between threads.
 */
#include "platform/net/sockets.h"

#include <SDL/SDL_net.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "platform/core/clock.h"

#include "platform/net/socket_stats.h"

namespace plat::net {

namespace {
// sockets.h keeps handles as void*, so it needs no SDL_net types; these casts restore them.
TCPsocket Tcp(void* h) { return static_cast<TCPsocket>(h); }
UDPsocket Udp(void* h) { return static_cast<UDPsocket>(h); }
UDPpacket* Packet(void* p) { return static_cast<UDPpacket*>(p); }
bool retenida = false;

// The poor link: what waits to leave and what came but waits to be read.
struct Averia {
    // Set by PonerEnlacePobre, Apagon and AtascoTcp; nothing here clears it, so the queues stay in
    // use even after an outage or jam ends.
    bool Activa = false;
    EnlacePobre Enlace;
    std::mt19937 Azar{1};
    uint32_t ApagonHasta = 0, AtascoHasta = 0;
    uint64_t Perdidos = 0;
    struct Salida {
        void* Handle;
        int Canal;  // -1: a TCP write
        std::string Bytes;
        uint32_t Cuando;
    };
    std::vector<Salida> Salidas;
    struct Entrada {
        void* Handle;
        std::string Bytes;
        int Canal;
        Address Origen;
        uint32_t Cuando;
    };
    std::vector<Entrada> Entradas;
    // Scratch packet for delayed datagrams, whose entries carry only the socket handle and not its
    // own packet. Allocated on first need and then reused.
    UDPpacket* Paquete = nullptr;
};
Averia averia;

// The signed difference keeps working when the tick counter wraps: now 0xFFFFFFFB and due 5 give
// -10, not yet due. It holds for spans under 2^31 ticks.
bool Llegado(uint32_t cuando) { return static_cast<int32_t>(GetTicks() - cuando) >= 0; }
bool Apagado() { return averia.Activa && !Llegado(averia.ApagonHasta); }
bool Perdido() {
    if (Apagado()) return ++averia.Perdidos, true;
    if (averia.Enlace.Perdida <= 0) return false;
    if (std::uniform_real_distribution<double>(0, 1)(averia.Azar) >= averia.Enlace.Perdida) return false;
    ++averia.Perdidos;
    return true;
}
uint32_t Retraso() {
    // Raising the upper bound to the lower keeps the range valid, as the distribution requires: 30
    // and 10 become 30 to 30.
    const int a = averia.Enlace.RetrasoMin, b = std::max(a, averia.Enlace.RetrasoMax);
    return GetTicks() + static_cast<uint32_t>(std::max(0, std::uniform_int_distribution<int>(a, b)(averia.Azar)));
}

// What is due leaves now, a TCP link's writes in their order.
void Despachar() {
    std::erase_if(averia.Salidas, [](const Averia::Salida& s) {
        if (!Llegado(s.Cuando)) return false;
        if (s.Canal < 0) {
            // A jam holds back TCP writes only; datagrams take the other branch.
            if (!Llegado(averia.AtascoHasta)) return false;
            SDLNet_TCP_Send(Tcp(s.Handle), s.Bytes.data(), static_cast<int>(s.Bytes.size()));
        } else {
            if (!averia.Paquete) averia.Paquete = SDLNet_AllocPacket(UdpSocket::kMaxDatagram);
            if (!averia.Paquete) return true;
            // Fits because UdpSocket::Send refuses anything over kMaxDatagram before queueing.
            std::memcpy(averia.Paquete->data, s.Bytes.data(), s.Bytes.size());
            averia.Paquete->len = static_cast<int>(s.Bytes.size());
            // The channel's address is looked up now, so rebinding it while the datagram waited
            // changes where it goes.
            SDLNet_UDP_Send(Udp(s.Handle), s.Canal, averia.Paquete);
        }
        return true;
    });
}

// What came to the socket, kept (or lost) until it is due.
void Recoger(void* handle, UDPpacket* p) {
    // Empties the system's queue at once and draws a separate delay for each datagram, which is
    // how a later one can overtake an earlier one.
    while (SDLNet_UDP_Recv(Udp(handle), p) > 0) {
        if (Perdido()) continue;
        averia.Entradas.push_back({handle, std::string(reinterpret_cast<const char*>(p->data), static_cast<size_t>(p->len)),
                                   p->channel, {p->address.host, SDLNet_Read16(&p->address.port)}, Retraso()});
    }
}
// Picks this socket's earliest due datagram, or end() when none is due. At tick 1060, entries due
// at 1050 and 1020 yield the second; ties go to the first to arrive. The iterator is good only
// until Entradas changes.
std::vector<Averia::Entrada>::iterator Debida(void* handle) {
    auto r = averia.Entradas.end();
    for (auto i = averia.Entradas.begin(); i != averia.Entradas.end(); ++i)
        if (i->Handle == handle && Llegado(i->Cuando) && (r == averia.Entradas.end() || static_cast<int32_t>(i->Cuando - r->Cuando) < 0))
            r = i;
    return r;
}
void Olvidar(void* handle) {
    std::erase_if(averia.Salidas, [handle](const Averia::Salida& s) { return s.Handle == handle; });
    std::erase_if(averia.Entradas, [handle](const Averia::Entrada& e) { return e.Handle == handle; });
}
}  // namespace

void RetenerEntrada(bool si) { retenida = si; }

void PonerEnlacePobre(const EnlacePobre& e) {
    averia.Activa = true;
    averia.Enlace = e;
    // Reseeding makes the same seed give the same sequence of draws. Entries already queued keep
    // their due ticks.
    averia.Azar.seed(e.Semilla);
}

void Apagon(uint32_t ms) {
    averia.Activa = true;
    // A new call replaces the previous end, so it can also shorten an outage.
    averia.ApagonHasta = GetTicks() + ms;
}

void AtascoTcp(uint32_t ms) {
    averia.Activa = true;
    averia.AtascoHasta = GetTicks() + ms;
}

uint64_t DatagramasPerdidosEnlace() { return averia.Perdidos; }

TcpSocket::~TcpSocket() {
    // Queued entries name the socket by raw handle, so they go before it is closed; otherwise
    // Despachar could use a dead handle. Writes still waiting are discarded.
    Olvidar(handle_);
    if (handle_) SDLNet_TCP_Close(Tcp(handle_));
}

std::unique_ptr<TcpSocket> TcpSocket::Listen(uint16_t port) {
    if (!Start()) return nullptr;
    IPaddress ip{};
    // A null host yields the any-address, which makes SDLNet_TCP_Open listen instead of connect.
    if (SDLNet_ResolveHost(&ip, nullptr, port) != 0) return nullptr;
    TCPsocket s = SDLNet_TCP_Open(&ip);
    if (!s) return nullptr;
    // The library's queue holds five: a burst of peers would wait in
    // retries before the program ever saw them.
    WidenListenQueue(port);
    return std::unique_ptr<TcpSocket>(new TcpSocket(s));
}

std::unique_ptr<TcpSocket> TcpSocket::Connect(const Address& address) {
    // A zero host would make SDLNet_TCP_Open create a listening socket, so it is refused here.
    if (!Start() || address.host == 0) return nullptr;
    IPaddress ip{};
    ip.host = address.host;
    SDLNet_Write16(address.port, &ip.port);
    TCPsocket s = SDLNet_TCP_Open(&ip);
    return s ? std::unique_ptr<TcpSocket>(new TcpSocket(s)) : nullptr;
}

std::unique_ptr<TcpSocket> TcpSocket::Accept() {
    TCPsocket s = SDLNet_TCP_Accept(Tcp(handle_));
    return s ? std::unique_ptr<TcpSocket>(new TcpSocket(s)) : nullptr;
}

bool TcpSocket::SendAll(std::string_view bytes) {
    if (bytes.empty()) return true;
    if (averia.Activa) {
        // After the link's last write still waiting, and after the outage.
        uint32_t cuando = Retraso();
        if (Apagado() && static_cast<int32_t>(averia.ApagonHasta - cuando) > 0) cuando = averia.ApagonHasta;
        // Never due before an earlier write of this socket: a draw of 1040 becomes 1075 if one
        // already waits until 1075.
        for (const Averia::Salida& s : averia.Salidas)
            if (s.Handle == handle_ && static_cast<int32_t>(s.Cuando - cuando) > 0) cuando = s.Cuando;
        averia.Salidas.push_back({handle_, -1, std::string(bytes), cuando});
        Despachar();
        // Means accepted into the queue, not yet sent.
        return true;
    }
    return SDLNet_TCP_Send(Tcp(handle_), bytes.data(), static_cast<int>(bytes.size())) ==
           static_cast<int>(bytes.size());
}

// The poor link does not delay incoming TCP data; it is read directly.
int TcpSocket::ReadSome(char* buffer, int max) { return SDLNet_TCP_Recv(Tcp(handle_), buffer, max); }

Address TcpSocket::Peer() const {
    IPaddress* ip = SDLNet_TCP_GetPeerAddress(Tcp(handle_));
    if (!ip) return {};
    return {ip->host, SDLNet_Read16(&ip->port)};
}

bool TcpSocket::Ready() const { return !retenida && SDLNet_SocketReady(Tcp(handle_)) != 0; }

UdpSocket::~UdpSocket() {
    Olvidar(handle_);
    if (handle_) SDLNet_UDP_Close(Udp(handle_));
    if (packet_) SDLNet_FreePacket(Packet(packet_));
}

std::unique_ptr<UdpSocket> UdpSocket::Open(uint16_t port) {
    if (!Start()) return nullptr;
    // Allocated before the socket opens, so the failure path below must free it: no UdpSocket
    // exists yet to do so.
    UDPpacket* packet = SDLNet_AllocPacket(kMaxDatagram);
    if (!packet) return nullptr;
    UDPsocket s = SDLNet_UDP_Open(port);
    if (!s) {
        SDLNet_FreePacket(packet);
        return nullptr;
    }
    return std::unique_ptr<UdpSocket>(new UdpSocket(s, packet));
}

bool UdpSocket::Bind(int channel, const Address& address) {
    if (channel < 0 || channel >= kChannels) return false;
    // A channel sends to every address bound to it: unbind before rebinding.
    SDLNet_UDP_Unbind(Udp(handle_), channel);
    IPaddress ip{};
    ip.host = address.host;
    SDLNet_Write16(address.port, &ip.port);
    return SDLNet_UDP_Bind(Udp(handle_), channel, &ip) == channel;
}

void UdpSocket::Unbind(int channel) {
    if (channel >= 0 && channel < kChannels) SDLNet_UDP_Unbind(Udp(handle_), channel);
}

bool UdpSocket::Send(int channel, std::string_view bytes) {
    if (channel < 0 || channel >= kChannels || bytes.size() > static_cast<size_t>(kMaxDatagram)) return false;
    if (averia.Activa) {
        // A lost datagram still reports true, as a sender on a real network would not learn of the
        // loss.
        if (!Perdido()) averia.Salidas.push_back({handle_, channel, std::string(bytes), Retraso()});
        Despachar();
        return true;
    }
    UDPpacket* p = Packet(packet_);
    std::memcpy(p->data, bytes.data(), bytes.size());
    p->len = static_cast<int>(bytes.size());
    // The library returns how many addresses it sent to, so an unbound channel gives 0 and thus
    // false.
    return SDLNet_UDP_Send(Udp(handle_), channel, p) > 0;
}

int UdpSocket::Receive(std::string& bytes, int& channel, Address& source) {
    UDPpacket* p = Packet(packet_);
    if (averia.Activa) {
        // Collecting comes first, so a datagram with no delay can be returned by this same call.
        Recoger(handle_, p);
        const auto i = Debida(handle_);
        if (i == averia.Entradas.end()) return 0;
        bytes = std::move(i->Bytes);
        channel = i->Canal;
        source = i->Origen;
        averia.Entradas.erase(i);
        return 1;
    }
    const int r = SDLNet_UDP_Recv(Udp(handle_), p);
    if (r <= 0) return r;
    // Copied out because the next receive or direct send reuses this packet.
    bytes.assign(reinterpret_cast<const char*>(p->data), static_cast<size_t>(p->len));
    channel = p->channel;
    source = {p->address.host, SDLNet_Read16(&p->address.port)};
    return 1;
}

bool UdpSocket::Ready() const {
    if (retenida) return false;
    // Kept datagrams have already left the system's queue, so the library's flag alone would miss
    // them.
    return SDLNet_SocketReady(Udp(handle_)) != 0 || (averia.Activa && Debida(handle_) != averia.Entradas.end());
}

uint16_t UdpSocket::LocalPort() const {
    // Channel -1 asks SDL_net for the socket's own address rather than a peer's.
    IPaddress* ip = SDLNet_UDP_GetPeerAddress(Udp(handle_), -1);
    return ip ? SDLNet_Read16(&ip->port) : 0;
}

// If the library cannot start, the set stays null: Add then returns false and Check gives -1
// unless input is held.
SocketSet::SocketSet(int capacity) : set_(Start() ? SDLNet_AllocSocketSet(capacity) : nullptr) {}

SocketSet::~SocketSet() {
    if (set_) SDLNet_FreeSocketSet(static_cast<SDLNet_SocketSet>(set_));
}

bool SocketSet::Add(TcpSocket& s) {
    return set_ && SDLNet_TCP_AddSocket(static_cast<SDLNet_SocketSet>(set_), Tcp(s.handle_)) > 0;
}
bool SocketSet::Add(UdpSocket& s) {
    return set_ && SDLNet_UDP_AddSocket(static_cast<SDLNet_SocketSet>(set_), Udp(s.handle_)) > 0;
}
void SocketSet::Remove(TcpSocket& s) {
    if (set_) SDLNet_TCP_DelSocket(static_cast<SDLNet_SocketSet>(set_), Tcp(s.handle_));
}
void SocketSet::Remove(UdpSocket& s) {
    if (set_) SDLNet_UDP_DelSocket(static_cast<SDLNet_SocketSet>(set_), Udp(s.handle_));
}
int SocketSet::Check(uint32_t waitMs) {
    // Returns without waiting and before Despachar, so while input is held due writes leave only
    // through a send call.
    if (retenida) return 0;
    if (!set_) return -1;
    // A link that keeps datagrams back answers at once: what it holds may
    // fall due before anything arrives.
    const int listos = SDLNet_CheckSockets(static_cast<SDLNet_SocketSet>(set_), averia.Activa ? 0 : waitMs);
    if (!averia.Activa || listos < 0) return listos;
    Despachar();
    // Datagrams kept until they were due are ready now.
    return listos + static_cast<int>(std::count_if(averia.Entradas.begin(), averia.Entradas.end(),
                                                   [](const Averia::Entrada& e) { return Llegado(e.Cuando); }));
}

}  // namespace plat::net
