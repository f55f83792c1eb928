#include "platform/core/line_input.h"

#include <poll.h>
#include <unistd.h>

namespace plat {

namespace {
// A line longer than this is cut: a runaway pipe cannot grow memory without end.
constexpr size_t kLineaMaxima = 4096;
}  // namespace

LineInput::LineInput(int fd) : fd_(fd) {}

std::vector<std::string> LineInput::Poll() {
    std::vector<std::string> lines;
    while (!closed_) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 0) <= 0 || !(p.revents & (POLLIN | POLLHUP))) break;
        char buffer[512];
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n <= 0) {
            closed_ = true;
            break;
        }
        pending_.append(buffer, static_cast<size_t>(n));
    }
    size_t start = 0;
    for (size_t end; (end = pending_.find('\n', start)) != std::string::npos; start = end + 1) {
        std::string line = pending_.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line.substr(0, kLineaMaxima));
    }
    pending_.erase(0, start);
    if (pending_.size() > kLineaMaxima) pending_.resize(kLineaMaxima);
    if (closed_ && !pending_.empty()) {
        lines.push_back(pending_);
        pending_.clear();
    }
    return lines;
}

}  // namespace plat
