#include "platform/net/sockets.h"

#include <SDL/SDL_net.h>
#include <cstring>

#include "platform/net/socket_stats.h"

namespace plat::net {

namespace {
TCPsocket Tcp(void* h) { return static_cast<TCPsocket>(h); }
UDPsocket Udp(void* h) { return static_cast<UDPsocket>(h); }
UDPpacket* Packet(void* p) { return static_cast<UDPpacket*>(p); }
bool retenida = false;
}  // namespace

void RetenerEntrada(bool si) { retenida = si; }

TcpSocket::~TcpSocket() {
    if (handle_) SDLNet_TCP_Close(Tcp(handle_));
}

std::unique_ptr<TcpSocket> TcpSocket::Listen(uint16_t port) {
    if (!Start()) return nullptr;
    IPaddress ip{};
    if (SDLNet_ResolveHost(&ip, nullptr, port) != 0) return nullptr;
    TCPsocket s = SDLNet_TCP_Open(&ip);
    if (!s) return nullptr;
    // The library's queue holds five: a burst of peers would wait in
    // retries before the program ever saw them.
    WidenListenQueue(port);
    return std::unique_ptr<TcpSocket>(new TcpSocket(s));
}

std::unique_ptr<TcpSocket> TcpSocket::Connect(const Address& address) {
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
    return SDLNet_TCP_Send(Tcp(handle_), bytes.data(), static_cast<int>(bytes.size())) ==
           static_cast<int>(bytes.size());
}

int TcpSocket::ReadSome(char* buffer, int max) { return SDLNet_TCP_Recv(Tcp(handle_), buffer, max); }

Address TcpSocket::Peer() const {
    IPaddress* ip = SDLNet_TCP_GetPeerAddress(Tcp(handle_));
    if (!ip) return {};
    return {ip->host, SDLNet_Read16(&ip->port)};
}

bool TcpSocket::Ready() const { return !retenida && SDLNet_SocketReady(Tcp(handle_)) != 0; }

UdpSocket::~UdpSocket() {
    if (handle_) SDLNet_UDP_Close(Udp(handle_));
    if (packet_) SDLNet_FreePacket(Packet(packet_));
}

std::unique_ptr<UdpSocket> UdpSocket::Open(uint16_t port) {
    if (!Start()) return nullptr;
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
    UDPpacket* p = Packet(packet_);
    std::memcpy(p->data, bytes.data(), bytes.size());
    p->len = static_cast<int>(bytes.size());
    return SDLNet_UDP_Send(Udp(handle_), channel, p) > 0;
}

int UdpSocket::Receive(std::string& bytes, int& channel, Address& source) {
    UDPpacket* p = Packet(packet_);
    const int r = SDLNet_UDP_Recv(Udp(handle_), p);
    if (r <= 0) return r;
    bytes.assign(reinterpret_cast<const char*>(p->data), static_cast<size_t>(p->len));
    channel = p->channel;
    source = {p->address.host, SDLNet_Read16(&p->address.port)};
    return 1;
}

bool UdpSocket::Ready() const { return !retenida && SDLNet_SocketReady(Udp(handle_)) != 0; }

uint16_t UdpSocket::LocalPort() const {
    IPaddress* ip = SDLNet_UDP_GetPeerAddress(Udp(handle_), -1);
    return ip ? SDLNet_Read16(&ip->port) : 0;
}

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
    return retenida ? 0 : set_ ? SDLNet_CheckSockets(static_cast<SDLNet_SocketSet>(set_), waitMs) : -1;
}

}  // namespace plat::net
