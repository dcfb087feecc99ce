#pragma once

#include <string>

namespace App {

// While one of these lives, SIGINT, SIGTERM and SIGHUP ask the run to stop instead of killing the
// program at once: run loops poll stopRequested() once a frame and return an error, and everything
// unwinds, scratch folders included. A second signal of the same kind kills at once, as it would by
// default. Once the program has unwound, endIfStopped() ends it by the signal that stopped it, so that
// a shell or CI still sees a killed program.
class StopSignals {
public:
    StopSignals();  // installs the handlers; no stop is requested yet
    ~StopSignals(); // restores the handlers that were there before, and forgets the stop
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // Raises the signal that stopped the run, with its default action; returns when there was none.
    void endIfStopped();
};

bool stopRequested();
// "stopped by SIGINT", for the error a stopped run returns.
std::string describeStop();

} // namespace App
