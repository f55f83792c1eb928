#pragma once
// SIGINT and SIGTERM as a request to stop: the handler only sets a flag,
// which the message loop reads and answers by closing the program by its
// own path. SIGPIPE is ignored, so a write to a gone peer or a closed
// standard output cannot end the program.
namespace plat {

void InstallStopSignals();
bool StopRequested();
// Tests: forget a request that was seen.
void ClearStopRequest();

}  // namespace plat
