#pragma once
// SIGINT and SIGTERM as a request to stop: the handler only sets a flag,
// which the message loop reads and answers by closing the program by its
// own path. SIGPIPE is ignored, so a write to a gone peer or a closed
// standard output cannot end the program.
namespace plat {

void InstallStopSignals();
bool StopRequested();
// A descriptor that reads ready once a stop is requested (the handler
// writes to it), for a wait that sleeps on input; -1 before the signals are
// installed.
int StopRequestFd();
// Tests: forget a request that was seen.
void ClearStopRequest();

}  // namespace plat
