#include "platform/core/line_input.h"

#include <poll.h>
#include <unistd.h>

#include "platform/core/step_clock.h"

namespace plat {

namespace {
// A line longer than this is cut: a runaway pipe cannot grow memory without end.
constexpr size_t kLineaMaxima = 4096;
}  // namespace

LineInput::LineInput(int fd) : fd_(fd) {}

std::vector<std::string> LineInput::Poll() {
    // A program on a test's clock shares its input with the clock's orders:
    // the clock reads it and hands on the other lines.
    if (StepClock* reloj = StepClock::InForce(); reloj && reloj->Fd() == fd_) {
        std::vector<std::string> lines = reloj->Lines();
        closed_ = reloj->Closed();
        return lines;
    }
    while (!closed_) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 0) <= 0 || !(p.revents & (POLLIN | POLLHUP))) break;
        if (!ReadInto(fd_, pending_)) closed_ = true;
    }
    return TakeLines(pending_, closed_);
}

bool ReadInto(int fd, std::string& pending) {
    char buffer[512];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    pending.append(buffer, static_cast<size_t>(n));
    return true;
}

std::vector<std::string> TakeLines(std::string& pending, bool closed) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = pending.find('\n', start)) != std::string::npos; start = end + 1) {
        std::string line = pending.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line.substr(0, kLineaMaxima));
    }
    pending.erase(0, start);
    if (pending.size() > kLineaMaxima) pending.resize(kLineaMaxima);
    if (closed && !pending.empty()) {
        lines.push_back(pending);
        pending.clear();
    }
    return lines;
}

}  // namespace plat
