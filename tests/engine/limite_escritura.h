#pragma once
// Writes larger than a number of bytes fail, as on a full disk, for a scope.
#include <sys/resource.h>

#include <csignal>

class LimiteEscritura {
public:
    explicit LimiteEscritura(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &antes_);
        senal_ = signal(SIGXFSZ, SIG_IGN);
        rlimit nuevo = antes_;
        nuevo.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &nuevo);
    }
    ~LimiteEscritura() {
        setrlimit(RLIMIT_FSIZE, &antes_);
        signal(SIGXFSZ, senal_);
    }
    LimiteEscritura(const LimiteEscritura&) = delete;
    LimiteEscritura& operator=(const LimiteEscritura&) = delete;

private:
    rlimit antes_{};
    sighandler_t senal_;
};
