// Sockets on loopback: what the transport relies on from the platform.
#include <gtest/gtest.h>

#include "platform/net/sockets.h"

namespace {

using plat::net::Address;
using plat::net::SocketSet;
using plat::net::TcpSocket;
using plat::net::UdpSocket;

Address Loopback(uint16_t port) {
    Address a;
    EXPECT_TRUE(plat::net::Resolve("127.0.0.1", port, a));
    return a;
}

// Sleeps on the set until it reports something (bounded by a minute only a
// lost datagram or connection reaches).
bool EsperarListo(SocketSet& set) { return set.Check(60000) > 0; }

TEST(Sockets, ResolveGivesDottedAddress) {
    Address a;
    ASSERT_TRUE(plat::net::Resolve("127.0.0.1", 6500, a));
    EXPECT_EQ(plat::net::DottedIp(a), "127.0.0.1");
    EXPECT_EQ(a.port, 6500);
}

TEST(Sockets, TcpLinkCarriesBytesBothWaysAndReadsOnlyWhatArrived) {
    const uint16_t port = plat::net::FreePort();
    ASSERT_NE(port, 0);
    auto listener = TcpSocket::Listen(port);
    ASSERT_TRUE(listener);
    SocketSet set(4);
    ASSERT_TRUE(set.Add(*listener));
    auto client = TcpSocket::Connect(Loopback(port));
    ASSERT_TRUE(client);
    ASSERT_TRUE(EsperarListo(set));
    ASSERT_TRUE(listener->Ready());
    auto server = listener->Accept();
    ASSERT_TRUE(server);
    EXPECT_EQ(plat::net::DottedIp(server->Peer()), "127.0.0.1");
    ASSERT_TRUE(set.Add(*server));

    ASSERT_TRUE(client->SendAll("abc"));
    ASSERT_TRUE(EsperarListo(set));
    ASSERT_TRUE(server->Ready());
    char buffer[16];
    // More room than bytes sent: the read takes what is there and returns.
    EXPECT_EQ(server->ReadSome(buffer, sizeof buffer), 3);
    EXPECT_EQ(std::string(buffer, 3), "abc");
    EXPECT_EQ(set.Check(), 0);

    client.reset();
    ASSERT_TRUE(EsperarListo(set));
    EXPECT_LE(server->ReadSome(buffer, sizeof buffer), 0);
    set.Remove(*server);
    set.Remove(*listener);
}

TEST(Sockets, UdpChannelsNameTheirSourceAndRebindReplaces) {
    auto a = UdpSocket::Open(0);
    auto b = UdpSocket::Open(0);
    ASSERT_TRUE(a && b);
    ASSERT_NE(b->LocalPort(), 0);
    SocketSet set(4);
    ASSERT_TRUE(set.Add(*b));

    ASSERT_TRUE(a->Bind(3, Loopback(b->LocalPort())));
    ASSERT_TRUE(a->Send(3, std::string("x\0y", 3)));
    ASSERT_TRUE(EsperarListo(set));
    std::string bytes;
    int channel = 99;
    Address source;
    ASSERT_EQ(b->Receive(bytes, channel, source), 1);
    EXPECT_EQ(bytes, std::string("x\0y", 3));
    EXPECT_EQ(channel, -1);  // b has nothing bound
    EXPECT_EQ(source.port, a->LocalPort());
    EXPECT_EQ(b->Receive(bytes, channel, source), 0);

    // b binds a's address: a's datagrams now name that channel.
    ASSERT_TRUE(b->Bind(5, source));
    ASSERT_TRUE(a->Send(3, "z"));
    ASSERT_TRUE(EsperarListo(set));
    ASSERT_EQ(b->Receive(bytes, channel, source), 1);
    EXPECT_EQ(channel, 5);

    // Rebinding the channel to another address leaves one address on it.
    auto c = UdpSocket::Open(0);
    ASSERT_TRUE(c);
    ASSERT_TRUE(a->Bind(3, Loopback(c->LocalPort())));
    ASSERT_TRUE(a->Send(3, "w"));
    SocketSet setc(2);
    ASSERT_TRUE(setc.Add(*c));
    ASSERT_TRUE(EsperarListo(setc));
    // A datagram sent to the old address too would be there already: the
    // send hands both to the system at once.
    EXPECT_EQ(set.Check(), 0);
    EXPECT_FALSE(a->Bind(32, source));
    EXPECT_FALSE(a->Send(40, "w"));
    set.Remove(*b);
    setc.Remove(*c);
}

TEST(Sockets, FullSetRefusesAndFreePortsBindTwice) {
    SocketSet set(1);
    auto a = UdpSocket::Open(0);
    auto b = UdpSocket::Open(0);
    ASSERT_TRUE(set.Add(*a));
    EXPECT_FALSE(set.Add(*b));
    set.Remove(*a);
    const uint16_t port = plat::net::FreePort();
    auto tcp = TcpSocket::Listen(port);
    auto udp = UdpSocket::Open(port);
    EXPECT_TRUE(tcp && udp);
}

}  // namespace
