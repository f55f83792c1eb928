#pragma once
// What the system knows of this process's TCP sockets: the segments and
// bytes each way summed over every TCP socket the process holds (for the
// benchmarks' bytes on the wire), and the length of a listening socket's
// queue of connections waiting to be accepted.
#include <cstdint>

namespace plat::net {

struct TcpTotals {
    uint64_t segmentsOut = 0, bytesOut = 0;  // bytes: payload acknowledged by the peer
    uint64_t segmentsIn = 0, bytesIn = 0;
};

// Sums over the process's open TCP sockets (closed ones are not counted).
TcpTotals ProcessTcpTotals();

// Lets the listening socket on `port` keep as many waiting connections as
// the system allows, so a burst of connections is not refused before the
// program takes them; false when no such socket was found.
bool WidenListenQueue(uint16_t port);

}  // namespace plat::net
