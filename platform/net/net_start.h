#pragma once
// Process-wide start of the socket library and address helpers. The library
// is started once and stays started for the life of the process, so one
// transport closing never breaks another; SIGPIPE is ignored process-wide so
// that writing to a peer that went away is a failed send, not a dead program.
#include <cstdint>
#include <string>

namespace plat::net {

// An IPv4 address and port; host in network byte order, port in host order.
struct Address {
    uint32_t host = 0;
    uint16_t port = 0;
    bool operator==(const Address&) const = default;
};

// Starts the socket library (once); false when it cannot start.
bool Start();

// Resolves a host name or dotted address; false when it does not resolve.
bool Resolve(const std::string& host, uint16_t port, Address& out);
// The host part as four decimal numbers joined by dots.
std::string DottedIp(const Address& address);

// A port on which both a TCP listener and a UDP socket can bind right now on
// this machine (asked of the system, then released); 0 when none was found.
// The port is reserved for this process (see ReservePort): programs that
// pick ports side by side never get the same one between its pick and its use.
uint16_t FreePort();

// Reserves the port among this user's processes on this machine while this
// process lives (the system drops the reservation when it ends); false when
// a living process holds it. A process keeps its latest reservations only
// (a port handed out long ago is bound by its user by then).
bool ReservePort(uint16_t port);

}  // namespace plat::net
