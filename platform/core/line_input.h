#pragma once
// Lines typed on a file descriptor (standard input by default), read without
// ever blocking the message loop: each Poll hands on the whole lines that
// have arrived and keeps a partial one for the next call. On a test's
// stepped clock (step_clock.h) the lines of its input come through the clock.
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

// One read of what came on `fd` (it must be readable), added to `pending`;
// false once the input closed.
bool ReadInto(int fd, std::string& pending);
// The whole lines at the start of `pending` taken out of it, without their
// ends ("\r" too) and cut at a bound; a partial line stays, cut at the same
// bound, or is the last line once the input is `closed`.
std::vector<std::string> TakeLines(std::string& pending, bool closed);

}  // namespace plat
