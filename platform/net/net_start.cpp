#include "platform/net/net_start.h"

#include <SDL/SDL.h>
#include <SDL/SDL_net.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <deque>
#include <filesystem>
#include <mutex>

namespace plat::net {

bool Start() {
    static std::once_flag once;
    static bool started = false;
    std::call_once(once, [] {
        std::signal(SIGPIPE, SIG_IGN);
        started = SDLNet_Init() == 0;
    });
    return started;
}

bool Resolve(const std::string& host, uint16_t port, Address& out) {
    if (!Start()) return false;
    IPaddress ip{};
    if (SDLNet_ResolveHost(&ip, host.c_str(), port) != 0 || ip.host == INADDR_NONE) return false;
    out.host = ip.host;
    out.port = port;
    return true;
}

std::string DottedIp(const Address& address) {
    const auto* b = reinterpret_cast<const uint8_t*>(&address.host);
    return std::to_string(b[0]) + "." + std::to_string(b[1]) + "." + std::to_string(b[2]) + "." +
           std::to_string(b[3]);
}

namespace {

// Binds a socket of the kind to the port (0 = any); the bound port, or 0.
uint16_t BindProbe(int kind, uint16_t port, int& fd) {
    fd = ::socket(AF_INET, kind, 0);
    if (fd < 0) return 0;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_ANY);
    a.sin_port = htons(port);
    socklen_t len = sizeof a;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
        ::close(fd);
        fd = -1;
        return 0;
    }
    return ntohs(a.sin_port);
}

}  // namespace

bool ReservePort(uint16_t port) {
    // A lock on a file named after the port, in a folder of this user's.
    constexpr size_t kKept = 64;
    static std::mutex lock;
    static std::deque<int> held;
    std::error_code ec;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path(ec) / ("brakkon-puertos-" + std::to_string(::getuid()));
    if (ec) return true;  // nowhere to keep reservations: the bind probe alone decides
    ::mkdir(folder.c_str(), 0700);
    const std::string file = (folder / std::to_string(port)).string();
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    std::lock_guard<std::mutex> guard(lock);
    held.push_back(fd);
    if (held.size() > kKept) {
        ::close(held.front());
        held.pop_front();
    }
    return true;
}

uint16_t FreePort() {
    // Below the system's range of ports for outgoing links: a port asked of
    // the system (bind to 0) comes from that range, where any process's next
    // connection may take it before the caller listens on it.
    static std::atomic<uint32_t> salt{static_cast<uint32_t>(::getpid()) * 7919u};
    for (int attempt = 0; attempt < 200; ++attempt) {
        const uint32_t mix = salt.fetch_add(2654435761u) ^ static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        const auto candidate = static_cast<uint16_t>(20000 + (mix >> 7) % 12000);
        int tcp = -1, udp = -1;
        const bool both = BindProbe(SOCK_STREAM, candidate, tcp) == candidate && BindProbe(SOCK_DGRAM, candidate, udp) == candidate;
        if (tcp >= 0) ::close(tcp);
        if (udp >= 0) ::close(udp);
        if (both && ReservePort(candidate)) return candidate;
    }
    return 0;
}

}  // namespace plat::net
