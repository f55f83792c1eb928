#pragma once
// Sleeping on the window's input: the message loop with nothing to do waits
// here instead of waking every few milliseconds to look.
#include <cstdint>

namespace plat {

// Returns when the window system has input for the program (read it with
// SDL's event pump) or after `ms` milliseconds, whichever comes first; a
// signal ends the wait too. Without a window system to wait on (the dummy
// driver) it simply sleeps.
void WaitForScreenInput(uint32_t ms);

}  // namespace plat
