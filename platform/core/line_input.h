#pragma once
// Lines typed on a file descriptor (standard input by default), read without
// ever blocking the message loop: each Poll hands on the whole lines that
// have arrived and keeps a partial one for the next call.
#include <string>
#include <vector>

namespace plat {

class LineInput {
public:
    explicit LineInput(int fd = 0);
    // The complete lines read so far, without their line ends ("\r" too).
    std::vector<std::string> Poll();
    // The other end closed (Ctrl-D, a closed pipe).
    bool Closed() const { return closed_; }

private:
    int fd_;
    bool closed_ = false;
    std::string pending_;
};

}  // namespace plat
