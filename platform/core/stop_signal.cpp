/*
 * Turns SIGINT and SIGTERM into a flag to test and a pipe byte that wakes a polling wait.
 */
#include "platform/core/stop_signal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace plat {

namespace {
volatile std::sig_atomic_t stopRequested = 0;
// The stop's pipe: the handler writes a byte, a wait polls the other end.
int stopPipe[2] = {-1, -1};
extern "C" void OnStopSignal(int) {
    stopRequested = 1;
    if (stopPipe[1] >= 0) {
        // write may change errno, which the interrupted code may be about to read.
        const int saved = errno;
        [[maybe_unused]] const ssize_t n = ::write(stopPipe[1], "x", 1);
        errno = saved;
    }
}
}  // namespace

void InstallStopSignals() {
    // A repeated call keeps the existing pipe; O_NONBLOCK stops the handler hanging on a full pipe
    // and lets ClearStopRequest's drain end.
    if (stopPipe[0] < 0 && ::pipe2(stopPipe, O_NONBLOCK | O_CLOEXEC) != 0) stopPipe[0] = stopPipe[1] = -1;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
}

bool StopRequested() { return stopRequested != 0; }

int StopRequestFd() { return stopPipe[0]; }

void ClearStopRequest() {
    stopRequested = 0;
    char b[64];
    if (stopPipe[0] >= 0)
        while (::read(stopPipe[0], b, sizeof b) > 0) {
        }
}

}  // namespace plat
