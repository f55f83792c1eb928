// What the tests' wait for the network tells: once it returns, every byte
// and datagram sent on loopback is in its receiver's queue, without a pause
// of real time; a socket whose reader never reads does not hold it up.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <string>

#include "net/trama_tcp.h"

#include "tests/net/colas_sockets.h"
#include "tools/inundacion/multitud.h"

namespace {

using namespace red;

// What the process's sockets hold to read on the descriptor.
int PorLeer(int fd) {
    for (const auto& [clave, colas] : LeerColasSockets())
        if (clave.first == fd) return colas.second;
    return -1;
}

TEST(ColasSockets, ABurstOfDatagramsIsAllInTheReceiversQueueOnceLanded) {
    const int recibe = ::socket(AF_INET, SOCK_DGRAM, 0);
    const int envia = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(recibe, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    socklen_t largo = sizeof a;
    ASSERT_EQ(::getsockname(recibe, reinterpret_cast<sockaddr*>(&a), &largo), 0);
    // A burst as a step of a race sends, then the wait: every one is there.
    constexpr int kDatagramas = 40;
    for (int i = 0; i < kDatagramas; ++i)
        ASSERT_EQ(::sendto(envia, "posicion", 8, 0, reinterpret_cast<sockaddr*>(&a), sizeof a), 8);
    ASSERT_TRUE(Aterrizado());
    int llegados = 0;
    char b[64];
    while (::recv(recibe, b, sizeof b, MSG_DONTWAIT) == 8) ++llegados;
    EXPECT_EQ(llegados, kDatagramas);
    ::close(envia);
    ::close(recibe);
}

TEST(ColasSockets, EachFrameOfARawLinkLandsAsItIsSentAndAReaderThatNeverReadsHoldsNothingUp) {
    const int escucha = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(escucha, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(escucha, 4), 0);
    socklen_t largo = sizeof a;
    ASSERT_EQ(::getsockname(escucha, reinterpret_cast<sockaddr*>(&a), &largo), 0);
    inundacion::Crudo crudo("127.0.0.3", ntohs(a.sin_port));
    ASSERT_TRUE(crudo.Enviar("hola"));
    const int cerca = ::accept(escucha, nullptr, nullptr);
    ASSERT_GE(cerca, 0);
    ASSERT_TRUE(Aterrizado());
    // Nobody reads this end. Small frames one after another, each followed
    // by the wait: each is in the queue at once, none held back until the
    // one before is acknowledged (which the system does later, by its own
    // clock).
    int esperado = PorLeer(cerca);
    for (int i = 0; i < 20; ++i) {
        const std::string carga = "paso" + std::to_string(i);
        std::string trama;
        ASSERT_TRUE(CodificarTramaTCP(carga, trama));
        ASSERT_TRUE(crudo.Enviar(carga));
        ASSERT_TRUE(Aterrizado(std::chrono::seconds(5)));
        esperado += static_cast<int>(trama.size());
        EXPECT_EQ(PorLeer(cerca), esperado) << "frame " << i;
    }
    // Then more than the reader's end takes: the rest stays with the sender,
    // and the wait ends all the same.
    const std::string mucho(64 * 1024, 'x');
    while (crudo.Enviar(mucho)) {
    }
    EXPECT_TRUE(Aterrizado(std::chrono::seconds(5)));
    ::close(cerca);
    ::close(escucha);
}

}  // namespace
