#pragma once
// CPU seconds of the calling thread: the figures of two parts of one run
// compare fairly on a machine that other work shares.
#include <time.h>

inline double SegundosCpu() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
