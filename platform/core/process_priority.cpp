#include "platform/core/process_priority.h"

#include <sys/resource.h>

#include <cerrno>

namespace plat {

namespace {

constexpr int kHighNiceStep = 5;

int StartNice() {
    // The nice value the process started with, read once.
    static const int nice = [] {
        errno = 0;
        const int n = getpriority(PRIO_PROCESS, 0);
        return errno == 0 ? n : 0;
    }();
    return nice;
}

}  // namespace

bool SetHighPriority(bool high) {
    const int start = StartNice();
    const int target = high ? start - kHighNiceStep : start;
    return setpriority(PRIO_PROCESS, 0, target) == 0;
}

}  // namespace plat
